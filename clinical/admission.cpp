/*
 * Supplies and checks the values of an admission form and writes them as a patient, and on request
 * as a hospital stay. AdmissionEditRequest reads an existing patient into the request that the
 * form shows; SaveAdmission later compares the input with that same request and updates only what
 * differs. A new patient who is admitted also gets a case, a visit record, a weighing and a
 * planned examination, all in one transaction. CheckAdmission belongs before the save, which
 * converts the date and time texts without checking them. Failed statements come back as empty
 * optionals.
 */
#include "clinical/admission.h"

#include <QDateTime>
#include <cmath>
#include <limits>

#include "casecard/api.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/code_list_store.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

const QString kAdmissionCrLf = QStringLiteral("\r\n");
// The day the patient's date columns hold for "no date".
const QDate kAdmissionNoDate(1899, 12, 30);

// A date mask without digits still holds its two points: "  .  .    " trims to ".  ." and counts
// as blank, just like an empty text.
bool admissionBlankDate(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() || t == QStringLiteral(".  .");
}

// Text columns are written as empty text, never as null.
QString admissionText(const QString& text) {
    // The literal is empty but not null, which is the difference the database sees when the value
    // is bound.
    return text.isNull() ? QStringLiteral("") : text;
}

// A blank date becomes 30.12.1899 at midnight, never NULL, so readers of these columns have to
// treat that day as no date.
QVariant admissionDay(const QString& text) {
    return QDateTime(admissionBlankDate(text) ? kAdmissionNoDate : DateFromText(text), QTime(0, 0));
}

// RFID_I holds a number of a practice that admits animals; a longer number (a chip) leaves it empty.
QVariant admissionNumber(const QString& number) {
    // Parsed as 64 bits so that a chip can be recognised as too long: "985120000123456" parses but
    // exceeds 2147483647, while " 42 " gives 42.
    bool ok = false;
    const qlonglong n = number.trimmed().toLongLong(&ok);
    // A null of integer type writes NULL, not 0, so such a patient does not count in the MAX of
    // ProposedPatientNumber.
    if (!ok || n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min())
        return QVariant(QMetaType(QMetaType::Int));
    return int(n);
}

// Reads the first column of each row. A failed statement gives no value, a query without rows an
// empty list.
std::optional<QStringList> admissionColumn(Session& session, const QString& sql) {
    const auto rows = session.db.select(Sql(sql));
    if (!rows)
        return std::nullopt;
    QStringList values;
    for (const Row& row : *rows)
        values << row.value(0).toString();
    return values;
}

// All line ends first become a single LF and only then CR LF; replacing LF directly would double
// the CR of lines that already end properly. "a\r\nb\rc" becomes "a\r\nb\r\nc".
QString admissionLines(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    return lines.replace(u'\n', kAdmissionCrLf);
}

// The column name becomes part of the SQL text and must therefore come from the code, never from
// input; the value is bound.
struct AdmissionPatientColumn {
    QString column;
    QVariant value;
};

