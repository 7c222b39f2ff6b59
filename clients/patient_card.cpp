/*
 * Loads a patient's card into plain data, finds which columns an edit changed and writes just
 * those in one transaction. Loaded and edited data pass through the same column builders, so a
 * save needs the card as it was loaded beside the edited one. Herds follow a path of their own:
 * some patient columns carry other values, and a second record in chovy is read and written.
 * Further functions delete treatment records, turn a herd into a single animal, read histories and
 * fill requests for other modules. The operations that write check the user's right before
 * touching the database.
 */
#include "clients/patient_card.h"

#include <QDateTime>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"

namespace karmo {

namespace {

// The day the patient's date columns hold for "no date".
const QDate kPcNoDate(1899, 12, 30);
const QString kPcLineBreak = QStringLiteral("\r\n");

// The read-only flag outweighs the rights: a user marked so is refused even where the rights would
// allow writing.
bool pcMayWrite(const Session& session) {
    return !session.ReadOnlyUser && RightsGrant(session.CurrentUser.Rights, 0);
}

QString pcText(const Row& row, const char* name) {
    return row.value(QLatin1String(name)).toString();
}

// Shows whatever valid day is stored, 30.12.1899 included; it serves the birth date. Columns that
// may be without a date go through pcOptionalDate.
QString pcDate(const Row& row, const char* name) {
    const QDate date = row.value(QLatin1String(name)).toDate();
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// An optional date column: empty for the day that stands for "no date".
QString pcOptionalDate(const Row& row, const char* name) {
    const QDate date = row.value(QLatin1String(name)).toDate();
    return date.isValid() && date != kPcNoDate ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// A date text of blanks and dots without digits counts as empty as well: two blanks, a dot, two
// blanks, a dot and four blanks trim to the text compared here.
bool pcBlankDate(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() || t == QStringLiteral(".  .");
}

// Days are stored as midnight of a date and time. Loaded and edited values both come through here,
// so the same day compares as equal in pcChanged.
QVariant pcDay(const QDate& date) {
    return QDateTime(date, QTime(0, 0));
}

// The counterpart of pcOptionalDate: an empty field is written as 30.12.1899 and read back as
// empty, so loading and saving leaves it unchanged.
QVariant pcOptionalDay(const QString& text) {
    return pcDay(pcBlankDate(text) ? kPcNoDate : DateFromText(text));
}

// Text columns are written as empty text, never as null.
QVariant pcValue(const QString& text) {
    // Qt binds a null QString as SQL NULL, hence the swap for an empty one that is not null.
    return text.isNull() ? QStringLiteral("") : text;
}

// The columns and values of the patient as the card's fields give them (the column names come
// from this fixed list only).
QList<PatientColumnValue> pcPatientColumns(const Session& session, const PatientCardData& d) {
    // A herd uses the patient's columns differently: rasa takes the farm, rfid the registration
    // number, and jmeno is composed from the stable's name and code. The species is not among
    // these columns, so saving a herd card does not write druh.
    if (IsHerdSpecies(d.species)) {
        return {
            {QStringLiteral("rasa"), pcValue(d.farm)},
            {QStringLiteral("distance"), d.distance},
            {QStringLiteral("rfid"), pcValue(d.registration)},
            {QStringLiteral("anamneza"), pcValue(d.warning)},
            {QStringLiteral("jmeno"), HerdPatientName(d.stableName, d.stableCode)},
            {QStringLiteral("sjmeno"), pcValue(UpperCaseCzech(d.stableName).left(35))},
        };
    }
    // sjmeno is an upper-case copy of the name and is built from the same field, so the two change
    // together. pkniha holds two fields joined by a bar, which LoadPatientCard takes apart again.
    QList<PatientColumnValue> columns = {
        {QStringLiteral("rasa"), pcValue(d.breed)},
        {QStringLiteral("jmeno"), pcValue(d.name)},
        {QStringLiteral("sjmeno"), pcValue(UpperCaseCzech(d.name))},
        {QStringLiteral("dt_nar"), pcDay(DateFromText(d.birthDate))},
        {QStringLiteral("druh"), pcValue(d.species)},
        {QStringLiteral("anamneza"), pcValue(d.warning)},
        {QStringLiteral("rfid"), pcValue(d.chip)},
        {QStringLiteral("LYSS"), pcValue(d.rabiesTag)},
        {QStringLiteral("tetovani"), pcValue(d.tattoo)},
        {QStringLiteral("barva"), pcValue(d.colour)},
        {QStringLiteral("distance"), d.distance},
        {QStringLiteral("pohlavi"), pcValue(d.sex)},
        {QStringLiteral("pas"), pcValue(d.passport)},
        {QStringLiteral("vydan"), pcOptionalDay(d.passportDate)},
        {QStringLiteral("cipovan"), pcOptionalDay(d.chipDate)},
        {QStringLiteral("umisteni"), pcValue(d.location)},
        {QStringLiteral("pkniha"), d.studBook + u'|' + d.studBookEntry},
        {QStringLiteral("stanice"), pcValue(d.station)},
        {QStringLiteral("zivcislo"), pcValue(d.lifeNumber)},
    };
    // toLongLong() gives 0 for text it cannot convert, an empty one included, so an animal without
    // digits in its life number gets 0 here.
    if (session.Settings.EarNumberMode)
        columns.append({QStringLiteral("RFID_I"), ExtractDigits(d.lifeNumber).toLongLong()});
    // These two follow the optional column and so move by one place with the setting. The
    // comparison by position still holds, because both lists are built with the same session.
    columns.append({QStringLiteral("pojisten"), d.insured ? 1 : 0});
    columns.append({QStringLiteral("dead"), d.dead ? 1 : 0});
    return columns;
}

// The record of the herd itself, as opposed to the patient standing for it. The farm and the
// stable's name and code feed the patient's columns too, so editing one of them can change both
// tables.
QList<PatientColumnValue> pcHerdColumns(const PatientCardData& d) {
    QList<PatientColumnValue> columns = {
        {QStringLiteral("farma"), pcValue(d.farm)},
        {QStringLiteral("kodstaj"), pcValue(d.stableCode)},
        {QStringLiteral("staj"), pcValue(d.stableName)},
        {QStringLiteral("kodKU"), pcValue(d.cadastralCode)},
        {QStringLiteral("jmenoKU"), pcValue(d.cadastralName)},
        {QStringLiteral("okres"), pcValue(d.region)},
        {QStringLiteral("psc"), pcValue(d.postcode)},
    };
    // The columns are numbered from 1 and the arrays from 0: kinds[0] goes to druh1, kinds[3] to
    // druh4, and the counts likewise.
    for (int i = 0; i < 4; ++i)
        columns.append({QStringLiteral("druh%1").arg(i + 1), pcValue(d.kinds[i])});
    for (int i = 0; i < 4; ++i)
        columns.append({QStringLiteral("pocet%1").arg(i + 1), d.counts[i]});
    columns.append({QStringLiteral("poznamka"), pcValue(d.note)});
    return columns;
}

// Compares the lists place by place, name and value. If the loaded card was a herd and the edited
// one is not, the names at most places differ and those columns all count as changed, so too much
// may be written but no edited column is lost.
QList<PatientColumnValue> pcChanged(const QList<PatientColumnValue>& before,
                                    const QList<PatientColumnValue>& after) {
    QList<PatientColumnValue> changed;
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (i >= before.size() || before[i].first != after[i].first || before[i].second != after[i].second)
            changed.append(after[i]);
    }
    return changed;
}

// UPDATE <table> SET <columns> WHERE id = :id, the values bound.
bool pcUpdate(Session& session, const QString& table, const QList<PatientColumnValue>& columns, int id) {
    // Nothing changed counts as success; a statement with an empty SET part would not be valid
    // SQL.
    if (columns.isEmpty())
        return true;
    QString text = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ");
    // Placeholders are numbered by position, so two columns give "barva = :v0, pas = :v1"; the
    // loop that binds the values must run over the same list in the same order. Column and table
    // names go straight into the text and must therefore come from the fixed lists in this code.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i > 0)
            text += QStringLiteral(", ");
        text += columns[i].first + QStringLiteral(" = :v") + QString::number(i);
    }
    text += QStringLiteral(" WHERE id = :id");
    Sql sql(text);
    for (qsizetype i = 0; i < columns.size(); ++i)
        sql.bind(QStringLiteral("v") + QString::number(i), columns[i].second);
    sql.bind(QStringLiteral("id"), id);
    return session.db.execute(sql).has_value();
}

// Lets callers that have no use for the focus pass a null pointer.
void pcFocus(PatientCardFocus* focus, PatientCardFocus value) {
    if (focus)
        *focus = value;
}

}  // namespace

// Gives nullopt when a statement fails and also when the patient does not exist; the caller cannot
// tell the two apart.
std::optional<PatientCardData> LoadPatientCard(Session& session, int ownerId, int patientId) {
    const auto found =
        session.db.selectFirst(Sql("SELECT * FROM pacient WHERE id = :id").bind("id", patientId));
    // The outer optional is empty when the read failed, the inner one when no row was found.
    if (!found || !*found)
        return std::nullopt;
    const Row& p = **found;
    PatientCardData d;
    d.ownerIdText = QString::number(ownerId);
    d.species = pcText(p, "druh");
    d.breed = pcText(p, "rasa");
    d.name = pcText(p, "jmeno");
    d.birthDate = pcDate(p, "dt_nar");
    d.chip = pcText(p, "rfid");
    d.rabiesTag = pcText(p, "LYSS");
    d.tattoo = pcText(p, "tetovani");
    d.sex = pcText(p, "pohlavi");
    d.warning = pcText(p, "anamneza");
    d.colour = pcText(p, "barva");
    d.distance = p.value(QStringLiteral("distance")).toDouble();
    d.herdId = p.value(QStringLiteral("chov")).toInt();
    // Only 1 means yes; null and any other number are read as no, matching the 1 and 0 written on
    // saving.
    d.insured = p.value(QStringLiteral("pojisten")).toInt() == 1;
    d.dead = p.value(QStringLiteral("dead")).toInt() == 1;
    d.passport = pcText(p, "pas");
    d.location = pcText(p, "umisteni");
    const QString book = pcText(p, "pkniha");
    // Splits at the first bar: "A|123" gives the book "A" and the entry "123". Text without a bar
    // is taken as the entry alone, and the entry is cut to 12 characters. Such text does not count
    // as changed by itself, since both sides of the comparison are joined anew from these two
    // fields.
    const qsizetype bar = book.indexOf(u'|');
    d.studBook = bar < 0 ? QString() : book.left(bar);
    d.studBookEntry = bar < 0 ? book.left(12) : book.mid(bar + 1, 12);
    d.station = pcText(p, "stanice");
    d.lifeNumber = pcText(p, "zivcislo");
    d.passportDate = pcOptionalDate(p, "vydan");
    d.chipDate = pcOptionalDate(p, "cipovan");
    // A herd's registration number is the herd patient's chip column.
    d.registration = d.chip;
    // Animals end here; only herds have a record in chovy to read.
    if (!IsHerdSpecies(d.species))
        return d;
    const auto herd =
        session.db.selectFirst(Sql("SELECT * FROM chovy WHERE majitel = :majitel AND pacient = :pacient")
                                   .bind("majitel", ownerId)
                                   .bind("pacient", patientId));
    // A failed read gives up the whole card, so that empty herd fields cannot be taken for the
    // stored ones and saved.
    if (!herd)
        return std::nullopt;
    // A herd without a record still gets its card, with the herd fields left at their defaults.
    if (*herd) {
        const Row& h = **herd;
        d.farm = pcText(h, "farma");
        d.stableCode = pcText(h, "kodstaj");
        d.stableName = pcText(h, "staj");
        d.cadastralCode = pcText(h, "kodKU");
        d.cadastralName = pcText(h, "jmenoKU");
        d.region = pcText(h, "okres");
        d.postcode = pcText(h, "psc");
        for (int i = 0; i < 4; ++i) {
            d.kinds[i] = h.value(QStringLiteral("druh%1").arg(i + 1)).toString();
            d.counts[i] = h.value(QStringLiteral("pocet%1").arg(i + 1)).toInt();
        }
        d.note = pcText(h, "poznamka");
    }
    return d;
}

// Works on the data alone and runs no statement. Each side picks its patient columns by its own
// species; the herd columns are compared only if the edited card is a herd.
PatientCardUpdate PatientCardChanges(const Session& session, const PatientCardData& loaded,
                                     const PatientCardData& edited) {
    PatientCardUpdate update;
    update.patient = pcChanged(pcPatientColumns(session, loaded), pcPatientColumns(session, edited));
    if (IsHerdSpecies(edited.species))
        update.herd = pcChanged(pcHerdColumns(loaded), pcHerdColumns(edited));
    return update;
}

// Checks come first, then the comparison with `loaded`, then the writing. `edited` is changed in
// place: species and breed stay in lower case even if the save is refused later on.
bool SavePatientCard(Session& session, int patientId, const PatientCardData& loaded, PatientCardData& edited,
                     PatientCardFocus* focus) {
    // Cleared at the start, so a refusal without a field to point at, such as a missing right, a
    // chip in use or a failed statement, leaves None.
    pcFocus(focus, PatientCardFocus::None);
    if (!pcMayWrite(session))
        return false;
    if (edited.species.isEmpty()) {
        session.ui.message(Severity::Error, tr("Druh musí být zadán."));
        pcFocus(focus, PatientCardFocus::Species);
        return false;
    }
    // Done before the species is tested for a herd and before the columns are compared, so both
    // work with the spelling that is stored.
    edited.species = LowerCaseCzech(edited.species);
    edited.breed = LowerCaseCzech(edited.breed);
    const bool herd = IsHerdSpecies(edited.species);
    // Herds skip these checks, since their column list contains no birth, passport or chip date to
    // write.
    if (!herd) {
        if (pcBlankDate(edited.birthDate)) {
            session.ui.message(Severity::Information, tr("Datum narození musí být zadáno.") + kPcLineBreak +
                                                          tr("Pokud jej neznáte použijte přibližné."));
            pcFocus(focus, PatientCardFocus::BirthDate);
            return false;
        }
        if (!ValidateDateText(session.ui, edited.birthDate)) {
            pcFocus(focus, PatientCardFocus::BirthDate);
            return false;
        }
        // An empty passport or chip date is accepted and stored as the "no date" day; the birth
        // date above must be filled in.
        if (!pcBlankDate(edited.passportDate) && !ValidateDateText(session.ui, edited.passportDate)) {
            pcFocus(focus, PatientCardFocus::PassportDate);
            return false;
        }
        if (!pcBlankDate(edited.chipDate) && !ValidateDateText(session.ui, edited.chipDate)) {
            pcFocus(focus, PatientCardFocus::ChipDate);
            return false;
        }
        // A chip number may belong to one patient only. The patient itself is left out of the
        // search, so saving its own unchanged chip is no conflict. Registration numbers of herds
        // share the rfid column and are found as well.
        if (!edited.chip.isEmpty()) {
            const auto used =
                session.db.selectFirst(Sql("SELECT id FROM pacient WHERE rfid = :rfid AND id <> :id")
                                           .bind("rfid", edited.chip)
                                           .bind("id", patientId));
            // If the search fails, it is unknown whether the chip is taken, so nothing is saved.
            if (!used)
                return false;
            if (*used) {
                session.ui.message(Severity::Information,
                                   QStringLiteral("RFID:") + edited.chip +
                                       tr(" je již přiřazeno zviřeti ID: ") +
                                       (*used)->value(QStringLiteral("id")).toString());
                return false;
            }
        }
    }
    const PatientCardUpdate update = PatientCardChanges(session, loaded, edited);
    // Both tables are written in one transaction, so a failure in chovy after a successful update
    // of pacient makes the whole save fail. With no changes both updates succeed without a
    // statement, and the success message still appears.
    const bool saved = session.db.transaction([&] {
        if (!pcUpdate(session, QStringLiteral("pacient"), update.patient, patientId))
            return false;
        // A herd whose record is missing changes no herd record.
        return !herd || edited.herdId <= 0 ||
               pcUpdate(session, QStringLiteral("chovy"), update.herd, edited.herdId);
    });
    if (!saved)
        return false;
    session.ui.message(Severity::Information, tr("Změny byly úspěšně uloženy do karty pacienta."));
    return true;
}

// The outer optional is empty when a read failed, the inner one when the visit has no billed item.
// Callers must test the outer one first, or a failure would pass for "not billed".
std::optional<std::optional<QString>> BilledDocumentOfVisit(Session& session, int visitId) {
    // Services first, then drugs, then materials; the table names come from this list only.
    for (const char* table : {"vykony", "leky", "pzt"}) {
        const auto row =
            session.db.selectFirst(Sql(QStringLiteral("SELECT FIRST 1 doklad FROM ") + QLatin1String(table) +
                                       QStringLiteral(" WHERE navsteva = :navsteva AND doklad <> ''"))
                                       .bind("navsteva", visitId));
        if (!row)
            return std::nullopt;
        // The first table with a document ends the search, so a visit billed for both services and
        // drugs reports the document of its services.
        if (*row)
            return std::optional<QString>((*row)->value(QStringLiteral("doklad")).toString());
    }
    return std::optional<QString>();
}

// Goes from the cheap refusals to the final one: id and right, the record itself, the billing of
// its visit, and last the user's answer. The record is deleted only after all four.
bool DeleteTreatmentRecord(Session& session, TreatmentRecord kind, int recordId) {
    if (recordId <= 0 || !pcMayWrite(session))
        return false;
    const bool vaccination = kind == TreatmentRecord::Vaccination;
    const QString table = vaccination ? QStringLiteral("ockovani") : QStringLiteral("odcerveni");
    const auto record = session.db.selectFirst(
        Sql(QStringLiteral("SELECT navsteva FROM ") + table + QStringLiteral(" WHERE id = :id"))
            .bind("id", recordId));
    if (!record || !*record)
        return false;
    const int visit = (*record)->value(QStringLiteral("navsteva")).toInt();
    QString question = tr("Jste si jist(a), že chcete smazat vybraný záznam?");
    // A null visit is read as 0 as well; a record without a visit has no billing to look up and
    // gets the short question.
    if (visit != 0) {
        const auto billed = BilledDocumentOfVisit(session, visit);
        // When the billing cannot be read, the record is kept, as it might be billed.
        if (!billed)
            return false;
        if (*billed) {
            const QString first = vaccination ? tr("Očkování již bylo vyúčtováno (doklad:")
                                              : tr("Odčervení již bylo vyúčtováno (doklad:");
            session.ui.message(Severity::Information, first + **billed + QStringLiteral(").") + kPcLineBreak +
                                                          tr("Nelze tudíž smazat."));
            return false;
        }
        // For an unbilled visit the question also says that the visit's charge stays and has to be
        // removed by hand, since only the treatment record is deleted below.
        question += kPcLineBreak +
                    tr("Po vymazání by se mělo ručně vymazat zaučtování v příslušné návštěvě") +
                    kPcLineBreak + tr("popř. celou návštěvu.");
    }
    if (session.ui.ask(question, {Answer::Yes, Answer::No}) != Answer::Yes)
        return false;
    return session.db
        .execute(Sql(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE id = :id"))
                     .bind("id", recordId))
        .has_value();
}

// Irreversible for the herd's data, so the question comes before anything is touched and any
// answer but yes ends it.
bool ConvertHerdToSingleAnimal(Session& session, int patientId) {
    if (patientId <= 0 || !pcMayWrite(session))
        return false;
    if (session.ui.ask(tr("Jste si jist(a), že chcete změnit druh chov na domácí chov?") + kPcLineBreak +
                           tr("Záznam o chovu a popis zvířat v chovu bude smazán!"),
                       {Answer::Yes, Answer::No}) != Answer::Yes)
        return false;
    const QString species = QStringLiteral("domácí chov");
    // The deletions and the patient's update belong together: were one to stand without the other,
    // the patient could point at a herd record that is gone.
    const bool converted = session.db.transaction([&] {
        // Rows are matched by the patient and not by the herd's id, so they go even if the
        // patient's chov does not point at them.
        for (const char* table : {"chovy", "chovypopis"}) {
            if (!session.db.execute(Sql(QStringLiteral("DELETE FROM ") + QLatin1String(table) +
                                        QStringLiteral(" WHERE pacient = :id"))
                                        .bind("id", patientId)))
                return false;
        }
        // The animal takes the farm's name and no longer points at the deleted herd record.
        return session.db
            .execute(Sql("UPDATE pacient SET druh = :druh, jmeno = rasa, chov = 0 WHERE id = :id")
                         .bind("druh", species)
                         .bind("id", patientId))
            .has_value();
    });
    if (!converted)
        return false;
    // The session keeps its own copy of the open patient's species. It is changed only after the
    // transaction has succeeded, and only if that patient is the converted one.
    if (session.CurrentPatient.Id == patientId)
        session.CurrentPatient.Species = species;
    return true;
}

// The stored number is the index into the names, so their order must not change and a new one goes
// to the end, with the bound of 5 raised. Numbers outside 0 to 4 give an empty text.
QString ImageKindName(int kind) {
    static const char* const names[] = {"RTG", "FOTO", "UZV", "EKG", "VIDEO"};
    return kind >= 0 && kind < 5 ? QLatin1String(names[kind]) : QString();
}

Rows ReadPatientHistory(Session& session, PatientHistory history, int patientId) {
    // Stays null unless a case sets it, so a kind added to PatientHistory needs its own case
    // before it can be read.
    const char* text = nullptr;
    switch (history) {
        case PatientHistory::Vaccinations:
            text = "SELECT id, datum, popis, exp FROM ockovani WHERE pacient = :p ORDER BY datum DESC";
            break;
        case PatientHistory::Dewormings:
            text = "SELECT id, datum, popis FROM odcerveni WHERE pacient = :p ORDER BY datum DESC";
            break;
        case PatientHistory::Cases:
            // DESC applies to id alone: rows come by rising zavreno first, and within the same
            // value the highest id leads.
            text =
                "SELECT id, nazev, ident, typ, otevreno, uzavreno FROM pripady WHERE pacient = :p "
                "ORDER BY zavreno, id DESC";
            break;
        case PatientHistory::Results:
            text = "SELECT id, datum, nazev, text FROM vysledky WHERE pacient = :p ORDER BY datum DESC";
            break;
        case PatientHistory::Images:
            text = "SELECT id, datum, typ, nazev, soubor FROM obrazky WHERE pacient = :p ORDER BY id DESC";
            break;
    }
    // A failed read looks the same as a patient without entries: both give no rows.
    return session.db.select(Sql(text).bind("p", patientId)).value_or(Rows());
}

// Splits the one time stamp into separate texts for date and time; a null stamp leaves both empty.
// The values fill the request by position, so their order must follow its members.
clinical::ImageRecordRequest ImageRecordOfRow(const Row& row) {
    const QDateTime taken = row.value(QStringLiteral("datum")).toDateTime();
    return {row.value(QStringLiteral("id")).toInt(),       taken.toString(QStringLiteral("dd.MM.yyyy")),
            taken.toString(QStringLiteral("hh:mm")),       row.value(QStringLiteral("typ")).toInt(),
            row.value(QStringLiteral("nazev")).toString(), row.value(QStringLiteral("soubor")).toString()};
}

QString PetPassportValidity(const QString& issued) {
    if (pcBlankDate(issued))
        return {};
    const QDate date = DateFromText(issued);
    // 240 months are 20 years: a passport issued on 15.03.2020 is valid until 15.03.2040. Text
    // that gives no valid date yields an empty result, as a blank one does.
    return date.isValid() ? date.addMonths(240).toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The owner's name comes from the session's current owner and is not looked up by ownerId, so both
// have to mean the same owner.
clinical::AdmissionRequest AdmissionOfPatient(Session& session, int ownerId, int patientId) {
    clinical::AdmissionRequest r;
    r.ownerId = ownerId;
    r.patientId = patientId;
    r.ownerName = session.CurrentOwner.Surname + u' ' + session.CurrentOwner.FirstName;
    const auto card = LoadPatientCard(session, ownerId, patientId);
    // Without a card the request still goes out with the ids and the owner's name, the rest at its
    // defaults.
    if (!card)
        return r;
    r.species = card->species;
    r.breed = card->breed;
    r.name = card->name;
    r.birthDate = card->birthDate;
    const QDate born = QDate::fromString(card->birthDate, QStringLiteral("dd.MM.yyyy"));
    // Counts full weeks, so 20 days give 2. Without a readable birth date the age keeps its
    // default.
    if (born.isValid())
        r.ageInWeeks = static_cast<int>(born.daysTo(session.clock.today()) / 7);
    r.sex = card->sex;
    r.chip = card->chip;
    r.tattoo = card->tattoo;
    r.location = card->location;
    r.dead = card->dead;
    return r;
}

namespace {

// What both registries are told of the animal.
template <class Request>
Request registrationOf(const PatientCardData& card) {
    // Filled by member name, so it compiles for any request type that has these members. What only
    // one registry takes is added by its own function below.
    Request r;
    r.name = card.name;
    r.species = card.species;
    r.breed = card.breed;
    r.sex = card.sex;
    r.birthDate = card.birthDate;
    r.colour = card.colour;
    r.passportNumber = card.passport;
    r.chip = card.chip;
    r.chipDate = card.chipDate;
    r.tattoo = card.tattoo;
    return r;
}

}  // namespace

lab::PassportRegistrationRequest PassportRegistrationOf(const PatientCardData& card) {
    auto r = registrationOf<lab::PassportRegistrationRequest>(card);
    // This registry is given the end of validity, worked out from the date of issue, while the
    // RFID one below gets the date of issue itself.
    r.passportValidUntil = PetPassportValidity(card.passportDate);
    return r;
}

// Takes the common part and adds the passport's date and the warning text, both unchanged from the
// card.
lab::RfidRegistrationRequest RfidRegistrationOf(const PatientCardData& card) {
    auto r = registrationOf<lab::RfidRegistrationRequest>(card);
    r.passportDate = card.passportDate;
    r.warning = card.warning;
    return r;
}

}  // namespace karmo
