/*
 * Turns the owner and animal fields of a registration form into two kinds of output: a pair of
 * quoted, semicolon-separated files for a companion program, and a card filled from a document
 * template. Values start from the session's current owner and patient and the patient's database
 * row, pass through the form's field structs, and leave through RegisterWithRfidProgram or
 * PrintRfidCard. The record ids in the files come from the session and not from the form, so the
 * current owner and patient must stay the same while the fields are edited. Both files must be in
 * place before the program starts.
 */
#include "lab/rfid_registration.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/output/document_template.h"
#include "core/output/hand_off_value.h"
#include "core/routines/routines.h"
#include "core/routines/text_codec.h"

namespace karmo {

namespace {

// rfidStoredDate gives empty text for this day, the same as for a NULL column.
const QDate kRfidEmptyStoredDate(1899, 12, 30);

// A value of a data line, cut to its field of the form: the format has no escape, so a double
// quote becomes a single one, and the value is made single-line.
QString rfidValue(const QString& value, qsizetype length) {
    // rfidData relies on this replacement too: with no double quote left inside a value, two in a
    // row can only mean an empty value. One character replaces one, so the length limit is not
    // affected.
    QString v = value;
    v.replace(u'"', u'\'');
    return HandOffValue(v, length);
}

// The dates of the form are "dd.mm.yyyy".
constexpr qsizetype kRfidDateLength = 10;

// A date field's text; a field without a digit is the empty masked date.
QString rfidDate(const QString& text) {
    // One digit is enough to keep the text, so a half-typed date such as "12.  .    " is passed on
    // as it stands.
    for (const QChar c : text)
        if (c.isDigit())
            return text;
    // The exact mask is returned, not an empty string, because rfidData searches for this very
    // text.
    return QLatin1String(kRfidEmptyDate);
}

// The last name gets its semicolon as well, so the header line ends in one just as the data line
// does.
QString rfidHeader(const QStringList& names) {
    QString line;
    for (const QString& n : names)
        line += u'"' + n + QStringLiteral("\";");
    return line;
}

// Joins the values as rfidHeader does, then blanks the unset ones. The order of the two
// replacements shows in the result: the values A, empty text and the empty date first give
// "A";"";"  .  .    "; and end as "A";;""; with nothing between the semicolons for the text but a
// pair of quotes for the date. Swapped, the date would lose its quotes too.
QString rfidData(const QStringList& values) {
    QString line;
    for (const QString& v : values)
        line += u'"' + v + QStringLiteral("\";");
    line.replace(QStringLiteral("\"\""), QString());
    line.replace(QLatin1String(kRfidEmptyDate), QString());
    return line;
}

// Names and values are matched by position alone and their counts are not compared, so a column
// must be added or moved in both lists together.
QByteArray rfidFile(const QStringList& header, const QStringList& values) {
    return EncodeCp1250(rfidHeader(header) + QStringLiteral("\r\n") + rfidData(values) +
                        QStringLiteral("\r\n"));
}

// A column missing from the row counts as unset, which lets callers pass an empty Row.
QString rfidStoredDate(const Row& row, const char* column) {
    const int at = row.indexOf(QLatin1String(column));
    if (at < 0 || row.value(at).isNull())
        return {};
    const QDate date = row.value(at).toDate();
    if (!date.isValid() || date == kRfidEmptyStoredDate)
        return {};
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

// The station stays empty because the owner record supplies nothing for it here. The house number
// is joined to the street, so later steps have no separate field for it.
RfidOwnerFields RfidOwnerPreset(const tmajitel& o) {
    RfidOwnerFields f;
    f.title = o.Title;
    f.firstName = o.FirstName;
    f.surname = o.Surname;
    f.name = o.Surname + u' ' + o.FirstName;
    f.street = o.Street + u' ' + o.HouseNo;
    f.town = o.Town;
    f.postCode = o.PostCode;
    return f;
}

// The name may take 71 characters because the preset joins surname and first name with a space: 35
// + 1 + 35.
QByteArray RfidPartnerFile(int ownerId, const RfidOwnerFields& o) {
    return rfidFile({"ID_PARTNER", "TITUL", "JMENO", "PRIJMENI", "PARTNER_NAZEV", "CHOVNA_STANICE", "ULICE",
                     "OBEC", "PSC"},
                    {QString::number(ownerId), rfidValue(o.title, 10), rfidValue(o.firstName, 35),
                     rfidValue(o.surname, 35), rfidValue(o.name, 71), rfidValue(o.station, 40),
                     rfidValue(o.street, 35), rfidValue(o.town, 35), rfidValue(o.postCode, 6)});
}

// Dates pass through rfidValue first and rfidDate last, so a field without digits reaches rfidData
// as the exact mask. The tattoo date is a plain empty string instead and therefore leaves nothing
// between its semicolons, without quotes.
QByteArray RfidPatientFile(int patientId, int ownerId, const RfidAnimalFields& a) {
    const lab::RfidRegistrationRequest& c = a.card;
    return rfidFile({"ID_PACIENT", "ID_PARTNER", "PACIENT_NAZEV", "CISLO_PASU", "DATUM_PASU", "KOD_RID",
                     "DATUM_REGISTRACE", "UMISTENI_CIPU", "KOD_TETOVACI", "DATUM_TETOVANI", "DRUH", "RASA",
                     "POHLAVI", "DATUM_NAROZENI", "BARVA", "DULEZITE"},
                    {QString::number(patientId), QString::number(ownerId), rfidValue(c.name, 35),
                     rfidValue(c.passportNumber, 20), rfidDate(rfidValue(c.passportDate, kRfidDateLength)),
                     rfidValue(c.chip, 20), rfidDate(rfidValue(c.chipDate, kRfidDateLength)),
                     rfidValue(a.chipPosition, 20), rfidValue(c.tattoo, 20),
                     // The tattoo date goes on the card only; the program takes none.
                     QString(), rfidValue(c.species, 20), rfidValue(c.breed, 35), rfidValue(c.sex, 20),
                     rfidDate(rfidValue(c.birthDate, kRfidDateLength)), rfidValue(c.colour, 35),
                     rfidValue(c.warning, 20)});
}

QString RfidProgramFolder(const Paths& paths) {
    return paths.file(QStringLiteral("Sanotel"));
}

QString RfidProgramPath(const Paths& paths) {
    return paths.file(QStringLiteral("Sanotel/Sanotel.exe"));
}

RfidHandOff RegisterWithRfidProgram(Session& s, const RfidOwnerFields& owner,
                                    const RfidAnimalFields& animal) {
    const QDir folder(RfidProgramFolder(s.paths));
    // The folder has to exist already: QSaveFile does not create directories, so a missing one
    // ends in the error message below.
    const std::pair<QString, QByteArray> files[] = {
        {folder.filePath(QStringLiteral("PARTNER")), RfidPartnerFile(s.CurrentOwner.Id, owner)},
        {folder.filePath(QStringLiteral("PACIENT")),
         RfidPatientFile(s.CurrentPatient.Id, s.CurrentOwner.Id, animal)},
    };
    // Each file appears whole under its name, so the program never reads half of one.
    for (const auto& [path, bytes] : files) {
        QSaveFile out(path);
        // The commit is reached only after a complete write. On an earlier failure QSaveFile
        // discards its temporary file when it goes out of scope, and the previous file of that
        // name stays. The first failure also ends the loop before the program is started.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
            s.ui.message(
                Severity::Error,
                tr("Soubor %1 nelze zapsat: %2").arg(QDir::toNativeSeparators(path), out.errorString()));
            return RfidHandOff::FilesFailed;
        }
    }
    return StartProgram(s, RfidProgramPath(s.paths), {QStringLiteral("karmo")}) ? RfidHandOff::Started
                                                                                : RfidHandOff::StartFailed;
}

// Texts come from the patient record and only the three dates from the row. The warning is filled
// from the record's History.
lab::RfidRegistrationRequest RfidPrefill(const tpacient& p, const Row& row) {
    lab::RfidRegistrationRequest r;
    r.name = p.Name;
    r.species = p.Species;
    r.breed = p.Breed;
    r.sex = p.Sex;
    r.colour = p.Colour;
    r.passportNumber = p.Passport;
    r.chip = p.Rfid;
    r.tattoo = p.Tattoo;
    r.warning = p.History;
    r.birthDate = rfidStoredDate(row, "dt_nar");
    r.passportDate = rfidStoredDate(row, "vydan");
    r.chipDate = rfidStoredDate(row, "cipovan");
    return r;
}

std::optional<lab::RfidRegistrationRequest> RfidPrefillOfCurrentPatient(Session& s) {
    const auto row = s.db.selectFirst(
        Sql("SELECT dt_nar, vydan, cipovan FROM pacient WHERE id = :id").bind("id", s.CurrentPatient.Id));
    // Two levels are told apart: a failed query gives nullopt, while a query that finds no row
    // still gives a prefill, just with empty dates.
    if (!row)
        return std::nullopt;
    return RfidPrefill(s.CurrentPatient, row->value_or(Row()));
}

// The guard object has to live until the query has run, so it stands as a named local before it.
// The parentheses around the OR matter: without them, rows with katpozv = 2 of other patients
// would count.
QString LastRabiesVaccination(Session& s, int patientId) {
    // A failure gives an empty date on the card, without a message.
    Database::Expecting any(s.db, SqlFailure::Other);
    const auto row = s.db.selectFirst(
        Sql("SELECT MAX(datum) FROM ockovani WHERE pacient = :p AND (katpozv = 0 OR katpozv = 2)")
            .bind("p", patientId));
    // MAX over no rows still returns one row holding NULL, so a patient without such a vaccination
    // is caught by the last test.
    if (!row || !row->has_value() || (*row)->value(0).isNull())
        return {};
    return (*row)->value(0).toDate().toString(QStringLiteral("dd.MM.yyyy"));
}

bool PrintRfidCard(Session& s, RfidCard card, const RfidOwnerFields& o, const RfidAnimalFields& a) {
    const QString extension = GetTemplateExtension(s.paths);
    // The file name is appended directly, so templatesFolder() has to end with a separator.
    const QString path =
        s.paths.templatesFolder() +
        (card == RfidCard::Kvl ? QStringLiteral("RegKarta.") : QStringLiteral("CzechPetNet.")) + extension;
    auto document = DocumentTemplate::load(path, s.paths.templatesFolder(), extension);
    if (!document) {
        s.ui.message(Severity::Information, tr("Soubor šablony nenalezen!"));
        return false;
    }
    const lab::RfidRegistrationRequest& p = a.card;
    const QString today = s.clock.today().toString(QStringLiteral("dd.MM.yyyy"));
    QList<QPair<QString, QString>> values;
    // These tags are filled for this card only; one of them placed in the RegKarta template would
    // stay there as text.
    if (card == RfidCard::CzechPetNet)
        values << QPair<QString, QString>{"<d_oznaceni>", p.chipDate}
               << QPair<QString, QString>{"<d_tetovani>", a.tattooDate}
               << QPair<QString, QString>{"<d_vydani>", p.passportDate}
               << QPair<QString, QString>{"<chipmisto>", a.chipPosition};
    values << QPair<QString, QString>{"<pRFID>", p.chip} << QPair<QString, QString>{"<ptetovani>", p.tattoo}
           << QPair<QString, QString>{"<ppas>", p.passportNumber}
           << QPair<QString, QString>{"<pdruh>", p.species} << QPair<QString, QString>{"<pjmeno>", p.name}
           << QPair<QString, QString>{"<prasa>", p.breed} << QPair<QString, QString>{"<psex>", p.sex}
           << QPair<QString, QString>{"<pdatnar>", p.birthDate}
           << QPair<QString, QString>{"<pbarva>", p.colour} << QPair<QString, QString>{"<pzvlzn>", p.warning};
    if (card == RfidCard::Kvl)
        values << QPair<QString, QString>{"<freetext>", LastRabiesVaccination(s, s.CurrentPatient.Id)};
    // The tag <mcp> is cleared because the street already carries the house number. The phone is
    // taken from the session's owner, since the form has no field for it.
    values << QPair<QString, QString>{"<mjmeno>", o.firstName}
           << QPair<QString, QString>{"<mprijmeni>", o.surname}
           << QPair<QString, QString>{"<mtitul>", o.title} << QPair<QString, QString>{"<mobec>", o.town}
           << QPair<QString, QString>{"<mpsc>", o.postCode} << QPair<QString, QString>{"<mulice>", o.street}
           << QPair<QString, QString>{"<mcp>", QString()}
           << QPair<QString, QString>{"<mtel>", s.CurrentOwner.Phones};
    if (card == RfidCard::CzechPetNet)
        values << QPair<QString, QString>{"<memail>", QString()};
    values << QPair<QString, QString>{"<mstanice>", o.station};
    if (card == RfidCard::CzechPetNet)
        values << QPair<QString, QString>{"<doktor>", s.CurrentUser.UserName}
               << QPair<QString, QString>{"<regcislo>", QString::number(s.CurrentUser.UserRegNo)}
               << QPair<QString, QString>{"<firma>", s.CurrentUser.PracticeName}
               << QPair<QString, QString>{"<uadresa>", s.CurrentUser.PracticeStreet}
               << QPair<QString, QString>{"<uadresa1>", s.CurrentUser.PracticeStreet2}
               << QPair<QString, QString>{"<utel>", s.CurrentUser.PracticePhone};
    values << QPair<QString, QString>{"<datum>", today};
    // Empty values are replaced as well, so an unfilled field leaves a blank on the card and not
    // its tag.
    for (const auto& [placeholder, value] : values)
        document->replace(placeholder, value);
    // The name is fixed, so both cards share one output file and a new print takes the place of
    // the last.
    const QString fileName = QStringLiteral("sestava.") + extension;
    if (!document->save(s, fileName))
        return false;
    // The result also depends on opening the file: a card that was saved but could not be opened
    // gives false.
    return ShellOpen(s, s.paths.tempFolder() + fileName);
}

}  // namespace karmo
