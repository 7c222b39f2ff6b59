/*
 * Turns the unpaid rest of an invoice draft into a one-page acknowledgement of debt. Asking and
 * printing are separate steps: AskPromissoryNote decides whether there is a debt, questions the
 * user and packs the answers as finished text into a PromissoryNote, and the report only lays that
 * text out. Creditor, debtor and the practice's own text are taken from the session when build
 * runs, so the owner of the draft must still be the current owner by then.
 */
#include "invoicing/promissory_note.h"

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/output/document_template.h"
#include "core/routines/routines.h"
#include "invoicing/document_composer.h"

namespace karmo {

namespace {

const QString kPnDate = QStringLiteral("dd.MM.yyyy");

// The debtor's lines: the name (with the title when there is one), street and house number, post
// code and town, the company and VAT ids; the owner's invoice name and extra address line are
// the invoice's, not the note's.
QStringList pnDebtorLines(const tmajitel& owner, const QString& identity) {
    // The owner passed in is the session's own, so the two notes are emptied on a copy.
    tmajitel plain = owner;
    plain.Note1.clear();
    plain.Note2.clear();
    const std::array<QString, 6> lines = OwnerPayerLines(plain);
    // Entries 3 and 5 of the payer lines are left out and the identity closes the list, which
    // gives the five lines that build names majitel1 to majitel5.
    return {lines[0], lines[1], lines[2], lines[4], identity};
}

}  // namespace

int GetPromissoryNoteDueDays(Session& session) {
    const auto row = session.db.selectFirst(Sql("SELECT spldluh FROM config"));
    // The outer optional is empty when the statement failed, the inner one when config has no row;
    // either way the note proposes today as its due date.
    if (!row || !*row)
        return 0;
    return (*row)->value(0).toInt();
}

bool PromissoryNoteOffered(const InvoiceDraft& draft) {
    // Both sides are rounded first so that a floating-point remainder is not taken for a debt:
    // 499.999999 paid against 500 left compares as 500 < 500 and offers nothing, while 499.99 does
    // offer the note.
    return RoundToHundredth(draft.amounts.zaplaceno) < RoundToHundredth(draft.amounts.doplatek);
}

std::optional<PromissoryNote> AskPromissoryNote(Session& session, const InvoiceDraft& draft) {
    // Tested before the question, so a document paid in full passes without a box being shown.
    if (!PromissoryNoteOffered(draft))
        return std::nullopt;
    if (session.ui.ask(TfrepDluhUpis::tr("Vytisknout dlužní úpis?"), {Answer::Yes, Answer::No}) !=
        Answer::Yes)
        return std::nullopt;
    const DraftAmounts& a = draft.amounts;
    PromissoryNote note;
    // With 1000 to pay, 300 paid now and 200 from the advance, 500 is owed. The text may carry
    // padding on the left, which build trims when it prints the amount.
    note.amount = FormatRoundedTenth(a.toPay - a.zaplaceno - a.fromAdvance);
    // The proposal is stored first because it serves twice: as the text offered in the box and as
    // the value kept on cancel. What the user types is not parsed, it goes into the note's
    // sentence as it stands.
    note.dueDate = session.clock.today().addDays(GetPromissoryNoteDueDays(session)).toString(kPnDate);
    note.dueDate = session.ui.inputText(TfrepDluhUpis::tr("Datum splatnosti"), QString(), note.dueDate)
                       .value_or(note.dueDate);
    const QString identity = TfrepDluhUpis::tr("č.OP: ,r.č.:");
    note.identity = session.ui.inputText(TfrepDluhUpis::tr("č.OP popř. rodné číslo"), QString(), identity)
                        .value_or(identity);
    return note;
}

QString PromissoryNoteText(const Paths& paths) {
    const QString folder = paths.templatesFolder();
    const auto file =
        DocumentTemplate::load(folder + QStringLiteral("TextNaUpis.txt"), folder, QStringLiteral("txt"));
    // A template that cannot be loaded gives an empty string, so the note is still printed, only
    // without the practice's text.
    return file ? file->text() : QString();
}

// The session is held by reference and must outlive the report; the note is the report's own.
TfrepDluhUpis::TfrepDluhUpis(const Session& session, PromissoryNote note)
    : session_(session), note_(std::move(note)) {}

ReportDocument TfrepDluhUpis::build(const ReportProgress&) {
    Report report;
    const double width = report.contentWidth();
    const ReportFont normal{.size = 10};
    const ReportFont bold{.size = 10, .bold = true};
    const tuser& practice = session_.CurrentUser;
    // The clock is read once, so the day in the text, the date of issue and the time in the footer
    // agree even around midnight.
    const QDateTime printed = session_.clock.now();
    const QString today = printed.date().toString(kPnDate);

    ReportBand title(ReportBandKind::Title, 62, QStringLiteral("title"));
    title.addText({0, 0, width, 9}, tr("Uznání dluhu"), {.size = 16, .bold = true}, Qt::AlignHCenter).name =
        QStringLiteral("nadpis");

    const double half = width / 2;
    title.addText({0, 14, half - 5, 5}, tr("Věřitel:"), bold);
    const QList<std::pair<QString, QString>> creditor = {
        {QString(), practice.PracticeName},      {QString(), practice.PracticeStreet},
        {QString(), practice.PracticeStreet2},   {QString(), practice.PracticeTown},
        {tr("IČ:"), practice.PracticeCompanyId}, {tr("DIČ:"), practice.PracticeVatId},
        {tr("Tel:"), practice.PracticePhone},    {tr("Fax:"), practice.PracticeFax}};
    // Eight rows of 4.5 mm starting at 19.5 end at 55.5, inside the 62 mm title band. An empty
    // value keeps its row, so veritel5 is the company id for every practice.
    double y = 19.5;
    for (int n = 0; n < creditor.size(); ++n) {
        const auto& [label, value] = creditor[n];
        const double x = label.isEmpty() ? 0 : 12;
        if (!label.isEmpty())
            title.addText({0, y, 12, 4.5}, label, normal);
        title.addText({x, y, half - 5 - x, 4.5}, value, n == 0 ? bold : normal).name =
            QStringLiteral("veritel%1").arg(n + 1);
        y += 4.5;
    }

    title.addText({half, 14, half, 5}, tr("Dlužník:"), bold);
    const QStringList debtor = pnDebtorLines(session_.CurrentOwner, note_.identity);
    for (int n = 0; n < debtor.size(); ++n)
        title.addText({half, 19.5 + n * 4.5, half, 4.5}, debtor[n], n == 0 ? bold : normal).name =
            QStringLiteral("majitel%1").arg(n + 1);
    report.addTitle(title);

    // The statement of the debt, each paragraph as long as its text.
    const QStringList body = {
        tr("Já, výše uvedený dlužník uznávám a prohlašuji, že výše uvedenému věřiteli zaplatím níže uvedenou "
           "dlužnou částku."),
        tr("Uvedenou částku věřiteli dlužím z důvodu nezaplacení nákladů za ošetření svého zvířete dne ") +
            today,
        tr("Ošetření provedl ") + practice.UserName,
        tr("Dlužnou částku se zavazuji splatit věřiteli do ") + note_.dueDate};
    // Each paragraph has a band of its own because its height depends on its text, such as a long
    // user name or due date.
    for (int n = 0; n < body.size(); ++n) {
        ReportBand paragraph(ReportBandKind::Detail, 8, QStringLiteral("text"));
        paragraph.addStretchText({0, 1.5, width, 5}, body[n], normal).name =
            QStringLiteral("text%1").arg(n + 1);
        report.addBand(paragraph);
    }

    ReportBand amount(ReportBandKind::Detail, 16, QStringLiteral("castka"));
    amount.addText({0, 4, 35, 5}, tr("Datum vystavení:"), normal);
    amount.addText({35, 4, 40, 5}, today, normal).name = QStringLiteral("datum");
    amount.addText({0, 10, 35, 5}, tr("Dlužná částka:"), normal);
    amount.addText({35, 10, 30, 5}, note_.amount.trimmed(), bold, Qt::AlignRight).name =
        QStringLiteral("castka");
    amount.addText({67, 10, 10, 5}, QStringLiteral("Kč"), bold).name = QStringLiteral("mena");
    report.addBand(amount);

    ReportBand free(ReportBandKind::Detail, 8, QStringLiteral("volnyText"));
    free.addStretchText({0, 2, width, 5}, PromissoryNoteText(session_.paths), normal).name =
        QStringLiteral("volnyText");
    report.addBand(free);

    ReportBand signature(ReportBandKind::Summary, 30, QStringLiteral("summary"));
    signature.addLine({width - 70, 22}, {width, 22}, 0.2);
    signature.addText({width - 70, 23, 70, 4.5}, tr("podpis dlužníka"), normal, Qt::AlignHCenter).name =
        QStringLiteral("podpis");
    report.addBand(signature);

    // Unlike the invoices, the note prints its footer whatever the imprint switch says.
    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    const ReportFont small{.size = 7};
    footer
        .addText({0, 1.5, 50, 4},
                 tr("Vytištěno:") + u' ' + printed.toString(QStringLiteral("dd.MM.yyyy hh:mm")), small)
        .name = QStringLiteral("vytisteno");
    footer.addText({50, 1.5, width - 80, 4}, session_.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    footer.addPageNumber({width - 30, 1.5, 30, 4}, tr("Strana:") + QStringLiteral(" %1"), small,
                         Qt::AlignRight);
    report.setPageFooter(footer);
    return report.layout();
}

}  // namespace karmo