// The number is always written to zivcislo, and to RFID only in admission mode; RFID_I gets it
// when it fits an int. SJmeno holds the name in capitals and must follow Jmeno. The farm is stored
// in tetovani, cut to 12 characters, and the issue and chipping dates start as no date.
std::optional<int> insertAdmittedPatient(Session& session, const AdmissionInput& in, int ownerId) {
    const QString number = in.number.trimmed();
    const auto id = session.db.insertReturningId(
        Sql("INSERT INTO pacient (Majitel, Druh, Rasa, Jmeno, SJmeno, Dt_nar, Pohlavi, RFID, RFID_I, LYSS, "
            "tetovani, barva, anamneza, distance, pas, vydan, cipovan, umisteni, pkniha, stanice, zivcislo, "
            "pojisten, prodano, dead) VALUES (:majitel, :druh, :rasa, :jmeno, :sjmeno, :dt_nar, :pohlavi, "
            ":rfid, :rfid_i, '', :tetovani, '', '', 0, '', :zadne, :zadne, :umisteni, '', '', :zivcislo, 0, "
            "0, "
            "0) RETURNING id")
            .bind("majitel", ownerId)
            .bind("druh", admissionText(LowerCaseCzech(in.species)))
            .bind("rasa", admissionText(LowerCaseCzech(in.breed)))
            .bind("jmeno", admissionText(in.name))
            .bind("sjmeno", admissionText(UpperCaseCzech(in.name)))
            .bind("dt_nar", admissionDay(in.birthDate))
            .bind("pohlavi", admissionText(in.sex))
            .bind("rfid", session.Settings.AdmissionMode ? admissionText(number) : QStringLiteral(""))
            .bind("rfid_i", admissionNumber(number))
            .bind("tetovani", admissionText(TruncateText(in.farm, 12)))
            .bind("zadne", QDateTime(kAdmissionNoDate, QTime(0, 0)))
            .bind("umisteni", admissionText(in.location))
            .bind("zivcislo", admissionText(number)));
    if (!id)
        return std::nullopt;
    return int(*id);
}

// The columns whose value the user changed, with their new values (names from this list only).
QList<AdmissionPatientColumn> changedPatientColumns(const Session& session,
                                                    const clinical::AdmissionRequest& shown,
                                                    const AdmissionInput& in) {
    QList<AdmissionPatientColumn> changed;
    // The new value arrives already in its stored form, so typing "Pes" over "pes" is no change,
    // while a stored species with capitals is rewritten in small letters.
    const auto text = [&changed](const char* column, const QString& was, const QString& now) {
        if (now != was)
            changed.append({QLatin1String(column), admissionText(now)});
    };
    text("druh", shown.species, LowerCaseCzech(in.species));
    text("rasa", shown.breed, LowerCaseCzech(in.breed));
    // Both columns are written together, so the capitals in sjmeno cannot fall behind the name.
    if (in.name != shown.name) {
        changed.append({QStringLiteral("jmeno"), admissionText(in.name)});
        changed.append({QStringLiteral("sjmeno"), admissionText(UpperCaseCzech(in.name))});
    }
    // Dates are compared as days, not as texts, and parsed only when neither side is blank. Blank
    // before and after is no change; a switch between blank and filled always is.
    const bool wasBlank = admissionBlankDate(shown.birthDate);
    if (admissionBlankDate(in.birthDate) != wasBlank ||
        (!wasBlank && DateFromText(in.birthDate) != DateFromText(shown.birthDate)))
        changed.append({QStringLiteral("dt_nar"), admissionDay(in.birthDate)});
    text("pohlavi", shown.sex, TruncateText(in.sex, 12));
    // An untouched patient number leaves both the chip number and the patient number as they are.
    if (in.number.trimmed() != shown.chip.trimmed()) {
        // An edit writes the number to one column, rfid in admission mode and zivcislo otherwise,
        // whereas the insert fills zivcislo in both modes. RFID_I follows in either case and
        // becomes NULL for a number that does not fit.
        const QString number = in.number.trimmed();
        changed.append({session.Settings.AdmissionMode ? QStringLiteral("rfid") : QStringLiteral("zivcislo"),
                        admissionText(number)});
        changed.append({QStringLiteral("RFID_I"), admissionNumber(number)});
    }
    text("tetovani", shown.tattoo, TruncateText(in.farm, 12));
    text("umisteni", shown.location, in.location);
    if (in.dead != shown.dead)
        changed.append({QStringLiteral("dead"), in.dead ? 1 : 0});
    return changed;
}

