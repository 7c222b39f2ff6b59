/*
 * Reads, checks, saves, deletes and prints the animals that make up a herd, stored in chovypopis
 * under the herd's patient id. A single column, vyrazeno, carries the state: NULL means the animal
 * is in the herd, a date means it was removed. Rows become HerdAnimal values with their dates as
 * text, and SaveHerdAnimal turns that text back into dates or NULL. The printed list is built as
 * fixed-width lines first and written to a file only by ExportHerdAnimals.
 */
#include "clients/herd_animals.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

const QString kHerdDateFormat = QStringLiteral("dd.MM.yyyy");

bool blankHerdDate(const QString& text) {
    // The second form is what remains of a date mask with nothing typed in: "  .  .    " trims to
    // ".  .".
    return text.trimmed().isEmpty() || text.trimmed() == QStringLiteral(".  .");
}

QString leftTrimmed(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    return text.mid(start);
}

QString herdDateText(const QVariant& value) {
    return value.isNull() ? QString() : value.toDateTime().date().toString(kHerdDateFormat);
}

// Expects text that is blank or has passed validation. Blank text becomes a typed null, which
// matters for vyrazeno, where NULL keeps the animal in the herd; a real date is stored with the
// time 00:00.
QVariant herdDateValue(const QString& text) {
    if (blankHerdDate(text))
        return QVariant(QMetaType(QMetaType::QDateTime));
    return QDateTime(DateFromText(text), QTime(0, 0));
}

// `orderBy` is put into the SQL text as it is, because column names cannot be bound; pass only
// literals written in the code, as the callers here do.
std::optional<Rows> selectHerdAnimalRows(Session& session, int patientId, bool inHerdOnly,
                                         const char* orderBy) {
    QString text = QStringLiteral("SELECT * FROM chovypopis WHERE pacient = :pacient");
    if (inHerdOnly)
        text += QStringLiteral(" AND vyrazeno IS NULL");
    text += QStringLiteral(" ORDER BY ") + QLatin1String(orderBy);
    return session.db.select(Sql(text).bind("pacient", patientId));
}

std::optional<QList<HerdAnimal>> selectHerdAnimals(Session& session, int patientId, bool inHerdOnly,
                                                   const char* orderBy) {
    const auto rows = selectHerdAnimalRows(session, patientId, inHerdOnly, orderBy);
    // A failed read gives nullopt, while a herd without animals gives an empty list, so callers
    // can tell them apart.
    if (!rows)
        return std::nullopt;
    QList<HerdAnimal> animals;
    for (const Row& row : *rows)
        animals.append(HerdAnimalOfRow(row));
    return animals;
}

}  // namespace

std::optional<QList<HerdAnimal>> LoadHerdAnimals(Session& session, int patientId, bool inHerdOnly) {
    return selectHerdAnimals(session, patientId, inHerdOnly, "cislo");
}

std::optional<Rows> ReadHerdAnimalRows(Session& session, int patientId, bool inHerdOnly) {
    return selectHerdAnimalRows(session, patientId, inHerdOnly, "cislo");
}

HerdAnimal HerdAnimalOfRow(const Row& row) {
    HerdAnimal a;
    a.id = row.value("id").toInt();
    a.number = row.value("cislo").toString();
    a.ident = row.value("ident").toString();
    a.description = row.value("zvire").toString();
    a.birthDate = herdDateText(row.value("dtnar"));
    a.sex = row.value("sex").toString();
    a.pregnancy = row.value("brezost").toString();
    a.note = row.value("poznamka").toString();
    // The flag and the date come from the same column, so after loading they agree.
    a.removed = !row.value("vyrazeno").isNull();
    a.removedDate = herdDateText(row.value("vyrazeno"));
    return a;
}

// Checks the input, then inserts or updates. The caller's animal is changed in place: its texts
// lose their leading blanks and a new animal receives its id. The first failed check ends the call
// with id 0 and the field that should get the focus, and nothing is written.
HerdAnimalResult SaveHerdAnimal(Session& session, int patientId, HerdAnimal& a) {
    for (QString* text : {&a.number, &a.ident, &a.description, &a.sex, &a.pregnancy, &a.note})
        *text = leftTrimmed(*text);
    if (a.number.isEmpty()) {
        session.ui.message(Severity::Information, tr("Zadejte číslo zvířete!"));
        return {0, HerdAnimalFocus::Number};
    }
    if (a.ident.isEmpty()) {
        session.ui.message(Severity::Information, tr("Zadejte identifikaci zvířete!"));
        return {0, HerdAnimalFocus::Ident};
    }
    if (a.description.isEmpty()) {
        session.ui.message(Severity::Information, tr("Zadejte popis zvířete!"));
        return {0, HerdAnimalFocus::Description};
    }
    // Only the date is stored, not the flag. Without this check an animal marked as removed but
    // lacking a date would be saved with NULL and read back as still in the herd.
    if (a.removed && blankHerdDate(a.removedDate)) {
        session.ui.message(Severity::Information, tr("Zadejte datum vyřazení zvířete ze stavu!"));
        return {0, HerdAnimalFocus::RemovedDate};
    }
    // Both dates are optional, so blank ones skip the validation and are saved as NULL.
    if (!blankHerdDate(a.birthDate) && !ValidateDateText(session.ui, a.birthDate))
        return {0, HerdAnimalFocus::BirthDate};
    if (!blankHerdDate(a.removedDate) && !ValidateDateText(session.ui, a.removedDate))
        return {0, HerdAnimalFocus::RemovedDate};

    // Shared by the INSERT and the UPDATE, so both must use these placeholder names. The three
    // optional texts are made empty instead of null before binding; the three required ones were
    // checked above and cannot be empty here.
    const auto bindFields = [&](Sql sql) {
        return sql.bind("cislo", a.number)
            .bind("ident", a.ident)
            .bind("zvire", a.description)
            .bind("dtnar", herdDateValue(a.birthDate))
            .bind("sex", a.sex.isNull() ? QStringLiteral("") : a.sex)
            .bind("brezost", a.pregnancy.isNull() ? QStringLiteral("") : a.pregnancy)
            .bind("poznamka", a.note.isNull() ? QStringLiteral("") : a.note)
            .bind("vyrazeno", herdDateValue(a.removedDate));
    };
    if (a.id <= 0) {
        const auto id = session.db.insertReturningId(
            bindFields(
                Sql("INSERT INTO chovypopis (pacient, cislo, ident, zvire, dtnar, sex, brezost, poznamka, "
                    "vyrazeno) VALUES (:pacient, :cislo, :ident, :zvire, :dtnar, :sex, :brezost, :poznamka, "
                    ":vyrazeno) RETURNING id"))
                .bind("pacient", patientId));
        if (!id)
            return {};
        // With the id filled in, saving the same object again takes the UPDATE path instead of
        // inserting a second row.
        a.id = int(*id);
        return {a.id, HerdAnimalFocus::None};
    }
    // The UPDATE leaves pacient alone, so `patientId` has no effect for an animal that already
    // exists.
    if (!session.db.execute(
            bindFields(Sql("UPDATE chovypopis SET cislo = :cislo, ident = :ident, zvire = :zvire, "
                           "dtnar = :dtnar, sex = :sex, brezost = :brezost, poznamka = :poznamka, "
                           "vyrazeno = :vyrazeno WHERE id = :id"))
                .bind("id", a.id)))
        return {};
    return {a.id, HerdAnimalFocus::None};
}

