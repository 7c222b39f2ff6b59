/*
 * Turns the visits of a patient or a case into a printed report and into an RTF document. Both
 * outputs take their visits from cdVisits and then query drugs and results visit by visit; the RTF
 * adds vaccinations. They also share the owner text and the outcome names. The report reads the
 * current selection of the session, while DocumentationRtf works from the form it is given. The
 * export builds the bytes, writes them to the temporary folder and opens the file, each step only
 * after the one before it succeeded.
 */
#include "casecard/case_documentation.h"

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/output/document_template.h"
#include "core/output/output_files.h"
#include "core/output/rtf_writer.h"

namespace karmo {

namespace {

// Saving and opening both build their path from this name, so they meet at the same file.
const QString kCdFileName = QStringLiteral("Dokumentace.rtf");

// One visit of the documentation.
struct CdVisit {
    int id = 0;
    QDateTime at;
    QString caseName;
    QString caseIdent;
    // A null weight reads as 0 here, which the printed report shows as 0.00; the RTF uses
    // weightValue and leaves the place blank.
    double weight = 0;
    QVariant weightValue;  // null when no weight was taken
    // -1 means no outcome, because 0 is a real one.
    int outcome = -1;
    QString record;
    QDateTime nextVisit;
    QString vet;
};

// The count stays a variant so that the RTF can leave a missing dose blank instead of writing 0.
// The unit is used by the printed report only.
struct CdDrug {
    QString name;
    QVariant count;
    QString unit;
};

struct CdResult {
    QString name;
    QString text;
};

// The outcome texts of a visit (navsteva.hodnoceni); the printed report knows the first seven,
// the exports nine or ten.
QString cdOutcome(int outcome, int known) {
    // The position in the array is the stored value, so entries must not be reordered or removed.
    // Value 3 gives "eutanasie"; value 8 gives "předáno" when nine are known and an empty text
    // when seven are. The macro only marks the texts for translation, the lookup happens at the
    // return.
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("karmo::CaseDocumentationReport", "vyléčeno"),
        QT_TRANSLATE_NOOP("karmo::CaseDocumentationReport", "nedoléčeno"),
        QT_TRANSLATE_NOOP("karmo::CaseDocumentationReport", "exitus"),
        QT_TRANSLATE_NOOP("karmo::CaseDocumentationReport", "eutanasie"),
        QT_TRANSLATE_NOOP("karmo::CaseDocumentationReport", "uspokojivě"),
        QT_TRANSLATE_NOOP("karmo::CaseDocumentationReport", "infaustní"),
        QT_TRANSLATE_NOOP("karmo::CaseDocumentationReport", "dubiózně"),
        QT_TRANSLATE_NOOP("karmo::CaseDocumentationReport", "hospitalizace"),
        QT_TRANSLATE_NOOP("karmo::CaseDocumentationReport", "předáno"),
        QT_TRANSLATE_NOOP("karmo::CaseDocumentationReport", "uzavřeno"),
    };
    // The smaller of the two limits applies, so a caller asking for more names than there are
    // cannot read past the array.
    if (outcome < 0 || outcome >= std::min(known, int(std::size(names))))
        return {};
    return QCoreApplication::translate("karmo::CaseDocumentationReport", names[outcome]);
}

// Translates a label that was marked elsewhere with QT_TRANSLATE_NOOP. The context here must be
// the same as in those marks, otherwise the lookup finds nothing and the Czech source text comes
// back.
QString cdTr(const char* text) {
    return QCoreApplication::translate("karmo::CaseDocumentationReport", text);
}

// A next visit counts when it lies after the day that stands for "none".
bool cdHasDate(const QDateTime& at) {
    // Only the days are compared, so any time of day on the "none" day still counts as none. A
    // null column gives an invalid value and fails the first test.
    return at.isValid() && at.date() > QDate(1899, 12, 30);
}

// The visits of the patient, or of the case when `caseId` is positive, oldest first; nullopt
// when the statement failed (reported). Visits whose attending user is gone are left out, as the
// join leaves them.
std::optional<QList<CdVisit>> cdVisits(Session& session, int patientId, int caseId) {
    const QString where =
        caseId > 0 ? QStringLiteral("navsteva.pripad = :id") : QStringLiteral("navsteva.pacient = :id");
    // Visits at the same moment follow each other by id. The + 0 does not change the order; in
    // Firebird it keeps an index on id out of the sort. Both conditions use the one placeholder
    // :id, so the test that picks the bound value must stay the same as the one that picks the
    // condition.
    const auto rows = session.db.select(
        Sql(QStringLiteral(
                "SELECT navsteva.id AS visit_id, navsteva.datum, pripady.nazev, pripady.ident, "
                "navsteva.vaha, navsteva.hodnoceni, navsteva.zaznam, navsteva.NextVisit, "
                "users.jmeno FROM navsteva, pripady, users WHERE navsteva.userID = users.id AND ") +
            where + QStringLiteral(" AND pripady.id = navsteva.pripad ORDER BY navsteva.datum, navsteva.id + 0"))
            .bind("id", caseId > 0 ? caseId : patientId));
    if (!rows)
        return std::nullopt;
    QList<CdVisit> visits;
    for (const Row& row : *rows) {
        CdVisit v;
        v.id = row.value(QStringLiteral("visit_id")).toInt();
        v.at = row.value(QStringLiteral("datum")).toDateTime();
        v.caseName = row.value(QStringLiteral("nazev")).toString();
        v.caseIdent = row.value(QStringLiteral("ident")).toString();
        v.weightValue = row.value(QStringLiteral("vaha"));
        v.weight = v.weightValue.toDouble();
        // The null test comes first because toInt() turns null into 0, and the visit would then
        // read "vyléčeno".
        v.outcome = row.value(QStringLiteral("hodnoceni")).isNull()
                        ? -1
                        : row.value(QStringLiteral("hodnoceni")).toInt();
        v.record = row.value(QStringLiteral("zaznam")).toString();
        v.nextVisit = row.value(QStringLiteral("NextVisit")).toDateTime();
        v.vet = row.value(QStringLiteral("jmeno")).toString();
        visits.append(v);
    }
    return visits;
}

// An empty list means a visit without drugs, nullopt a failed query. The report depends on that
// difference when it decides whether to ask for the results.
std::optional<QList<CdDrug>> cdDrugs(Session& session, int visitId) {
    const auto rows = session.db.select(
        Sql("SELECT nazev, pocet, jednotka FROM leky WHERE navsteva = :v ORDER BY cis").bind("v", visitId));
    if (!rows)
        return std::nullopt;
    QList<CdDrug> drugs;
    for (const Row& row : *rows)
        drugs.append({row.value(QStringLiteral("nazev")).toString(), row.value(QStringLiteral("pocet")),
                      row.value(QStringLiteral("jednotka")).toString()});
    return drugs;
}

// The text of a result may run over several lines, so callers write it as a block and not as one
// line.
std::optional<QList<CdResult>> cdResults(Session& session, int visitId) {
    const auto rows = session.db.select(
        Sql("SELECT nazev, text FROM vysledky WHERE navsteva = :v ORDER BY id").bind("v", visitId));
    if (!rows)
        return std::nullopt;
    QList<CdResult> results;
    for (const Row& row : *rows)
        results.append(
            {row.value(QStringLiteral("nazev")).toString(), row.value(QStringLiteral("text")).toString()});
    return results;
}

// Used by the RTF only; the printed report has no vaccination section.
std::optional<QStringList> cdVaccinations(Session& session, int visitId) {
    const auto rows = session.db.select(
        Sql("SELECT popis FROM ockovani WHERE navsteva = :v ORDER BY id").bind("v", visitId));
    if (!rows)
        return std::nullopt;
    QStringList vaccinations;
    for (const Row& row : *rows)
        vaccinations.append(row.value(QStringLiteral("popis")).toString());
    return vaccinations;
}

// Up to 15 significant digits without trailing zeros: 2.50 becomes "2.5" and 0.1 stays "0.1". Very
// large or very small values switch to the exponent form, 0.00001 to "1e-05".
QString cdNumber(double value) {
    return QString::number(value, 'g', 15);
}

// A number as the documentation writes it: without trailing zeros, with a decimal comma; nothing
// for a missing value.
QString cdCommaNumber(const QVariant& value) {
    // Null gives an empty text but a real zero gives "0"; 2.5 becomes "2,5".
    if (value.isNull())
        return {};
    return cdNumber(value.toDouble()).replace(u'.', u',');
}

}  // namespace

