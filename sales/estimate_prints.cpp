/*
 * Gives a cost estimate out in three forms: a filled estimate template, a filled contract template
 * and a plain text report. Both templates pass through fillEstimateTemplate and are then saved and
 * opened by saveAndOpenEstimate, while the text report is composed line by line and written by
 * TextReportFile. All three describe the same estimate, but the templates take owner and patient
 * from the session's current records, whereas the text report uses the labels stored in the
 * estimate. The template and the text tables share one builder and differ only in column widths.
 */
#include "sales/estimate_prints.h"

#include <QDir>
#include <QRegularExpression>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/output/document_template.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"
#include "core/settings/ini_file.h"
#include "sales/cost_estimate.h"
#include "sales/report_texts.h"
#include "sales/sales_slip.h"

namespace karmo {

namespace {

const QChar kEstimateBlank = u' ';

// The first title is left out, so EstimateColumnTitles() must supply at least seven. Only the name
// and the last column vary; the total lines below are padded to match these widths and have to
// change with them.
QList<TextColumn> estimateColumns(int nameWidth, int lastWidth) {
    const QStringList titles = EstimateColumnTitles();
    return {{titles[1], nameWidth, false}, {titles[2], 6, true},  {titles[3], 10, true},
            {titles[4], 5, true},          {titles[5], 10, true}, {titles[6], lastWidth, true}};
}

// The titles, a line of dashes, every row of the grid and the dashes again.
QStringList estimateTable(const CostEstimate& e, const QList<TextColumn>& columns) {
    // Starts with one blank between neighbouring columns. For the widths 50, 6, 10, 5, 10 and 11
    // the dashes come to 92 + 5 = 97 characters.
    int width = static_cast<int>(columns.size()) - 1;
    QStringList titles;
    for (const TextColumn& c : columns) {
        width += c.width;
        titles << c.title;
    }
    const QString dashes(width, u'-');
    QStringList lines{TextColumnRow(columns, titles), dashes};
    for (const EstimateRow& r : e.rows)
        lines << TextColumnRow(columns, r.cells());
    lines << dashes;
    return lines;
}

// "<pacient>" of the templates; the contract leaves an animal's birth date out.
QString estimateTemplatePatient(const tpacient& p, bool withBirthDate) {
    // A herd returns here, so neither sex nor birth date is printed for it in either template.
    if (IsHerdPatient(p.Species))
        return tr("Farma: ") + p.Breed + tr("  Stáj: ") + p.Name;
    // Empty parts bring no separator: species "pes", no breed and the name "Rek" give "pes - Rek".
    QString text = p.Species;
    for (const QString* part : {&p.Breed, &p.Name}) {
        if (!part->isEmpty())
            text += QStringLiteral(" - ") + *part;
    }
    if (!p.Sex.isEmpty())
        text += QStringLiteral(", ") + p.Sex;
    return withBirthDate ? text + tr(", nar.:") + p.BirthDate : text;
}

enum class EstimateTemplate { Estimate, Contract };

// Fills the estimate's own placeholders, in the order they are filled.
void fillEstimateTemplate(Session& session, const CostEstimate& e, DocumentTemplate& doc,
                          EstimateTemplate kind) {
    // The session must still stand on the owner and patient the estimate was made for, as the
    // estimate itself is not asked for them here.
    const tmajitel& o = session.CurrentOwner;
    const tpacient& p = session.CurrentPatient;
    const QString blank(kEstimateBlank);
    doc.replace(QStringLiteral("<pacient>"), estimateTemplatePatient(p, kind == EstimateTemplate::Estimate));
    doc.replace(QStringLiteral("<dtnar>"), IsHerdPatient(p.Species) ? blank : p.BirthDate);
    // An empty title or first name leaves blanks at the end, which the expression removes.
    doc.replace(QStringLiteral("<majitel1>"), QString(o.Surname + blank + o.FirstName + blank + o.Title)
                                                  .remove(QRegularExpression(QStringLiteral(" +$"))));
    doc.replace(QStringLiteral("<majitel2>"), o.Street + blank + o.HouseNo);
    doc.replace(QStringLiteral("<majitel3>"),
                o.PostCode.isEmpty() ? o.Town : o.PostCode + QStringLiteral("  ") + o.Town);
    doc.replace(QStringLiteral("<majitel4>"), QString());
    doc.replace(QStringLiteral("<tel>"), o.Phones);
    doc.replace(QStringLiteral("<email>"), o.Email);
    doc.replace(QStringLiteral("<doklad>"), e.identityDocument);
    doc.replace(QStringLiteral("<narozen>"), e.ownerBirthDate);
    doc.replace(QStringLiteral("<datum1>"), session.clock.today().toString(QStringLiteral("dd.MM.yyyy")));
    doc.replace(QStringLiteral("<doktor>"), e.doctor);
    doc.replace(QStringLiteral("<zakrok>"), e.procedure);
    // The table brings its own paragraph marks; only its texts are escaped.
    QString table;
    // Each line is escaped before its paragraph mark is added; escaping the finished table would
    // turn the backslash of \par into visible text. For the same reason the table goes in through
    // replaceVerbatim.
    for (const QString& line : EstimateTableLines(e))
        table += (doc.escapesRtf() ? EscapeRtf(line) : line) + QStringLiteral("\r\n\\par ");
    doc.replaceVerbatim(QStringLiteral("<ukony>"), table);
    // 74 is the width of the first four columns with their three blanks, 50 + 6 + 10 + 5 + 3, so
    // the two sums stand under the fifth and sixth columns of EstimateTableLines.
    doc.replace(QStringLiteral("<celkem>"),
                PadRight(tr("Celkem:"), 74, kEstimateBlank) + blank +
                    PadLeft(EstimateAmountText(e.suma), 10, kEstimateBlank) + blank +
                    PadLeft(EstimateAmountText(e.celkem), 11, kEstimateBlank) + tr(" Kč"));
    doc.replace(QStringLiteral("<datum>"), session.clock.now().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    if (kind == EstimateTemplate::Estimate) {
        // The workstation's place, only from a Karmo.ini of its own.
        const IniFile ini(session.paths.iniFile());
        if (ini.exists())
            doc.replace(QStringLiteral("<misto>"),
                        ini.readString(QStringLiteral("settings"), QStringLiteral("misto")));
    } else {
        doc.replace(QStringLiteral("<cena>"), EstimateAmountText(e.celkem));
    }
}

// The file is opened only after a successful save. The name is fixed, and the folder is joined to
// it without a separator, so tempFolder() has to end with one.
bool saveAndOpenEstimate(Session& session, const DocumentTemplate& doc) {
    const QString fileName = QStringLiteral("sestava.") + doc.outputExtension();
    return doc.save(session, fileName) && ShellOpen(session, session.paths.tempFolder() + fileName);
}

}  // namespace

QStringList EstimateTableLines(const CostEstimate& e) {
    return estimateTable(e, estimateColumns(50, 11));
}

// False means that the template was not found, which is told to the user here, or that saving or
// opening failed.
bool PrintEstimateTemplate(Session& session, const CostEstimate& e) {
    const QString extension = GetTemplateExtension(session.paths);
    const QString path = session.paths.templatesFolder() + QStringLiteral("Kalkulace.") + extension;
    auto doc = DocumentTemplate::load(path, session.paths.templatesFolder(), extension);
    if (!doc) {
        session.ui.message(Severity::Information, tr("Soubor šablony nenalezen!"));
        return false;
    }
    fillEstimateTemplate(session, e, *doc, EstimateTemplate::Estimate);
    return saveAndOpenEstimate(session, *doc);
}

QStringList EstimateTextLines(Session& session, const CostEstimate& e) {
    const tuser& u = session.CurrentUser;
    const QString blank(kEstimateBlank);
    QStringList lines;
    lines << u.PracticeName + QStringLiteral(", ") + u.PracticeStreet + blank + u.PracticeStreet2 + blank +
                 u.PracticeTown
          << QString();
    lines << tr("Kalkulace lékařského zákroku") << tr("Zákrok:  ") + e.procedure << QString();
    lines << tr("Klient:  ") + e.clientLabel << tr("Pacient: ") + e.patientLabel << QString();
    lines << estimateTable(e, estimateColumns(40, 10));
    // The narrower table of the text report puts the sums after 40 + 6 + 10 + 5 + 3 = 64
    // characters, and the line up to the currency is 86 long, as wide as the dashes.
    lines << PadLeft(tr("Celkem:"), 64, kEstimateBlank) + blank +
                 PadLeft(EstimateAmountText(e.suma), 10, kEstimateBlank) + blank +
                 PadLeft(EstimateAmountText(e.celkem), 10, kEstimateBlank) + tr(" Kč");
    // The euro line has no sum without VAT, so its label takes that room too: 74 + 1 + 11 is again
    // 86, and both totals end in the same column.
    if (e.euroShown)
        lines << PadLeft(SlipEuroHint(e.euroRate), 74, kEstimateBlank) + blank +
                     PadLeft(EstimateAmountText(e.euro), 11, kEstimateBlank) + tr(" Euro");
    lines << QString() << tr("Výsledná cena zákroku se může v závislosti na aktuálních cenách dodavatelů")
          << tr("a komplikaci ošetření lišit s toleranci ±") + QString::number(e.tolerance) +
                 QStringLiteral("%.")
          << QString();
    lines << tr("Kalkulováno: ") + session.clock.now().toString(QStringLiteral("dd.MM.yyyy hh:mm"))
          << QString() << QString() << QString();
    lines << tr("Cenu akceptuji a v plné výši uhradím.           ------------------------")
          << tr("                                                     podpis klienta");
    return lines;
}

bool PrintEstimateText(Session& session, const CostEstimate& e) {
    TextReportFile file(session);
    file.addLines(EstimateTextLines(session, e));
    return file.finish(ReportSavedMessage(session.paths, QStringLiteral("sestava.txt")));
}

// Differs from PrintEstimateTemplate in the template, in a message that names the full path, and
// in the second round of filling.
bool PrintEstimateContract(Session& session, const CostEstimate& e) {
    const QString extension = GetTemplateExtension(session.paths);
    const QString path = session.paths.templatesFolder() + QStringLiteral("Smlouva.") + extension;
    auto doc = DocumentTemplate::load(path, session.paths.templatesFolder(), extension);
    if (!doc) {
        session.ui.message(Severity::Information,
                           tr("Soubor šablony %1 nenalezen!").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // The estimate's own values go in first, so a placeholder that also occurs in the general set
    // has already been given the estimate's value when the loop reaches it.
    fillEstimateTemplate(session, e, *doc, EstimateTemplate::Contract);
    // Then what every document template is filled with, as FillDocumentTemplate fills it.
    for (const auto& [placeholder, value] : DocumentTemplateValues(session, QString()))
        doc->replace(placeholder, value);
    return saveAndOpenEstimate(session, *doc);
}

}  // namespace karmo