bool DeleteHerdAnimal(Session& session, int animalId) {
    return session.db.execute(Sql("DELETE FROM chovypopis WHERE id = :id").bind("id", animalId)).has_value();
}

// The condition is the reverse of the one for `inHerdOnly`, so the animals that filter lists are
// kept.
bool DeleteRemovedHerdAnimals(Session& session, int patientId) {
    return session.db
        .execute(Sql("DELETE FROM chovypopis WHERE pacient = :pacient AND vyrazeno IS NOT NULL")
                     .bind("pacient", patientId))
        .has_value();
}

// The fields are padded to 10, 20 and 20 characters so that they line up as columns in a
// fixed-width font.
QString HerdAnimalPickText(const HerdAnimal& a) {
    return PadRight(a.number, 10, u' ') + PadRight(a.ident, 20, u' ') + PadRight(a.description, 20, u' ');
}

// Works on the session's current patient and owner, unlike the loaders, which take a patient id.
// It sorts by ident and then zvire instead of by cislo.
std::optional<QStringList> HerdAnimalListLines(Session& session, bool inHerdOnly) {
    const auto animals = selectHerdAnimals(session, session.CurrentPatient.Id, inHerdOnly, "ident, zvire");
    if (!animals)
        return std::nullopt;
    const tmajitel& o = session.CurrentOwner;
    const tpacient& p = session.CurrentPatient;
    QStringList lines;
    lines << session.CurrentUser.PracticeName << QString() << tr("Seznam zvířat v chovu:");
    QString owner;
    for (const QString& part : {o.Surname, o.FirstName, o.Street, o.HouseNo, o.PostCode, o.Town})
        owner += u' ' + part;
    lines << owner;
    lines << u' ' + p.Species + u' ' + p.Breed + u' ' + p.Name;
    lines << QString();
    lines << tr(
        "cislo      identifikátor        zvíře                narozeno   pohlaví      březost      vyřazeno  "
        " "
        "poznámka");
    // The widths add up to 125 dashes, and joining eight pieces adds 7 plus signs, 132 characters
    // in all. Each plus falls where the rows below have the blank between two columns, the first
    // at position 11.
    QStringList rule;
    for (int width : {10, 20, 20, 10, 12, 12, 10, 31})
        rule << QString(width, u'-');
    lines << rule.join(u'+');
    // Ten blanks, the length of a "dd.MM.yyyy" date, so a missing date does not shift the columns
    // after it.
    const QString noDate(10, u' ');
    for (const HerdAnimal& a : *animals) {
        lines << QStringList{PadRight(a.number, 10, u' '),
                             PadRight(a.ident, 20, u' '),
                             PadRight(a.description, 20, u' '),
                             a.birthDate.isEmpty() ? noDate : a.birthDate,
                             PadRight(a.sex, 12, u' '),
                             PadRight(a.pregnancy, 12, u' '),
                             a.removedDate.isEmpty() ? noDate : a.removedDate,
                             PadRight(a.note, 50, u' ')}
                     .join(u' ');
    }
    return lines;
}

bool ExportHerdAnimals(Session& session, bool inHerdOnly) {
    const auto lines = HerdAnimalListLines(session, inHerdOnly);
    // Leaves before the report file object is created when the animals could not be read.
    if (!lines)
        return false;
    TextReportFile file(session);
    file.addLines(*lines);
    return file.finish(tr("Seznam zvířat v chovu byl uložen do souboru ") +
                       ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

// Compares only the beginning of the number, ignoring case, and returns the first hit in list
// order: for "101", "110" and "115" the text "11" gives index 1. Empty text matches the first
// animal, and an empty list gives -1.
int FindHerdAnimal(const QList<HerdAnimal>& animals, const QString& text) {
    for (int i = 0; i < animals.size(); ++i)
        if (animals[i].number.startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

}  // namespace karmo