// With nothing changed no statement is sent, since an UPDATE with an empty SET list is not valid
// SQL, and the save still succeeds.
bool updateAdmittedPatient(Session& session, int patientId, const QList<AdmissionPatientColumn>& columns) {
    if (columns.isEmpty())
        return true;
    QStringList set;
    // Placeholders are numbered by position, so two changes give "druh = :v0, dead = :v1". The
    // binding loop below must go through the list in the same order.
    for (int i = 0; i < columns.size(); ++i)
        set << columns[i].column + QStringLiteral(" = :v") + QString::number(i);
    Sql sql(QStringLiteral("UPDATE pacient SET ") + set.join(QStringLiteral(", ")) +
            QStringLiteral(" WHERE id = :id"));
    for (int i = 0; i < columns.size(); ++i)
        sql.bind(QStringLiteral("v") + QString::number(i), columns[i].value);
    sql.bind("id", patientId);
    const auto changed = session.db.execute(sql);
    // No matching row is a failure too: if the patient is gone, the save must not report success.
    return changed && *changed == 1;
}

// Expects saved.patientId to be set. The case comes first because its visit id is needed by the
// record and the schedule entry. A false from any step makes the whole transaction fail, so ids
// already put into `saved` are then not returned.
bool admitToHospital(Session& session, const clinical::AdmissionRequest& request, const AdmissionInput& in,
                     AdmissionSaved& saved) {
    const QDate admitted = DateFromText(in.admissionDate);
    const QTime at = TimeFromText(in.admissionTime);
    NewCaseRequest newCase;
    newCase.ownerId = request.ownerId;
    newCase.patientId = saved.patientId;
    newCase.kind = kCaseHospital;
    newCase.opened = admitted;
    newCase.visitTime = at.toString(QStringLiteral("hh:mm:ss"));
    const auto created = CreateCase(session, newCase);
    if (!created)
        return false;
    saved.caseId = created->caseId;
    saved.visitId = created->visitId;
    if (!session.db.execute(
            Sql("UPDATE navsteva SET zaznam = :zaznam WHERE id = :id")
                .bind("zaznam", AdmissionRecordText(session.Settings.MedicalReportPresets, in.anamnesis))
                .bind("id", saved.visitId)))
        return false;
    // A weight of zero or less means that none was given: no weighing is added and the admission
    // goes on.
    if (in.weight > 0 && !AddWeighing(session, saved.patientId, QDateTime(admitted, at), in.weight))
        return false;
    // The examination is optional; without a date the admission is complete here and no schedule
    // entry is made.
    if (admissionBlankDate(in.examinationDate))
        return true;
    return session.db
        .execute(
            Sql("INSERT INTO schedule (datum, nacas, pracoviste, text, majitel, pacient, pripad, navsteva, "
                "ceka) VALUES (:datum, 0, 1, :text, :majitel, :pacient, :pripad, :navsteva, 0)")
                .bind("datum", QDateTime(DateFromText(in.examinationDate), QTime(0, 0)))
                .bind("text", in.number.trimmed() + QStringLiteral(", příjem - vyšetřit"))
                .bind("majitel", request.ownerId)
                .bind("pacient", saved.patientId)
                .bind("pripad", saved.caseId)
                .bind("navsteva", saved.visitId))
        .has_value();
}

}  // namespace

// Stops at the first list that fails and leaves it and the later ones empty, so an empty species
// list also means that nothing else was read. The locations come last and a failure there simply
// gives an empty list.
AdmissionLists ReadAdmissionLists(Session& session) {
    AdmissionLists lists;
    const auto species = admissionColumn(session, QStringLiteral("SELECT druh FROM druh ORDER BY id"));
    if (!species)
        return lists;
    lists.species = *species;
    const auto sexes = admissionColumn(session, QStringLiteral("SELECT sex FROM sex ORDER BY id"));
    if (!sexes)
        return lists;
    lists.sexes = *sexes;
    const auto farms = LoadCodeList(session.db, QStringLiteral("cisfarmy"), 0);
    if (!farms)
        return lists;
    lists.farms = *farms;
    lists.locations = LoadCodeList(session.db, QStringLiteral("cisumisteni"), 0).value_or(QStringList());
    return lists;
}

