/*
 * Turns the session's current owner, patient, visit and case into documents, and lists the
 * templates they can be filled from. The prescription and the rabies-antibody request share one
 * path: database rows are read, a template is loaded, its <...> placeholders are replaced by text,
 * and the saved result goes to ShellOpen. A failed step returns false before the later ones run,
 * so nothing unsaved is opened. User forms are passed to FillDocumentTemplate, while the case
 * documentation is configured here and built by DocumentationRtf. The session has to hold the
 * intended current records before a document is requested.
 */
#include "casecard/case_documents.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "casecard/case_card_reads.h"
#include "casecard/case_documentation.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/date_dialog.h"
#include "core/output/document_template.h"
#include "core/output/output_files.h"
#include "core/output/shipped_templates.h"
#include "core/routines/routines.h"
#include "core/settings/option_toggles.h"

namespace karmo {

namespace {

// Sorting comes before the cut to `limit`, so the names kept are the first ones in name order. A
// missing folder gives an empty list.
QStringList templateFileNames(const QString& folder, const QString& pattern, int limit) {
    const QStringList files = QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
    QStringList names;
    for (const QString& file : files.mid(0, limit))
        names.append(file.left(file.size() - 4));
    return names;
}

// Day and month go without leading zeros, so 5 March 2024 becomes 5.3.2024. An invalid date gives
// an empty text, which blanks its placeholder.
QString documentShortDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("d.M.yyyy")) : QString();
}