// For the species "chov" the record stands for a herd: the breed is printed as the farm and the
// name as the stable. Otherwise empty parts are dropped before joining, so species pes, no breed,
// name Rek and sex samec give "pes, Rek, samec" without a doubled comma.
QString DocumentationPatientText(const tpacient& p) {
    if (p.Species == QStringLiteral("chov"))
        return CaseDocumentationReport::tr("Farma: ") + p.Breed + CaseDocumentationReport::tr("  Stáj: ") +
               p.Name;
    QStringList parts;
    for (const QString& part : {p.Species, p.Breed, p.Name, p.Sex}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(QStringLiteral(", "));
}

// A herd has no such details and gets an empty text. Birth date and sex are written even when
// empty, the other four only when filled, and each entry ends with the gap, so the text ends with
// blanks too.
QString DocumentationPatientDetails(const tpacient& p) {
    if (p.Species == QStringLiteral("chov"))
        return {};
    const QString gap = QStringLiteral("    ");
    QString text = CaseDocumentationReport::tr("Dat. nar: ") + p.BirthDate + gap +
                   CaseDocumentationReport::tr("pohlaví: ") + p.Sex + gap;
    // The labels are kept as untranslated marked texts and go through cdTr when used. The order of
    // this list is the order of printing.
    const QList<QPair<const char*, QString>> optional = {
        {QT_TRANSLATE_NOOP("karmo::CaseDocumentationReport", "RFID: "), p.Rfid},
        {QT_TRANSLATE_NOOP("karmo::CaseDocumentationReport", "barva: "), p.Colour},
        {QT_TRANSLATE_NOOP("karmo::CaseDocumentationReport", "tet.číslo: "), p.Tattoo},
        {QT_TRANSLATE_NOOP("karmo::CaseDocumentationReport", "lysetka: "), p.RabiesTag},
    };
    for (const auto& [label, value] : optional) {
        if (!value.isEmpty())
            text += cdTr(label) + value + gap;
    }
    return text;
}

// Serves the report and the RTF alike, so a change shows in both. Name, street and town are
// written even when empty; title, post code, company numbers and phones bring their own separators
// and vanish with them. With a post code the town follows after two blanks, without one it comes
// directly after the comma.
QString DocumentationOwnerText(const tmajitel& o) {
    QString text;
    if (!o.Title.isEmpty())
        text += o.Title + u' ';
    text += o.FirstName + u' ' + o.Surname + QStringLiteral(", ") + o.Street + u' ' + o.HouseNo;
    if (!o.PostCode.isEmpty())
        text += QStringLiteral(", ") + o.PostCode + QStringLiteral("  ") + o.Town;
    else
        text += QStringLiteral(", ") + o.Town;
    if (!o.CompanyId.isEmpty())
        text += CaseDocumentationReport::tr(", IČ:") + o.CompanyId;
    if (!o.VatId.isEmpty())
        text += CaseDocumentationReport::tr(", DIČ:") + o.VatId;
    if (!o.Phones.isEmpty())
        text += CaseDocumentationReport::tr(", tel:") + o.Phones;
    return text;
}

// Nothing of the selection is read here; build() takes the patient, case and owner from the
// session when it runs.
CaseDocumentationReport::CaseDocumentationReport(Session& session, bool ofPatient)
    : session_(session), ofPatient_(ofPatient) {}

// Lays out the title, then three bands for each visit (the visit itself, its results, its closing
// line), then the page footer. When the visits cannot be read, the document still comes out with
// its head and footer but no visit.
ReportDocument CaseDocumentationReport::build(const ReportProgress& progress) {
    Report report;
    // The last field of a row takes what is left of this width. At a width of 190 the outcome,
    // which starts at 166, gets 24.
    const double width = report.contentWidth();
    const ReportFont normal{.size = 10};
    const ReportFont bold{.size = 10, .bold = true};
    const ReportFont small{.size = 8};
    const ReportFont smallBold{.size = 8, .bold = true};
    const ReportFont smallItalic{.size = 8, .italic = true};
    const tpacient& patient = session_.CurrentPatient;

    QString caption = tr("Lékařská dokumentace");
    if (!ofPatient_ && !session_.CurrentCase.Ident.isEmpty())
        caption = tr("Lékařská dokumentace k případu ") + session_.CurrentCase.Ident;
    const bool herd = patient.Species == QStringLiteral("chov");
    // The difference of 5 is the details line that a herd does not have. The owner line starts at
    // 15 for a herd and at 20 otherwise, and ends 4 above the bottom of the band in both cases.
    ReportBand title(ReportBandKind::Title, herd ? 24 : 29, QStringLiteral("title"));
    title.addText({0, 0, width, 7}, caption, {.size = 12, .bold = true}, Qt::AlignHCenter).name =
        QStringLiteral("caption");
    title.addText({0, 9, 18, 5}, tr("Pacient:"), normal);
    title.addText({18, 9, width - 78, 5}, DocumentationPatientText(patient), normal).name =
        QStringLiteral("patient");
    title.addText({width - 60, 9, 60, 5}, patient.History, bold, Qt::AlignRight).name =
        QStringLiteral("warning");
    // Follows the height chosen for the band above: when the details are printed, everything below
    // them moves down by 5.
    double y = 15;
    if (!herd) {
        title.addText({18, y, width - 18, 5}, DocumentationPatientDetails(patient), small).name =
            QStringLiteral("details");
        y += 5;
    }
    title.addText({0, y, 18, 5}, tr("Majitel:"), normal);
    title.addText({18, y, width - 18, 5}, DocumentationOwnerText(session_.CurrentOwner), normal).name =
        QStringLiteral("owner");
    report.addTitle(title);

    const auto visits = cdVisits(
        session_, patient.Id, ofPatient_ ? 0 : (session_.CurrentCase.Id > 0 ? session_.CurrentCase.Id : -1));
    const int total = visits ? int(visits->size()) : 0;
    for (const CdVisit& v : visits ? *visits : QList<CdVisit>{}) {
        ReportBand detail(ReportBandKind::Detail, 14, QStringLiteral("visit"));
        detail.addText({0, 0.5, 30, 4}, v.at.toString(QStringLiteral("dd.MM.yyyy  hh:mm")), smallBold);
        detail.addText({32, 0.5, 20, 4}, tr("Dg. případu:"), small);
        detail.addText({52, 0.5, 70, 4}, v.caseName, smallBold);
        detail.addText({124, 0.5, 10, 4}, tr("váha:"), small);
        detail.addText({134, 0.5, 14, 4}, QString::number(v.weight, 'f', 2), small, Qt::AlignRight);
        detail.addText({148, 0.5, 17, 4}, tr("hodnocení:"), small);
        detail.addText({166, 0.5, width - 166, 4}, cdOutcome(v.outcome, 7), smallBold).name =
            QStringLiteral("outcome");
        detail.addText({0, 5, 30, 4}, tr("lék. záznam:"), smallItalic);
        detail.addText({100, 5, 30, 4}, tr("použitá léčiva:"), smallItalic);
        detail.addText({150, 5, 18, 4}, tr("Identifikace:"), small);
        detail.addText({168, 5, width - 168, 4}, v.caseIdent, smallBold);
        // The record takes the left 98 and the drugs start at 100, so both columns can grow
        // downwards without touching.
        detail.addStretchText({0, 9.5, 98, 4}, v.record, small).name = QStringLiteral("record");
        QString drugText;
        const auto drugs = cdDrugs(session_, v.id);
        // The dose has a decimal point here, not the comma of the RTF: a count of 2.5 with the
        // unit ml gives " dávka=2.5xml". A missing count prints as 0.
        for (const CdDrug& d : drugs ? *drugs : QList<CdDrug>{})
            drugText += d.name + tr(" dávka=") + cdNumber(d.count.toDouble()) + u'x' + d.unit +
                        QStringLiteral("\r\n");
        // Trimming drops the line break after the last drug, which would otherwise stretch the
        // field by an empty line.
        detail.addStretchText({100, 9.5, width - 100, 4}, drugText.trimmed(), small).name =
            QStringLiteral("drugs");
        report.addBand(detail);

        // A failing drug query leaves the visit's results out.
        QString resultText;
        if (drugs) {
            const auto results = cdResults(session_, v.id);
            if (results && !results->isEmpty()) {
                resultText = tr("Výsledky vyšetření:") + QStringLiteral("\r\n");
                for (const CdResult& r : *results)
                    resultText += r.name + QStringLiteral("\r\n") + r.text + QStringLiteral("\r\n");
            }
        }
        // Added for every visit, with an empty text when there are no results.
        ReportBand results(ReportBandKind::Child, 5, QStringLiteral("results"));
        results.addStretchText({0, 0.5, width, 4}, resultText.trimmed(), small).name =
            QStringLiteral("results");
        report.addBand(results);

        ReportBand closing(ReportBandKind::Child, 6, QStringLiteral("closing"));
        closing.addText({0, 0.5, 25, 4}, tr("Příští návštěva:"), small);
        closing
            .addText({25, 0.5, 25, 4},
                     cdHasDate(v.nextVisit) ? v.nextVisit.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                     small)
            .name = QStringLiteral("nextVisit");
        closing.addText({60, 0.5, 28, 4}, tr("Ošetřující lékař:"), small);
        closing.addText({88, 0.5, width - 88, 4}, v.vet, small).name = QStringLiteral("vet");
        closing.addLine({0, 5.5}, {width, 5.5});
        report.addBand(closing);
        // Called once after each visit, always with the total and not with a position, so a
        // callback that shows progress has to count its calls.
        if (progress)
            progress(total);
    }

    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    footer.addText({0, 1.5, 60, 4},
                   tr("Vytištěno: ") + session_.clock.now().toString(QStringLiteral("dd.MM.yyyy hh:mm")),
                   {.size = 7});
    footer.addText({60, 1.5, width - 100, 4}, session_.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    // The %1 is joined outside the translated text, so a translation cannot lose it.
    footer.addPageNumber({width - 40, 1.5, 40, 4}, tr("Strana: ") + QStringLiteral("%1"), {.size = 7},
                         Qt::AlignRight);
    // Has to be set before layout(), whose result is the finished document.
    report.setPageFooter(footer);
    return report.layout();
}

// Returns nullopt only when the visits themselves cannot be read. A failing query for the drugs,
// vaccinations or results of a visit costs only that section.
std::optional<QByteArray> DocumentationRtf(Session& session, const DocumentationRtfForm& form) {
    // A case form without a case id gets an empty list and not a query, because cdVisits would
    // take a non-positive id as a request for all visits of the patient.
    const auto visits = form.ofPatient    ? cdVisits(session, form.patient.Id, 0)
                        : form.caseId > 0 ? cdVisits(session, form.patient.Id, form.caseId)
                                          : std::optional<QList<CdVisit>>(QList<CdVisit>());
    if (!visits)
        return std::nullopt;
    const tpacient& p = form.patient;
    const QString gap = QStringLiteral("   ");
    RtfWriter rtf(form.titleSize);
    rtf.line(form.title, true);
    // The title is written in the size given to the writer at its start; a size change is needed
    // only when the text differs from it.
    if (form.textSize != form.titleSize)
        rtf.setSize(form.textSize);
    rtf.line({});
    QString details = CaseDocumentationReport::tr("datum narození: ") + p.BirthDate + gap +
                      CaseDocumentationReport::tr("pohlavi: ") + p.Sex + gap;
    if (!p.Rfid.isEmpty())
        details += CaseDocumentationReport::tr("RFID: ") + p.Rfid + gap;
    if (!p.Colour.isEmpty())
        details += CaseDocumentationReport::tr("barva: ") + p.Colour + gap;
    if (!p.Tattoo.isEmpty())
        details += CaseDocumentationReport::tr("tet.číslo: ") + p.Tattoo;
    // The tattoo number has no gap after it, so spacedTagLabel puts one in front of this label.
    // The gap is added without a tattoo as well, after the three blanks that already end the
    // previous entry.
    if (!p.RabiesTag.isEmpty())
        details +=
            (form.spacedTagLabel ? gap : QString()) + CaseDocumentationReport::tr("lysetka: ") + p.RabiesTag;
    // Species, breed and name are joined as they are, unlike in DocumentationPatientText: pes, no
    // breed and Rek give "pes, , Rek, " followed by the details.
    rtf.line(CaseDocumentationReport::tr("Pacient: ") +
             (form.tabAfterPatientLabel ? QStringLiteral("\t") : QString()) + p.Species +
             QStringLiteral(", ") + p.Breed + QStringLiteral(", ") + p.Name + QStringLiteral(", ") + details);
    if (!p.History.isEmpty())
        rtf.line(CaseDocumentationReport::tr("Pozor: ") + p.History, true);
    rtf.line(CaseDocumentationReport::tr("Majitel: ") +
             (form.tabAfterOwnerLabel ? QStringLiteral("\t") : QString()) +
             DocumentationOwnerText(form.owner));
    for (int n = 0; n < form.emptyLinesAfterHead; ++n)
        rtf.line({});

    const QString outcomeLabel = form.outcomeAfterBlank ? CaseDocumentationReport::tr("hodnocení: ")
                                                        : CaseDocumentationReport::tr("hodnocení");
    for (const CdVisit& v : *visits) {
        rtf.line(v.at.toString(QStringLiteral("dd.MM.yyyy hh:mm")) + QStringLiteral("\t\t") + outcomeLabel +
                     cdOutcome(v.outcome, form.outcomes),
                 true);
        // Uses the raw weight value, so a visit without a weight shows the label alone and not a
        // zero.
        rtf.line((form.widerWeightLabel ? CaseDocumentationReport::tr("lék. záznam:     váha: ")
                                        : CaseDocumentationReport::tr("lék. záznam:    váha: ")) +
                 cdCommaNumber(v.weightValue));
        rtf.lines(v.record);
        rtf.line({});
        // A section whose table cannot be read is left out, unreported.
        Database::Expecting quiet(session.db, SqlFailure::Other);
        // A failed query and an empty list are treated alike: no heading is written. The two
        // sections below follow the same rule.
        if (const auto drugs = cdDrugs(session, v.id); drugs && !drugs->isEmpty()) {
            rtf.line(CaseDocumentationReport::tr("použitá léčiva:"), form.boldDrugHeading);
            for (const CdDrug& d : *drugs)
                rtf.line(d.name + CaseDocumentationReport::tr(" dávka=") + cdCommaNumber(d.count));
        }
        if (const auto vaccinations = cdVaccinations(session, v.id);
            vaccinations && !vaccinations->isEmpty()) {
            rtf.line(CaseDocumentationReport::tr("vakcinace:"));
            for (const QString& text : *vaccinations)
                rtf.line(text);
        }
        if (const auto results = cdResults(session, v.id); results && !results->isEmpty()) {
            // The laboratory form sets the section off with an empty line and later puts name and
            // text together; the plain form gives the name a line of its own.
            if (form.labResults) {
                rtf.line({});
                rtf.line(CaseDocumentationReport::tr("laboratorní výsledky:"));
            } else {
                rtf.line(CaseDocumentationReport::tr("výsledky:"));
            }
            for (const CdResult& r : *results) {
                if (form.labResults) {
                    rtf.lines(r.name + u' ' + r.text);
                } else {
                    rtf.line(r.name);
                    rtf.lines(r.text);
                }
            }
        }
        // Prepared before the choice because both branches end with it: after the next visit on
        // the same line, or alone.
        const QString vet = CaseDocumentationReport::tr("Ošetřující lékař: ") + v.vet;
        if (form.nextVisit && cdHasDate(v.nextVisit))
            rtf.line(CaseDocumentationReport::tr("Příští návštěva: ") +
                     v.nextVisit.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("\t\t") + vet);
        else
            rtf.line(vet);
        rtf.line(QString(53, u'-'));
        if (form.emptyLineAfterVisit)
            rtf.line({});
    }
    return rtf.document();
}

// Sets the title, patient and owner only. The rest, including ofPatient and caseId, which choose
// the visits, stays at the defaults of DocumentationRtfForm. A failed build becomes an empty
// array, which ExportCaseDocumentation takes as the sign to stop.
QByteArray CaseDocumentationRtf(Session& session) {
    DocumentationRtfForm form;
    form.title = CaseDocumentationReport::tr("Lékařská dokumentace");
    form.patient = session.CurrentPatient;
    form.owner = session.CurrentOwner;
    return DocumentationRtf(session, form).value_or(QByteArray());
}

// The message with the path appears only after the file was written; on a failed write the
// function returns false without a message of its own.
bool SaveDocumentationRtf(Session& session, const QByteArray& rtf) {
    if (!WriteTempFile(session, kCdFileName, rtf))
        return false;
    session.ui.message(Severity::Information,
                       CaseDocumentationReport::tr("Dokumentace byla uložena do souboru ") +
                           ShownTempPath(session.paths, kCdFileName));
    return true;
}

// Opens whatever lies under the fixed name, so a save has to come first. The name is appended
// directly, so tempFolder() must end with a separator.
bool OpenSavedDocumentation(Session& session) {
    return ShellOpen(session, session.paths.tempFolder() + kCdFileName);
}

// The chain stops at the first step that fails: no bytes, no file; no file, nothing opened. True
// means that all three steps went through.
bool ExportCaseDocumentation(Session& session) {
    const QByteArray rtf = CaseDocumentationRtf(session);
    return !rtf.isEmpty() && SaveDocumentationRtf(session, rtf) && OpenSavedDocumentation(session);
}

}  // namespace karmo