// The species is compared in small letters, the form in which patients are stored. No breeds give
// an empty list, a failed statement no value.
std::optional<QStringList> BreedsOfSpecies(Session& session, const QString& species) {
    const auto rows =
        session.db.select(Sql("SELECT plemeno FROM plemena WHERE sdruh = :sdruh ORDER BY plemeno")
                              .bind("sdruh", LowerCaseCzech(species)));
    if (!rows)
        return std::nullopt;
    QStringList breeds;
    for (const Row& row : *rows)
        breeds << row.value(0).toString();
    return breeds;
}

// Counts living patients only, so the number of a dead one can be proposed again. The number is
// only read here, not reserved.
std::optional<qint64> ProposedPatientNumber(Session& session) {
    const auto row = session.db.selectFirst(Sql("SELECT MAX(rfid_i) FROM pacient WHERE dead = 0"));
    if (!row)
        return std::nullopt;
    // MAX over no rows is NULL and reads as 0, so the first proposal is 1. The 64-bit sum leaves
    // room above the largest int.
    return (*row ? (*row)->value(0).toLongLong() : 0) + 1;
}

// Returns fractions, so 10 days are about 1.43 weeks. An invalid date gives 0, the same as a birth
// today.
double AgeInWeeks(const QDate& born, const QDate& today) {
    return born.isValid() ? double(born.daysTo(today)) / 7 : 0;
}

// Rounds to whole days: 1.5 weeks are 10.5 days and go back 11. Rounding also keeps a fraction
// from AgeInWeeks from losing a day when it is converted back.
QDate BirthDateOfAge(double weeks, const QDate& today) {
    return today.addDays(-qint64(std::llround(weeks * 7)));
}

// Each section switched on in the presets adds its heading, and with blank lines also an empty
// line after it. With only the anamnesis on and blank lines set, "a\nb" gives the heading, a, b
// and an empty line, all ending in CR LF.
QString AdmissionRecordText(const QString& presets, const QString& anamnesis) {
    const RecordPresets p = ParseRecordPresets(presets);
    const QString separator = p.blankLines ? kAdmissionCrLf : QString();
    QString text;
    if (p.trias)
        text += kTriasHeading + kAdmissionCrLf + separator;
    if (p.anamnesis != RecordPresets::Anamnesis::Off)
        text += kAnamnesisHeading + kAdmissionCrLf + admissionLines(anamnesis) + kAdmissionCrLf + separator;
    if (p.examination)
        text += kExaminationHeading + kAdmissionCrLf + separator;
    if (p.diagnosis)
        text += kDiagnosisHeading + kAdmissionCrLf + separator;
    // The therapy heading has no line end of its own, so without blank lines the record ends
    // directly after the heading.
    if (p.therapy)
        text += kTherapyHeading + separator;
    return text;
}

// Stops at the first value that fails and returns its field, so at most one problem is reported at
// a time; no value means that the input may be saved.
std::optional<AdmissionField> CheckAdmission(Session& session, const clinical::AdmissionRequest& request,
                                             const AdmissionInput& input) {
    Interaction& ui = session.ui;
    if (input.species.trimmed().isEmpty()) {
        ui.message(Severity::Error, tr("Druh musí být zadán."));
        return AdmissionField::Species;
    }
    if (admissionBlankDate(input.birthDate)) {
        // Only the species "chov", spelled exactly so, may go without a birth date. A date that
        // was filled in is validated for every species.
        if (input.species != QStringLiteral("chov")) {
            ui.message(Severity::Information, tr("Datum narození musí být zadáno.") + kAdmissionCrLf +
                                                  tr("Pokud jej neznáte použijte přibližné."));
            return AdmissionField::BirthDate;
        }
    } else if (!ValidateDateText(ui, input.birthDate)) {
        return AdmissionField::BirthDate;
    }
    // Applies to every species, so even a "chov" without a birth date needs an age other than
    // zero.
    if (input.age == 0) {
        ui.message(Severity::Error, tr("Zadejte stáří zvířete v týdnech."));
        return AdmissionField::Age;
    }
    // The remaining fields belong to the hospital stay and are not looked at when nobody is being
    // admitted.
    if (!request.admit)
        return std::nullopt;
    if (!ValidateDateText(ui, input.admissionDate))
        return AdmissionField::AdmissionDate;
    if (!ValidateTimeText(ui, input.admissionTime))
        return AdmissionField::AdmissionTime;
    if (!admissionBlankDate(input.examinationDate) && !ValidateDateText(ui, input.examinationDate))
        return AdmissionField::ExaminationDate;
    return std::nullopt;
}

