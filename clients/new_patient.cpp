/*
 * Checks the input for a new patient and stores it, either as one animal or as a herd, and
 * supplies the choice lists and text conversions that go with the input. SaveNewPatient is the
 * centre: it validates, normalises the species, picks the insert by IsHerdSpecies and runs the
 * writes in one transaction. An animal is a single row of pacient; a herd is a row of pacient and
 * a row of chovy that refer to each other. The insert helpers validate nothing and rely on the
 * checks made before them. The remaining functions cut fixed-width pick texts into fields or build
 * them.
 */
#include "clients/new_patient.h"

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

#include <QRegularExpression>

namespace karmo {

namespace {

// The day stored for "no date" in the patient's date columns.
const QDate kNoPatientDate(1899, 12, 30);

// Trims the end only, unlike QString::trimmed, because a blank at the start of a fixed-width field
// belongs to its content.
QString rightTrimmed(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// Text columns are written as empty text, never as null.
QString patientText(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

// An empty date mask such as "  .  .    " trims to ".  .", so it counts as blank just like an
// empty text.
bool blankDate(const QString& text) {
    return text.trimmed() == QStringLiteral(".  .") || text.trimmed().isEmpty();
}

// An optional date of the card: the day, or 30.12.1899 when the edit is empty.
QDate optionalDate(const QString& text) {
    return blankDate(text) ? kNoPatientDate : DateFromText(text);
}

// A date of the card that, when filled in, must be a date; false after the date routine's message.
bool acceptableDate(Session& session, const QString& text) {
    // A blank text passes before the date routine is reached, so no message appears for it.
    return blankDate(text) || ValidateDateText(session.ui, text);
}

// The birth date is converted without a blank test, so it must have been validated first; the
// passport and chip dates may be blank. The name is stored twice, as typed and in Czech upper
// case, and the two stud book fields share one column with "|" between them, which is written even
// when both are empty. Gives the new id, or nullopt when the insert fails.
std::optional<qint64> insertAnimal(Session& session, const NewPatientInput& in, int ownerId) {
    return session.db.insertReturningId(
        Sql("INSERT INTO pacient (majitel, druh, rasa, jmeno, sjmeno, dt_nar, pohlavi, rfid, LYSS, tetovani, "
            "barva, anamneza, distance, pas, vydan, cipovan, umisteni, pkniha, stanice, zivcislo, pojisten, "
            "prodano, dead) VALUES (:majitel, :druh, :rasa, :jmeno, :sjmeno, :dt_nar, :pohlavi, :rfid, "
            ":lyss, "
            ":tetovani, :barva, :anamneza, :distance, :pas, :vydan, :cipovan, :umisteni, :pkniha, :stanice, "
            ":zivcislo, :pojisten, 0, 0) RETURNING id")
            .bind("majitel", ownerId)
            .bind("druh", patientText(in.species))
            .bind("rasa", patientText(in.breed))
            .bind("jmeno", patientText(in.name))
            .bind("sjmeno", patientText(UpperCaseCzech(in.name)))
            .bind("dt_nar", QDateTime(DateFromText(in.birthDate), QTime(0, 0)))
            .bind("pohlavi", patientText(in.sex))
            .bind("rfid", patientText(in.chip))
            .bind("lyss", patientText(in.rabiesTag))
            .bind("tetovani", patientText(in.tattoo))
            .bind("barva", patientText(in.colour))
            .bind("anamneza", patientText(in.warning))
            .bind("distance", in.distance)
            .bind("pas", patientText(in.passport))
            .bind("vydan", QDateTime(optionalDate(in.passportDate), QTime(0, 0)))
            .bind("cipovan", QDateTime(optionalDate(in.chipDate), QTime(0, 0)))
            .bind("umisteni", patientText(in.location))
            .bind("pkniha", in.studBook + u'|' + in.studBookEntry)
            .bind("stanice", patientText(in.station))
            .bind("zivcislo", patientText(in.lifeNumber))
            .bind("pojisten", in.insured ? 1 : 0));
}

// Stores a herd in the columns of an animal: the farm goes into rasa, the registration into rfid,
// and today's date stands as the birth date. The upper-case name is built from the stable name
// alone, without the code that jmeno carries. One bound value, prazdne, fills all the columns that
// stay empty.
std::optional<qint64> insertHerdPatient(Session& session, const NewPatientInput& in, int ownerId) {
    const QDateTime none(kNoPatientDate, QTime(0, 0));
    return session.db.insertReturningId(
        Sql("INSERT INTO pacient (majitel, druh, rasa, jmeno, sjmeno, dt_nar, pohlavi, rfid, LYSS, tetovani, "
            "barva, anamneza, distance, pas, vydan, cipovan, umisteni, zivcislo, pojisten, prodano, dead) "
            "VALUES (:majitel, :druh, :rasa, :jmeno, :sjmeno, :dt_nar, :prazdne, :rfid, :prazdne, :prazdne, "
            ":prazdne, :anamneza, :distance, :prazdne, :vydan, :cipovan, :prazdne, :prazdne, 0, 0, 0) "
            "RETURNING id")
            .bind("majitel", ownerId)
            .bind("druh", QStringLiteral("chov"))
            .bind("rasa", patientText(in.farm))
            .bind("jmeno", HerdPatientName(in.stableName, in.stableCode))
            .bind("sjmeno", patientText(UpperCaseCzech(in.stableName)))
            .bind("dt_nar", QDateTime(session.clock.today(), QTime(0, 0)))
            .bind("prazdne", QStringLiteral(""))
            .bind("rfid", patientText(in.registration))
            .bind("anamneza", patientText(in.warning))
            .bind("distance", in.distance)
            .bind("vydan", none)
            .bind("cipovan", none));
}

// Needs the id of the patient row, so that row has to be inserted first. Kinds and counts are
// paired by position: druh1 goes with pocet1, up to the fourth.
std::optional<qint64> insertHerdRecord(Session& session, const NewPatientInput& in, int ownerId,
                                       qint64 patientId) {
    return session.db.insertReturningId(Sql("INSERT INTO chovy (majitel, pacient, farma, kodstaj, staj, psc, "
                                            "kodKU, jmenoKU, okres, druh1, druh2, "
                                            "druh3, druh4, pocet1, pocet2, pocet3, pocet4, poznamka) VALUES "
                                            "(:majitel, :pacient, :farma, :kodstaj, "
                                            ":staj, :psc, :kodku, :jmenoku, :okres, :druh1, :druh2, :druh3, "
                                            ":druh4, :pocet1, :pocet2, :pocet3, "
                                            ":pocet4, :poznamka) RETURNING id")
                                            .bind("majitel", ownerId)
                                            .bind("pacient", patientId)
                                            .bind("farma", patientText(in.farm))
                                            .bind("kodstaj", patientText(in.stableCode))
                                            .bind("staj", patientText(in.stableName))
                                            .bind("psc", patientText(in.postcode))
                                            .bind("kodku", patientText(in.cadastralCode))
                                            .bind("jmenoku", patientText(in.cadastralName))
                                            .bind("okres", patientText(in.region))
                                            .bind("druh1", patientText(in.kinds[0]))
                                            .bind("druh2", patientText(in.kinds[1]))
                                            .bind("druh3", patientText(in.kinds[2]))
                                            .bind("druh4", patientText(in.kinds[3]))
                                            .bind("pocet1", in.counts[0])
                                            .bind("pocet2", in.counts[1])
                                            .bind("pocet3", in.counts[2])
                                            .bind("pocet4", in.counts[3])
                                            .bind("poznamka", patientText(in.note)));
}

}  // namespace

namespace {

// A failed statement gives an empty list, the same as a table without rows.
QStringList npColumnValues(Session& session, const char* text, const char* column) {
    QStringList values;
    if (const auto rows = session.db.select(Sql(text)))
        for (const Row& row : *rows)
            values.append(row.value(QLatin1String(column)).toString());
    return values;
}

}  // namespace

// The order is that of the ids, not alphabetical.
QStringList SpeciesNames(Session& session) {
    return npColumnValues(session, "SELECT druh FROM druh ORDER BY id", "druh");
}

QStringList SexNames(Session& session) {
    return npColumnValues(session, "SELECT sex FROM sex ORDER BY id", "sex");
}

// The comparison is exact, so "Chov" does not match; SaveNewPatient lower-cases the species before
// asking.
bool IsHerdSpecies(const QString& species) {
    return species == QStringLiteral("chov");
}

// The cut to 35 characters comes after the code is added and can fall inside it: a name of 30
// characters with the code "123456" makes 39, and the result ends in " (123".
QString HerdPatientName(const QString& stableName, const QString& stableCode) {
    QString name = stableName;
    if (!stableCode.isEmpty())
        name += QStringLiteral(" (") + stableCode + u')';
    return name.left(35);
}

// Changes `in` as well: species and breed stay lower-cased for the caller, even when a later check
// ends the save. The checks run in a fixed order and the first failure returns the field to focus.
// A failure in the database or a chip already in use returns a default result instead.
NewPatientResult SaveNewPatient(Session& session, NewPatientInput& in) {
    if (in.ownerIdText.trimmed().isEmpty()) {
        session.ui.message(Severity::Error,
                           tr("Před zapsáním nového pacienta se vraťte a vyberte nejdříve majitele."));
        return {0, NewPatientFocus::Cancel};
    }
    if (in.species.isEmpty()) {
        session.ui.message(Severity::Error, tr("Druh musí být zadán."));
        return {0, NewPatientFocus::Species};
    }
    in.species = LowerCaseCzech(in.species);
    in.breed = LowerCaseCzech(in.breed);
    const bool herd = IsHerdSpecies(in.species);
    // The date checks are for animals only; the herd insert uses none of these three dates.
    if (!herd) {
        if (blankDate(in.birthDate)) {
            session.ui.message(Severity::Information, tr("Datum narození musí být zadáno.") +
                                                          QStringLiteral("\r\n") +
                                                          tr("Pokud jej neznáte použijte přibližné."));
            return {0, NewPatientFocus::BirthDate};
        }
        if (!ValidateDateText(session.ui, in.birthDate))
            return {0, NewPatientFocus::BirthDate};
        if (!acceptableDate(session, in.passportDate))
            return {0, NewPatientFocus::PassportDate};
        if (!acceptableDate(session, in.chipDate))
            return {0, NewPatientFocus::ChipDate};
    }
    const int ownerId = in.ownerIdText.trimmed().toInt();

    // A herd is left out because its rfid column holds the registration and not a chip, and an
    // animal without a chip has nothing to compare.
    if (!herd && !in.chip.isEmpty()) {
        const auto used =
            session.db.selectFirst(Sql("SELECT id FROM pacient WHERE rfid = :rfid").bind("rfid", in.chip));
        // Two levels are tested: the outer value is missing when the query gave no answer, and the
        // save stops, since the chip could not be checked. The inner one holds a row only when
        // some animal already has this chip.
        if (!used)
            return {};
        if (*used) {
            session.ui.message(Severity::Information, QStringLiteral("RFID:") + in.chip +
                                                          tr(" je již přiřazeno zviřeti ID: ") +
                                                          (*used)->value("id").toString());
            return {};
        }
    }

    // Kept outside the lambda because the transaction reports only success or failure, while the
    // id is needed for the result.
    qint64 patientId = 0;
    const bool saved = session.db.transaction([&] {
        const auto id = herd ? insertHerdPatient(session, in, ownerId) : insertAnimal(session, in, ownerId);
        // Returning false from any step makes the whole transaction fail, so no patient is left
        // without its herd row or its link.
        if (!id)
            return false;
        patientId = *id;
        // The two rows refer to each other, so neither can be written complete in one go: the
        // patient is inserted, then the herd with the patient's id, and last the patient gets the
        // herd's id in chov.
        if (herd) {
            const auto herdId = insertHerdRecord(session, in, ownerId, patientId);
            if (!herdId)
                return false;
            if (!session.db.execute(Sql("UPDATE pacient SET chov = :chov WHERE id = :id")
                                        .bind("chov", *herdId)
                                        .bind("id", patientId)))
                return false;
        }
        if (session.Settings.EarNumberMode) {
            // A herd has no life number: 0.
            const QString digits = herd ? QStringLiteral("0") : ExtractDigits(in.lifeNumber);
            // The number is stored as an integer, so leading zeros vanish: digits "000123" become
            // 123. A life number without digits converts to 0, the value a herd gets.
            if (!session.db.execute(Sql("UPDATE pacient SET RFID_I = :rfid_i WHERE id = :id")
                                        .bind("rfid_i", digits.toLongLong())
                                        .bind("id", patientId)))
                return false;
        }
        return true;
    });
    if (!saved)
        return {};
    return {int(patientId), NewPatientFocus::None};
}

// The text has the postcode in its first five characters and the town in the next 30: "11000Praha
// 1" gives "110 00" and "Praha 1". For an empty text the inserted blank is trimmed away, so both
// parts come out empty.
PostcodePick PostcodeFromPick(const QString& pickText) {
    return {rightTrimmed(pickText.mid(0, 3) + u' ' + pickText.mid(3, 2)), rightTrimmed(pickText.mid(5, 30))};
}

// The fields are found by position alone: characters 0 to 9, 10 to 49 and 50 to 69, with the
// padding at their ends removed. A shorter text gives empty fields for the positions it lacks.
CadastralPick CadastralFromPick(const QString& pickText) {
    return {rightTrimmed(pickText.mid(0, 10)), rightTrimmed(pickText.mid(10, 40)),
            rightTrimmed(pickText.mid(50, 20))};
}

// Builds the first 50 characters of the layout that CadastralFromPick cuts, so the widths 10 and
// 40 have to agree with it. The code "123456" is followed by four blanks before the name starts.
QString CadastralPreset(const QString& code, const QString& name) {
    return PadRight(code, 10, u' ') + PadRight(name, 40, u' ');
}

// Either a carriage return or a line feed ends the line, so "first\r\nsecond" gives "first"
// without a stray character. A note that starts with a line break gives an empty text.
QString FirstNoteLine(const QString& note) {
    const qsizetype end = note.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? note : note.left(end);
}

}  // namespace karmo