// A number as the documents show it: without trailing zeros, with a decimal comma.
QString documentNumberText(const QVariant& value) {
    if (value.isNull())
        return {};
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 comes out as 0,3. QString::number
    // ignores the locale and writes a point, so there is one known character to replace.
    return QString::number(value.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The owner's name: the title before it when there is one, else no leading blanks.
QString documentOwnerName(const tmajitel& o) {
    if (!o.Title.isEmpty())
        return o.Title + QLatin1Char(' ') + o.FirstName + QLatin1Char(' ') + o.Surname;
    // An empty first name would leave the joining blank in front of the surname; the loop removes
    // it.
    QString name = o.FirstName + QLatin1Char(' ') + o.Surname;
    while (name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    return name;
}

QString prescriptionTemplateMissing(const QString& path) {
    return karmo::tr("Soubor šablony receptu %1 nenalezen!").arg(QDir::toNativeSeparators(path));
}

// The base name is the same for each filled document. ShellOpen gets the temp folder joined
// directly to that name, so tempFolder() has to end with a separator and be the folder that save
// writes to.
bool saveFilledTemplate(Session& session, const DocumentTemplate& document) {
    const QString fileName = QStringLiteral("sestava.") + document.outputExtension();
    if (!document.save(session, fileName))
        return false;
    return ShellOpen(session, session.paths.tempFolder() + fileName);
}

}  // namespace

QStringList UserFormNames(const Session& session) {
    return templateFileNames(session.paths.templatesFolder() + QStringLiteral("Forms/"),
                             QStringLiteral("*.") + GetTemplateExtension(session.paths), kUserFormButtons);
}

QStringList ValueTemplateNames(const Session& session) {
    const QString folder = session.paths.templatesFolder();
    // The case card asks at every opening; the folder is listed again only when a template was
    // saved, removed or renamed in it since (its own time of change moves then).
    struct Listing {
        QDateTime changed;
        QStringList names;
    };
    // Static, so the listings outlive the call and are shared by all sessions, one entry per
    // folder path. There is no lock, so calls must come from one thread.
    static QHash<QString, Listing> listings;
    const QDateTime changed = QFileInfo(folder).lastModified();
    // An invalid time, as for a folder that does not exist, is no hit, so such a folder is looked
    // at again on the next call.
    if (const auto known = listings.constFind(folder);
        known != listings.cend() && changed.isValid() && known->changed == changed)
        return known->names;
    QStringList names = templateFileNames(folder, QStringLiteral("*.xls"), kValueTemplateItems);
    // A home folder without any value template gets the one the program ships, so that the
    // measured values can be kept from the first day.
    if (names.isEmpty() && ProvideShippedTemplate(folder, folder + QLatin1String(kShippedValueTemplate)))
        names = templateFileNames(folder, QStringLiteral("*.xls"), kValueTemplateItems);
    // A change within the file system's tick of the listing would leave the time as it is: a
    // folder changed just now is listed again next time.
    const QDateTime listed = QFileInfo(folder).lastModified();
    // `listed` is read after the listing because a shipped template copied above changes the
    // folder too. A folder changed 1500 ms ago is not stored and its older entry is dropped; at
    // 2500 ms it is stored. A change slipping in between the listing and this reading makes the
    // time recent, so that outdated list is not kept either.
    if (listed.isValid() && listed.msecsTo(QDateTime::currentDateTime()) > 2000)
        listings.insert(folder, {listed, names});
    else
        listings.remove(folder);
    return names;
}

bool FillUserForm(Session& session, const QString& name, QWidget* parent) {
    const QString path = session.paths.templatesFolder() + QStringLiteral("Forms/") + name +
                         QLatin1Char('.') + GetTemplateExtension(session.paths);
    // Stays empty for a form that asks no date and is passed on that way.
    std::optional<QDate> dateN;
    if (path.contains(QLatin1String("Hospitalizace"))) {
        // One reading of the clock serves the proposed date, the time and the fallback after
        // Storno, so they agree even when midnight passes while the dialog is open.
        const QDateTime now = session.clock.now();
        // Declared before the dialog that takes it: locals are destroyed in reverse order, so the
        // calendar outlives the dialog.
        TfKalendar calendar(session, parent);
        TfDatum dialog(session, calendar, parent);
        dialog.setWindowTitle(karmo::tr("Datum"));
        dialog.setDatum(now.toString(QStringLiteral("dd.MM.yyyy")));
        dialog.setCas(now.toString(QStringLiteral("HH:mm")));
        // Left with Storno, the form still goes out dated today.
        dateN = dialog.run() ? QDate::fromString(dialog.datum(), QStringLiteral("dd.MM.yyyy")) : now.date();
    }
    return FillDocumentTemplate(session, path, {}, dateN);
}

// ---- Prescription -------------------------------------------------------------------------------

QString PrescriptionQuantity(double quantity) {
    // Indexed by the quantity minus one, so the order is fixed and the upper bound of 12 below
    // must match the number of entries.
    static const char* const numerals[] = {"I (unam)",    "II (duas)", "III (tres)",   "IV (quattuor)",
                                           "V (quinque)", "VI (sex)",  "VII (septem)", "VIII (octo)",
                                           "IX (nonem)",  "X (decem)", "XI (undecim)", "XII (duodecim)"};
    const QString prefix = QStringLiteral("Exp.orig.No ");
    // A quantity is whole when cutting off its fraction changes nothing: 2 gives "II (duas)", 2.5
    // gives "2,5". Whole numbers outside the table go out as digits too, 0 as "0" and 13 as "13".
    const bool whole = quantity == double(qint64(quantity));
    if (whole && quantity >= 1 && quantity <= 12)
        return prefix + QString::fromUtf8(numerals[int(quantity) - 1]);
    return prefix + documentNumberText(quantity);
}

void FillPrescriptionSlots(DocumentTemplate& form, const Session& session,
                           const QList<PrescriptionLine>& lines, const QDate& today) {
    // Owner, patient and registration number are the same in each slot, so their texts are built
    // once before the loop.
    const tmajitel& o = session.CurrentOwner;
    const tpacient& p = session.CurrentPatient;
    const QString owner = documentOwnerName(o) + QStringLiteral(", ") + o.Street + QLatin1Char(' ') +
                          o.HouseNo + QStringLiteral(", ") + o.Town;
    const QString patient = p.Species + QStringLiteral(", ") + p.Breed + QStringLiteral(", ") + p.Sex +
                            QStringLiteral(", ") + p.Name;
    // Padded with zeros to at least four digits: 57 becomes 0057, and 12345 stays as it is.
    const QString regNo = QStringLiteral("%1").arg(session.CurrentUser.UserRegNo, 4, 10, QLatin1Char('0'));
    // `kinds` and `values` run in parallel: entry k of one belongs to entry k of the other. A kind
    // added here needs its value at the same position below, or the kinds after it get the wrong
    // texts.
    const QStringList kinds = {QStringLiteral("majitel"), QStringLiteral("pacient"),  QStringLiteral("lek"),
                               QStringLiteral("pocet"),   QStringLiteral("davka"),    QStringLiteral("datum"),
                               QStringLiteral("doktor"),  QStringLiteral("regcislo"), QStringLiteral("hash")};
    for (int n = 1; n <= lines.size(); ++n) {
        const PrescriptionLine& line = lines[n - 1];
        const QStringList values = {owner,
                                    patient,
                                    line.name,
                                    PrescriptionQuantity(line.quantity),
                                    QStringLiteral("D.S.  ") + line.dosage,
                                    documentShortDate(today),
                                    session.CurrentUser.UserName,
                                    regNo,
                                    QStringLiteral("#")};
        // Kind and slot number together form the placeholder, such as <lek2> for the drug name of
        // the second line. The closing bracket keeps <lek1> from matching inside <lek10>.
        for (int k = 0; k < kinds.size(); ++k)
            form.replace(QStringLiteral("<%1%2>").arg(kinds[k]).arg(n), values[k]);
    }
    // Has to follow the filling loop: run first, it would empty the slots before a line could
    // reach them.
    for (int n = 1; n <= 10; ++n)
        for (const QString& kind : kinds)
            form.replace(QStringLiteral("<%1%2>").arg(kind).arg(n), {});
}

bool PrintPrescription(Session& session) {
    const auto rows =
        session.db.select(Sql(casecard::kPrescribedDrugsSql).bind("visit", session.CurrentVisitId));
    if (!rows)
        return false;
    // A visit without prescribed drugs stops before the template is loaded, so no blank form is
    // produced.
    if (rows->isEmpty()) {
        session.ui.message(Severity::Information, karmo::tr("Neni zapsán žádný lék na recept."));
        return false;
    }
    const QString extension = GetTemplateExtension(session.paths);
    const QString path = session.paths.templatesFolder() + QStringLiteral("Recept.") + extension;
    auto form = DocumentTemplate::load(path, session.paths.templatesFolder(), extension);
    if (!form) {
        session.ui.message(Severity::Information, prescriptionTemplateMissing(path));
        return false;
    }
    // The row order decides the slots: the first row goes to slot 1. A null amount becomes 0 and
    // is printed as such.
    QList<PrescriptionLine> lines;
    for (const Row& row : *rows)
        lines.append({row.value("nazev").toString(), row.value("pocet").toDouble(),
                      row.value("davkovani").toString()});
    FillPrescriptionSlots(*form, session, lines, session.clock.now().date());
    return saveFilledTemplate(session, *form);
}

// ---- Rabies-antibody request --------------------------------------------------------------------

void FillRabiesAntibodyValues(DocumentTemplate& form, const Session& session,
                              const VaccinationChoice& vaccination, const QString& samplingDate,
                              const QDate& chipped) {
    const tuser& u = session.CurrentUser;
    const tmajitel& o = session.CurrentOwner;
    const tpacient& p = session.CurrentPatient;
    // Case and surrounding blanks do not matter, so " pes " counts as a dog. An empty species or
    // another word fails both tests and ticks <x2>; exactly one of the three boxes gets its X.
    const QString species = p.Species.trimmed().toUpper();
    const bool dog = species == QLatin1String("PES");
    const bool cat = UpperCaseCzech(p.Species.trimmed()) == QStringLiteral("KOČKA");
    // An empty text is replaced like any other, so a detail that is not known leaves a blank on
    // the form rather than its placeholder. <odber> and <datum> both receive the sampling date.
    const QList<QPair<QString, QString>> values = {
        {QStringLiteral("<user0>"), u.PracticeName},
        {QStringLiteral("<user1>"), u.PracticeStreet},
        {QStringLiteral("<user2>"), u.PracticeStreet2},
        {QStringLiteral("<user3>"), u.PracticeTown},
        {QStringLiteral("<user4>"), {}},
        {QStringLiteral("<doktor>"), u.UserName},
        {QStringLiteral("<majitel1>"), documentOwnerName(o)},
        {QStringLiteral("<majitel2>"), o.Street + QLatin1Char(' ') + o.HouseNo},
        {QStringLiteral("<majitel3>"),
         o.PostCode.isEmpty() ? o.Town : o.PostCode + QStringLiteral("  ") + o.Town},
        {QStringLiteral("<mprijmeni>"), o.Surname},
        {QStringLiteral("<mjmeno>"), o.FirstName},
        {QStringLiteral("<mtitul>"), o.Title},
        {QStringLiteral("<mulice>"), o.Street},
        {QStringLiteral("<mcp>"), o.HouseNo},
        {QStringLiteral("<mpsc>"), o.PostCode},
        {QStringLiteral("<mobec>"), o.Town},
        {QStringLiteral("<mico>"), o.CompanyId},
        {QStringLiteral("<mdic>"), o.VatId},
        {QStringLiteral("<mtel>"), o.Phones},
        {QStringLiteral("<memail>"), o.Email},
        {QStringLiteral("<x0>"), dog ? QStringLiteral("X") : QString()},
        {QStringLiteral("<x1>"), cat ? QStringLiteral("X") : QString()},
        {QStringLiteral("<x2>"), !dog && !cat ? QStringLiteral("X") : QString()},
        {QStringLiteral("<pid>"), QString::number(p.Id)},
        {QStringLiteral("<pdruh>"), p.Species},
        {QStringLiteral("<prasa>"), p.Breed},
        {QStringLiteral("<pjmeno>"), p.Name},
        {QStringLiteral("<pdatnar>"), p.BirthDate},
        {QStringLiteral("<psex>"), p.Sex},
        {QStringLiteral("<pbarva>"), p.Colour},
        {QStringLiteral("<ptetovani>"), p.Tattoo},
        {QStringLiteral("<pRFID>"), p.Rfid},
        {QStringLiteral("<plysetka>"), p.RabiesTag},
        {QStringLiteral("<ppas>"), p.Passport},
        {QStringLiteral("<pcipovan>"), documentShortDate(chipped)},
        {QStringLiteral("<vakcina>"), vaccination.vaccine},
        {QStringLiteral("<vakcinovano>"), vaccination.given},
        {QStringLiteral("<sarze>"), vaccination.batch},
        {QStringLiteral("<expirace>"), vaccination.expiry},
        {QStringLiteral("<odber>"), samplingDate},
        {QStringLiteral("<datum>"), samplingDate},
    };
    for (const auto& [placeholder, value] : values)
        form.replace(placeholder, value);
}

bool PrintRabiesAntibodyRequest(Session& session) {
    const QString extension = GetTemplateExtension(session.paths);
    const QString path = session.paths.templatesFolder() + QStringLiteral("Antirabisin.") + extension;
    // Loaded before the question is asked, so a missing template is reported without making the
    // user choose a vaccine first.
    auto form = DocumentTemplate::load(path, session.paths.templatesFolder(), extension);
    if (!form) {
        session.ui.message(Severity::Information,
                           karmo::tr("Soubor šablony %1 nenalezen!").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    const auto drugs =
        session.db.select(Sql(casecard::kPatientDrugsSql).bind("patient", session.CurrentPatient.Id));
    if (!drugs)
        return false;
    QStringList items;
    for (const Row& row : *drugs) {
        // Each item packs name|*date||batch and expiry into one text that is taken apart again
        // below, so both places must change together. Padding the batch to 30 characters puts the
        // expiry at a fixed distance from the bars. The expiry is not read but calculated as
        // twelve months after the date given: 5.3.2024 gives 5.3.2025, and 29.2.2024 gives
        // 28.2.2025.
        const QDate given = row.value("datum").toDateTime().date();
        items.append(row.value("nazev").toString() + QStringLiteral("|*") + documentShortDate(given) +
                     QStringLiteral("||") + PadRight(row.value("sarze").toString(), 30, QLatin1Char(' ')) +
                     documentShortDate(given.isValid() ? given.addMonths(12) : QDate()));
    }
    // Stays empty when no drug is chosen; the request is then still filled and opened, with these
    // fields blank.
    VaccinationChoice vaccination;
    if (const auto choice =
            AskChoice(session, karmo::tr("Seznam aplikovaných léků"), karmo::tr("Vyberte vakcínu"), items)) {
        const QString chosen = choice->text;
        // For a seven-letter name given on 5.3.2024, star is 7 and bars is 17: the date is the 8
        // characters from 9, the batch the 30 from 19, padding included, and the expiry starts at
        // 49. Ten characters hold the longest date, such as 31.12.2025. The bars are searched from
        // the star on, so "||" within the name does not mislead. A text without "|*" becomes the
        // vaccine name whole.
        const qsizetype star = chosen.indexOf(QLatin1String("|*"));
        const qsizetype bars = chosen.indexOf(QLatin1String("||"), star < 0 ? 0 : star);
        vaccination.vaccine = star < 0 ? chosen : chosen.left(star);
        if (star >= 0 && bars >= 0) {
            vaccination.given = chosen.mid(star + 2, bars - star - 2);
            vaccination.batch = chosen.mid(bars + 2, 30);
            vaccination.expiry = chosen.mid(bars + 32, 10);
        }
    }
    // Bit 0 is the one StoreRequestDating writes. When set, the visit's date text is used as it
    // stands; when clear, today is written with leading zeros, unlike the dates made by
    // documentShortDate.
    const QString sampling = session.Settings.configBit(0)
                                 ? session.CurrentVisitDate
                                 : session.clock.now().date().toString(QStringLiteral("dd.MM.yyyy"));
    // The result has two levels: the outer value is missing when the statement failed, which ends
    // the method, the inner one when no row was found. No row or a null date leads to an invalid
    // QDate and so to an empty <pcipovan>.
    const auto chipped = session.db.selectFirst(
        Sql("SELECT cipovan FROM pacient WHERE id = :id").bind("id", session.CurrentPatient.Id));
    if (!chipped)
        return false;
    const QDate chippedOn = chipped->has_value() ? (*chipped)->value(0).toDateTime().date() : QDate();
    FillRabiesAntibodyValues(*form, session, vaccination, sampling, chippedOn);
    return saveFilledTemplate(session, *form);
}

// ---- Case documentation -------------------------------------------------------------------------

std::optional<QByteArray> CaseCardDocumentationRtf(Session& session, int caseId, const QString& caseName,
                                                   const QString& caseIdent) {
    // Options not set here keep the defaults of DocumentationRtfForm, such as the next visit shown
    // and laboratory results left out. Patient and owner come from the session but the case from
    // the arguments, so the case must belong to the current patient.
    DocumentationRtfForm form;
    form.title = karmo::tr("Lékařská dokumentace k případu:  ") + caseName + QLatin1Char(' ') + caseIdent;
    // Half points, so the title is 10 pt high instead of the default 12 pt.
    form.titleSize = 20;
    form.patient = session.CurrentPatient;
    form.owner = session.CurrentOwner;
    // Without this, `caseId` would not limit the visits, and all cases would appear under a title
    // that names one.
    form.ofPatient = false;
    form.caseId = caseId;
    form.tabAfterOwnerLabel = false;
    form.spacedTagLabel = true;
    form.outcomeAfterBlank = false;
    form.emptyLineAfterVisit = true;
    return DocumentationRtf(session, form);
}

bool ExportCaseCardDocumentation(Session& session) {
    const auto rtf = CaseCardDocumentationRtf(session, session.CurrentCase.Id, session.CurrentCase.Name,
                                              session.CurrentCase.Ident);
    // The chain stops at the first failure: when the visits cannot be read no file is written, and
    // a file that was not written is not opened.
    return rtf && SaveDocumentationRtf(session, *rtf) && OpenSavedDocumentation(session);
}

bool WriteRecordTextFile(Session& session, const QString& record) {
    TextReportFile file(session);
    // CRLF is reduced to a line feed first, else the split lines would keep a carriage return at
    // their end. An empty record still yields one empty line.
    QString normal = record;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    file.addLines(normal.split(QLatin1Char('\n')));
    if (!file.save())
        return false;
    return ShellOpen(session, file.path());
}

// ---- Dating of new requests ---------------------------------------------------------------------

bool StoreRequestDating(Session& session, bool byVisit) {
    // PrintRabiesAntibodyRequest tests this bit when it picks the sampling date.
    return SetConfigBit(session, 0, byVisit);
}

}  // namespace karmo