std::optional<AdmissionSaved> SaveAdmission(Session& session, const clinical::AdmissionRequest& request,
                                            const AdmissionInput& input) {
    // A read-only user gets the same empty result as a failed save, before any statement is sent.
    if (session.ReadOnlyUser)
        return std::nullopt;
    AdmissionSaved saved;
    const bool ok = session.db.transaction([&] {
        // Reset inside the callback, so no ids from an earlier run of it can remain.
        saved = {};
        if (request.isNew) {
            const auto id = insertAdmittedPatient(session, input, request.ownerId);
            if (!id)
                return false;
            saved.patientId = *id;
        } else {
            saved.patientId = request.patientId;
            if (!updateAdmittedPatient(session, request.patientId,
                                       changedPatientColumns(session, request, input)))
                return false;
        }
        // Only a new patient who is to be admitted gets a hospital case. With isNew set and admit
        // not, the first part is already true and the save ends with the patient alone; the same
        // holds for every edit.
        return !(request.isNew && request.admit) || admitToHospital(session, request, input, saved);
    });
    if (!ok)
        return std::nullopt;
    return saved;
}

// The owner is joined by the given id, not by the patient's own owner column, and the left join
// keeps the patient even when that owner does not exist; the owner's name is then just a blank.
std::optional<clinical::AdmissionRequest> AdmissionEditRequest(Session& session, int ownerId, int patientId,
                                                               bool numberFromPatientNumber) {
    const auto found = session.db.selectFirst(
        Sql("SELECT p.druh, p.rasa, p.jmeno, p.dt_nar, p.pohlavi, p.rfid, p.RFID_I, p.tetovani, p.umisteni, "
            "p.dead, m.prijmeni, m.jmeno AS mjmeno FROM pacient p LEFT JOIN majitel m ON m.id = :majitel "
            "WHERE p.id = :id")
            .bind("majitel", ownerId)
            .bind("id", patientId));
    // A failed statement and an unknown patient both end here without a value.
    if (!found || !*found)
        return std::nullopt;
    const Row& p = **found;
    clinical::AdmissionRequest r;
    r.ownerId = ownerId;
    r.patientId = patientId;
    r.ownerName = p.value("prijmeni").toString() + u' ' + p.value("mjmeno").toString();
    r.species = p.value("druh").toString();
    r.breed = p.value("rasa").toString();
    r.name = p.value("jmeno").toString();
    const QDate born = p.value("dt_nar").toDate();
    // A NULL date becomes an empty text, which the checks and the comparison on saving treat as
    // blank.
    r.birthDate = born.isValid() ? born.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    // The age is cut to full weeks: 20 days are 2.86 weeks and show as 2.
    r.ageInWeeks = int(AgeInWeeks(born, session.clock.today()));
    r.sex = p.value("pohlavi").toString();
    // This text is what the typed number is compared with on saving, so the form has to show it
    // unchanged for an untouched number to count as untouched. A NULL RFID_I gives an empty text,
    // which keeps it apart from the number 0.
    r.chip = numberFromPatientNumber ? (p.value("RFID_I").isNull() ? QString() : p.value("RFID_I").toString())
                                     : p.value("rfid").toString();
    r.tattoo = p.value("tetovani").toString();
    r.location = p.value("umisteni").toString();
    r.dead = p.value("dead").toInt() == 1;
    return r;
}

}  // namespace karmo
