/*
 * Creates, loads and saves a certificate, translating between the form's values and the columns of
 * osvedceni, with the animal lines in osvzvirata. NewCertificate fills a Certificate from the
 * session's owner and patient; its id stays 0 until SaveCertificate has stored it. SaveCertificate
 * supplies a writeRow function, and SaveCertificateRows runs it in one transaction with the animal
 * lines, so they are stored together or not at all. Loading and saving share the list
 * CertificateTextColumns, which keeps the two in step.
 */
#include "certificates/certificate.h"

#include <QFileInfo>
#include <cstdlib>

#include "certificates/certificates.h"
#include "core/base/clock.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "core/settings/ini_file.h"

namespace karmo {

namespace {

// The date text of a blank date field.
const QString kBlankDate = QStringLiteral("  .  .    ");

// A text cut to the width of its field, as the field would take it.
QString fieldText(const QString& text, int width) {
    return text.left(width);
}

// A timestamp to bind: an unfilled one is stored empty.
QVariant timestamp(const QDateTime& at) {
    return at.isValid() ? QVariant(at) : QVariant(QMetaType(QMetaType::QDateTime));
}

// The time as the form shows it: to the minute.
QDateTime toMinute(const QDateTime& at) {
    // Seconds are dropped, not rounded: 14:37:52 becomes 14:37:00.
    return QDateTime(at.date(), QTime(at.time().hour(), at.time().minute()));
}

QString placeOfIssue(Session& session) {
    const IniFile ini(session.paths.iniFile());
    if (!ini.exists())
        return {};
    return fieldText(ini.readString(QStringLiteral("settings"), QStringLiteral("misto")), 20);
}

}  // namespace

// The names go into the UPDATE text as they stand and serve again as placeholder names, so an
// entry must be a plain column name of osvedceni. Numeric and encoded columns such as P9, P12 or
// P21 are left out because SaveCertificate binds them one by one.
const QStringList& CertificateTextColumns() {
    static const QStringList columns = {"P1",  "P2",  "P3",  "P4",  "P5",  "P6",  "P7",  "P8",  "P10",
                                        "P11", "P13", "P14", "P15", "P16", "P17", "P18", "P19", "P20",
                                        "P24", "P25", "P26", "P27", "P30", "P32", "P34", "P37", "P38",
                                        "P39", "P41", "D1",  "D2",  "D3",  "D4",  "D5",  "D6"};
    return columns;
}

int CertificateAnswerBits(const Certificate& c) {
    return (c.noClinicalSignsNo ? AnswerNoClinicalSigns : 0) | (c.withdrawalNo ? AnswerWithdrawal : 0) |
           (c.notifiableDiseaseNo ? AnswerNotifiableDisease : 0);
}

// The sign holds the chronic flag: 14 days of a chronic illness are stored as -14, which
// LoadCertificate splits into chronic and 14 again.
int CertificateIllnessValue(const Certificate& c) {
    return c.chronic ? -c.illnessDays : c.illnessDays;
}

QString CertificateDestinationRegNo(const Certificate& c) {
    return c.destinationPrefix + c.destinationNumber;
}

QString VetRegNoText(int regNo) {
    return PadLeft(QString::number(regNo), 4, u'0');
}

std::optional<Certificate> NewCertificate(Session& session) {
    Certificate c;
    // The clock is read once, so year, issue and validity belong to the same moment. Opened on 30
    // December, the certificate gets the ending year and is valid until 2 January at the same time
    // of day.
    const QDateTime now = toMinute(session.clock.now());
    c.year = now.date().year();
    const auto number = ProposeCertificateNumber(session, c.year);
    if (!number)
        return std::nullopt;
    c.number = *number;
    c.validUntil = QDateTime(now.date().addDays(3), now.time());

    const tmajitel& owner = session.CurrentOwner;
    const tpacient& patient = session.CurrentPatient;
    const auto ownerRow = session.db.selectFirst(
        Sql("SELECT titul, okres, chovatel FROM majitel WHERE id = :id").bind("id", owner.Id));
    if (!ownerRow)
        return std::nullopt;
    // An owner without a row is not a failure: the values read here are then empty, and the fields
    // from the session are still filled.
    const auto ownerValue = [&ownerRow](const char* column) {
        return *ownerRow ? (**ownerRow).value(QLatin1String(column)).toString().trimmed() : QString();
    };
    auto& t = c.texts;
    t["P1"] = fieldText(ownerValue("titul") + u' ' + owner.FirstName + u' ' + owner.Surname, 50);
    // Without a title the joined text starts with the separating space, which is removed here.
    t["P1"] = RemoveLeadingBlanks(t["P1"]);
    t["P2"] = RemoveLeadingBlanks(fieldText(owner.Street + u' ' + owner.HouseNo + QStringLiteral(", ") +
                                                owner.PostCode + QStringLiteral("  ") + owner.Town,
                                            50));
    t["P3"] = fieldText(ownerValue("okres"), 50);
    t["P7"] = fieldText(RemoveSpaces(owner.PostCode), 5);
    t["P6"] = fieldText(RemoveSpaces(owner.CompanyId), 8);
    // This exact text holds separators and a label but no number; without the test they would end
    // up in P8.
    t["P8"] =
        owner.Phones == QLatin1String(", , fax: ") ? QString() : fieldText(RemoveSpaces(owner.Phones), 9);

    // Of several herd rows the one with the lowest id is taken. Without a row, P4, P5, P14, P15
    // and P16 stay unset and read as empty texts.
    const auto herd = session.db.selectFirst(Sql("SELECT farma, staj, jmenoKU, psc, kodKU, okres, druh1 FROM "
                                                 "chovy WHERE pacient = :pacient ORDER BY id")
                                                 .bind("pacient", patient.Id));
    if (!herd)
        return std::nullopt;
    const bool isHerd = patient.Species == QLatin1String("chov");
    if (*herd) {
        const Row& h = **herd;
        const auto value = [&h](const char* column) { return h.value(QLatin1String(column)).toString(); };
        t["P4"] = fieldText(value("farma") + u' ' + value("staj"), 35);
        t["P5"] = fieldText(value("jmenoKU"), 35);
        t["P16"] = fieldText(RemoveSpaces(value("psc")), 5);
        t["P15"] = fieldText(RemoveSpaces(value("kodKU")), 6);
        t["P14"] = fieldText(value("okres"), 25);
    }
    // The breeder number from the owner's row comes first. Only for a herd with a herd record does
    // the patient's Rfid stand in for it.
    QString holding = ownerValue("chovatel");
    if (holding.isEmpty() && isHerd && *herd)
        holding = RemoveSpaces(patient.Rfid);
    t["P10"] = fieldText(holding, 8);

    c.purposes = 0;
    c.noClinicalSignsNo = false;
    c.withdrawalNo = true;
    c.notifiableDiseaseNo = true;
    c.chronic = false;
    t["P26"] = kBlankDate;
    t["P27"] = kBlankDate;
    t["P32"] = kBlankDate;
    c.destinationPrefix = QStringLiteral("CZ");
    c.issued = now;
    c.vetRegNo = VetRegNoText(session.CurrentUser.UserRegNo);
    if (isHerd) {
        t["P13"] = *herd ? fieldText((**herd).value(QStringLiteral("druh1")).toString(), 50) : QString();
        c.count = 0;
    } else {
        t["P13"] = fieldText(patient.Species + u' ' + patient.Breed, 50);
        c.count = 1;
        t["P17"] = fieldText(patient.Rfid, 20);
    }
    t["P39"] = placeOfIssue(session);
    return c;
}

// The outer optional stands for the database, the inner one for the row. A failure while reading
// the animal lines also gives the outer nullopt, so a certificate is not returned with its lines
// missing.
std::optional<std::optional<Certificate>> LoadCertificate(Session& session, int id) {
    const auto row = session.db.selectFirst(Sql("SELECT * FROM osvedceni WHERE id = :id").bind("id", id));
    if (!row)
        return std::nullopt;
    if (!*row)
        return std::optional<Certificate>();
    const Row& r = **row;
    Certificate c;
    c.id = id;
    c.year = r.value(QStringLiteral("rok")).toInt();
    c.number = r.value(QStringLiteral("cislo")).toInt();
    c.issued = r.value(QStringLiteral("datum")).toDateTime();
    c.validUntil = r.value(QStringLiteral("platnost")).toDateTime();
    for (const QString& column : CertificateTextColumns())
        c.texts[column] = r.value(column).toString();
    c.purposes = r.value(QStringLiteral("P9")).toInt();
    c.count = r.value(QStringLiteral("P12")).toInt();
    const int answers = r.value(QStringLiteral("P23")).toInt();
    c.noClinicalSignsNo = answers & AnswerNoClinicalSigns;
    c.withdrawalNo = answers & AnswerWithdrawal;
    c.notifiableDiseaseNo = answers & AnswerNotifiableDisease;
    const int illness = r.value(QStringLiteral("P29")).toInt();
    c.chronic = illness < 0;
    c.illnessDays = std::abs(illness);
    c.withdrawalDays = r.value(QStringLiteral("P31")).toInt();
    const QString destination = r.value(QStringLiteral("P21")).toString();
    // Takes apart what CertificateDestinationRegNo joined: CZ12345678 gives CZ and 12345678. This
    // works as long as the prefix has exactly two characters.
    c.destinationPrefix = destination.left(2);
    c.destinationNumber = destination.mid(2, 12);
    c.vetRegNo = VetRegNoText(r.value(QStringLiteral("P40")).toInt());

    const auto lines =
        session.db.select(Sql("SELECT A, B, C FROM osvzvirata WHERE OSV = :id ORDER BY id").bind("id", id));
    if (!lines)
        return std::nullopt;
    for (const Row& line : *lines)
        c.animals.append({line.value(0).toString(), line.value(1).toString(), line.value(2).toString()});
    return std::optional<Certificate>(c);
}

CertificateSaved SaveCertificate(Session& session, Certificate& certificate) {
    Database& db = session.db;
    QList<CertificateAnimalRow> animals;
    for (const CertificateAnimal& animal : certificate.animals)
        animals.append({animal.id, animal.sex, animal.note, QStringLiteral(""), QStringLiteral("")});
    // Writes the row inside the transaction of SaveCertificateRows. A new certificate is first
    // inserted with its key data; then the UPDATE that also serves existing ones fills in the
    // remaining columns.
    const auto writeRow = [&](CertificateSaved& outcome) -> std::optional<int> {
        int savedId = certificate.id;
        if (savedId == 0) {
            // Another workstation may have saved the proposed number since the form opened.
            Database::Expecting duplicate(db, SqlFailure::DuplicateKey);
            const auto id = db.insertReturningId(
                Sql("INSERT INTO osvedceni (rok, cislo, typ, datum, odjezd, platnost, majitel, pacient)"
                    " VALUES (:rok, :cislo, 2, :datum, :odjezd, :platnost, :majitel, :pacient) RETURNING id")
                    .bind("rok", certificate.year)
                    .bind("cislo", certificate.number)
                    .bind("datum", timestamp(certificate.issued))
                    .bind("odjezd", QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
                    .bind("platnost", timestamp(certificate.validUntil))
                    .bind("majitel", session.CurrentOwner.Id)
                    .bind("pacient", session.CurrentPatient.Id));
            if (!id) {
                // Any other failure leaves outcome at Failed, as SaveCertificateRows set it.
                if (db.lastFailure() == SqlFailure::DuplicateKey)
                    outcome = CertificateSaved::NumberTaken;
                return std::nullopt;
            }
            savedId = static_cast<int>(*id);
        }
        // The first loop adds pieces such as ", P1 = :P1" to the SET list and the later one binds
        // the same names, so each placeholder gets its value.
        QString text = QStringLiteral("UPDATE osvedceni SET datum = :datum, platnost = :platnost");
        for (const QString& column : CertificateTextColumns())
            text += QStringLiteral(", ") + column + QStringLiteral(" = :") + column;
        text += QStringLiteral(
            ", P9 = :P9, P12 = :P12, P21 = :P21, P22 = 0, P23 = :P23, P29 = :P29, P31 = :P31,"
            " P40 = :P40 WHERE id = :id");
        Sql update(text);
        update.bind("datum", timestamp(certificate.issued))
            .bind("platnost", timestamp(certificate.validUntil));
        for (const QString& column : CertificateTextColumns())
            update.bind(column, certificate.text(column));
        // vetRegNo goes back from its digits to a number: 0042 is stored as 42, and text that is
        // not a number as 0.
        update.bind("P9", certificate.purposes)
            .bind("P12", certificate.count)
            .bind("P21", CertificateDestinationRegNo(certificate))
            .bind("P23", CertificateAnswerBits(certificate))
            .bind("P29", CertificateIllnessValue(certificate))
            .bind("P31", certificate.withdrawalDays)
            .bind("P40", certificate.vetRegNo.trimmed().toInt())
            .bind("id", savedId);
        if (!UpdateCertificateRow(db, update, outcome))
            return std::nullopt;
        return savedId;
    };
    return SaveCertificateRows(db, certificate.id, writeRow, animals);
}

// writeRow must run its statements on db, because only then do they belong to the transaction
// opened here.
CertificateSaved SaveCertificateRows(
    Database& db, int& certificateId,
    const std::function<std::optional<int>(CertificateSaved& outcome)>& writeRow,
    const QList<CertificateAnimalRow>& animals) {
    CertificateSaved outcome = CertificateSaved::Failed;
    int savedId = 0;
    const bool done = db.transaction([&] {
        outcome = CertificateSaved::Failed;
        const auto id = writeRow(outcome);
        if (!id)
            return false;
        savedId = *id;
        // The old lines are removed and the given ones inserted in list order, which handles
        // added, changed and dropped animals alike. For a new certificate there is nothing to
        // remove.
        if (!db.execute(Sql("DELETE FROM osvzvirata WHERE OSV = :id").bind("id", savedId)))
            return false;
        for (const CertificateAnimalRow& animal : animals) {
            if (animal[0].trimmed().isEmpty())
                continue;
            if (!db.execute(
                    Sql("INSERT INTO osvzvirata (OSV, A, B, C, D, E) VALUES (:osv, :a, :b, :c, :d, :e)")
                        .bind("osv", savedId)
                        .bind("a", animal[0])
                        .bind("b", animal[1])
                        .bind("c", animal[2])
                        .bind("d", animal[3])
                        .bind("e", animal[4])))
                return false;
        }
        outcome = CertificateSaved::Saved;
        return true;
    });
    // The body can end with Saved and the transaction still fail, for example at the commit; that
    // must be reported as Failed.
    if (!done)
        return outcome == CertificateSaved::Saved ? CertificateSaved::Failed : outcome;
    // Set after the transaction succeeded, so a new certificate whose save failed keeps id 0 and
    // the next attempt inserts it again.
    certificateId = savedId;
    return CertificateSaved::Saved;
}

bool UpdateCertificateRow(Database& db, const Sql& update, CertificateSaved& outcome) {
    const auto updated = db.execute(update);
    if (!updated)
        return false;
    // The update ran but matched no row. Returning false makes writeRow give no id, which ends the
    // save before the animal lines are touched.
    if (*updated == 0) {
        outcome = CertificateSaved::Gone;
        return false;
    }
    return true;
}

}  // namespace karmo
