/*
 * Prepares a payment reminder for a client and lays it out as a report. ReminderPrintOf turns a
 * receipt into address lines and a letter body; TfrepUpominka keeps that result, and build adds
 * the heading and the practice's details from the session's current user. ReminderLetterText gives
 * a standard wording, but the printed body comes from the receipt's own text.
 */
#include "sales/debt_reminder.h"

#include <QLocale>

#include "core/base/session.h"
#include "sales/receipt.h"
#include "sales/sales_slip.h"

namespace karmo {

namespace {

const ReportFont kReminderNormal{.size = 10};
const ReportFont kReminderLarge{.size = 12};
const ReportFont kReminderAddress{.size = 12, .bold = true};
const ReportFont kReminderHeading{.size = 18, .bold = true};

}  // namespace

QString ReminderLetterText() {
    return TfrepUpominka::tr("K dnešnímu dni jste dosud neuhradil(a) Váš dluh za veterinární ošetření ") +
           TfrepUpominka::tr("Vašeho pacienta naším veterinárním zařízením.") + QStringLiteral("\r\n") +
           TfrepUpominka::tr("Učiňte tak neprodleně.");
}

ReminderPrint ReminderPrintOf(const Receipt& reminder) {
    ReminderPrint print;
    // At most four lines are kept, as many as build has places for; a shorter address stays
    // shorter.
    print.Lmajitel = SlipPayerLines(reminder.owner, false).mid(0, 4);
    // The amount goes on a line of its own below the text, with the currency symbol of the default
    // locale.
    print.Poznamka = reminder.text + QStringLiteral("\r\n") + TfrepUpominka::tr("Dlužná částka: ") +
                     SlipEditText(reminder.amount) + QStringLiteral(" ") + QLocale().currencySymbol();
    return print;
}

TfrepUpominka::TfrepUpominka(const Session& session, ReminderPrint print)
    : session_(session), print_(std::move(print)) {}

ReportDocument TfrepUpominka::build(const ReportProgress&) {
    Report report;
    const double width = report.contentWidth();
    const tuser& practice = session_.CurrentUser;

    ReportBand heading(ReportBandKind::Title, 22, QStringLiteral("title"));
    heading.setStartsNewPage(true);
    heading.addText({0, 4, width, 9}, tr("Upomínka"), kReminderHeading, Qt::AlignHCenter).name =
        QStringLiteral("nadpis");
    report.addTitle(heading);

    // The letter grows with its lines; what follows it comes below.
    ReportBand letter(ReportBandKind::Detail, 12, QStringLiteral("letter"));
    // Works on a copy, so print_ keeps its CRLF breaks and build can run again.
    QString memo = print_.Poznamka;
    memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    letter.addStretchText({10, 0, width - 20, 6}, memo, kReminderLarge).name = QStringLiteral("Poznamka");
    report.addBand(letter);

    ReportBand signature(ReportBandKind::Summary, 40, QStringLiteral("practice"));
    const double half = width / 2;
    // The loop below runs to exactly 5, so it must change together with this list.
    const QString lines[] = {practice.PracticeName, practice.PracticeStreet,
                             practice.PracticeStreet2 + QStringLiteral(" ") + practice.PracticeTown,
                             practice.PracticePhone, tr("Ord.doba: ") + practice.OfficeHours};
    double y = 12;
    for (int n = 0; n < 5; ++n) {
        signature
            .addText({0, y, half, 5.5}, lines[n], n == 0 ? kReminderLarge : kReminderNormal, Qt::AlignHCenter)
            .name = QStringLiteral("zarizeni%1").arg(n + 1);
        // The larger first line takes 6 and the others 5, giving tops of 12, 18, 23, 28 and 33;
        // the last ends at 38.5, inside the band's height of 40.
        y += n == 0 ? 6 : 5;
    }
    // The address fills the right half from the same top of 12; four lines of 6 end at 36.
    for (int n = 0; n < print_.Lmajitel.size() && n < 4; ++n)
        signature.addText({half + 10, 12 + n * 6.0, half - 10, 6}, print_.Lmajitel[n], kReminderAddress)
            .name = QStringLiteral("Lmajitel%1").arg(n + 1);
    report.addBand(signature);
    return report.layout();
}

}  // namespace karmo
