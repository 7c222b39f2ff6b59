// The vaccination invitations of the prints menu, their format in the settings menu and the offer of
// the coming month's invitations when the main window first shows.
#include <QFile>

#include "booking/invitation_format_dialog.h"
#include "booking/invitation_reports.h"
#include "booking/invitations.h"
#include "booking/invitations_window.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/output/document_template.h"
#include "core/output/output_files.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/panels.h"
#include "core/plugin/window_host.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

const QString kInvCmdDate = QStringLiteral("dd.MM.yyyy");

struct InvCmdPeriod {
    QDate from, to;
    QString fromText, toText;
};

std::optional<InvCmdPeriod> invCmdAskPeriod(CommandContext& c) {
    TfObdobi& period = c.host.dialogs(c.session).fObdobi();
    if (!period.run())
        return std::nullopt;
    return InvCmdPeriod{DateFromText(period.edit1()), DateFromText(period.edit2()), period.edit1(), period.edit2()};
}

void invCmdNothingDue(Session& s, const InvCmdPeriod& p) {
    s.ui.message(Severity::Information, tr("Na období ") + p.fromText + QStringLiteral(" - ") + p.toText +
                                            QLatin1Char('\n') +
                                            tr("nejsou k tisku žádné pozvánky na přeočkování."));
}

struct InvCmdDue {
    InvCmdPeriod period;
    InvitationOrder order;
    QList<InvitationRow> rows;
};

// The invitations due in the period asked for, read in the practice's order without those `leaveOut`
// leaves out (with the wait cursor when `busy`); nothing after a cancel, a failed read or an empty
// period (which is told).
std::optional<InvCmdDue> invCmdDue(CommandContext& c, LaterVaccinationTest leaveOut, bool withLater,
                                   bool busy) {
    Session& s = c.session;
    const auto period = invCmdAskPeriod(c);
    if (!period)
        return std::nullopt;
    const auto order = ReadInvitationOrder(s);
    if (!order)
        return std::nullopt;
    if (busy)
        s.ui.setBusy(true);
    const auto rows = ReadInvitations(s, {period->from, period->to, *order, leaveOut, withLater});
    if (busy)
        s.ui.setBusy(false);
    if (!rows)
        return std::nullopt;
    if (rows->isEmpty()) {
        invCmdNothingDue(s, *period);
        return std::nullopt;
    }
    return InvCmdDue{*period, *order, *rows};
}

// The letters or cards of the workstation's layout.
void invCmdPreviewInvitations(Session& s, const QList<InvitationRow>& rows, int layout) {
    if (layout == kLayoutLetter) {
        TfrepPozvanky report(s, rows);
        PreviewReport(s, report);
    } else {
        TfrepPozvankyM report(s, rows, layout);
        PreviewReport(s, report);
    }
}

// The menu's and the start-up's printing of the period's invitations: labels in layout 4, else the
// letters or cards. `anyVaccine` leaves out every invitation followed by any vaccination (the letters
// of "Jen bez revakcinací" and its labels); otherwise the letters leave out those followed by the same
// vaccine and the labels leave out none.
void invCmdPrintAll(Session& s, const QDate& from, const QDate& to, InvitationOrder order, bool anyVaccine) {
    const int layout = ReadInvitationLayout(s.paths);
    LaterVaccinationTest test = anyVaccine ? LaterVaccinationTest::AnyVaccine : LaterVaccinationTest::SameVaccine;
    if (layout == kLayoutLabels && !anyVaccine)
        test = LaterVaccinationTest::None;
    s.ui.setBusy(true);
    const auto rows = ReadInvitations(s, {from, to, order, test, false});
    s.ui.setBusy(false);
    if (!rows)
        return;
    if (layout == kLayoutLabels)
        PrintInvitationLabels(s, *rows);
    else
        invCmdPreviewInvitations(s, *rows, layout);
}

void invCmdList(CommandContext& c) {
    const auto period = invCmdAskPeriod(c);
    if (!period)
        return;
    TfPozvanky window(c, period->from, period->to);
    if (window.FormShow())
        c.session.ui.runModal(window);
}

void invCmdPrintedList(CommandContext& c) {
    const auto due = invCmdDue(c, LaterVaccinationTest::SameVaccine, true, true);
    if (!due)
        return;
    TfrepPozvSezn report(c.session, due->rows, due->period.fromText, due->period.toText);
    PreviewReport(c.session, report);
}

void invCmdSpreadsheet(CommandContext& c) {
    const auto due = invCmdDue(c, LaterVaccinationTest::None, true, true);
    if (!due)
        return;
    SpreadsheetReportFile file(c.session);
    FillInvitationSpreadsheet(file.sheet(), due->rows, due->period.from, due->period.to);
    file.finish();
}

void invCmdPrint(CommandContext& c, bool anyVaccine) {
    // The question of an empty period is asked of every due invitation, before any is left out.
    const auto due = invCmdDue(c, LaterVaccinationTest::None, false, false);
    if (!due)
        return;
    invCmdPrintAll(c.session, due->period.from, due->period.to, due->order, anyVaccine);
}

void invCmdFormat(CommandContext& c) {
    if (!MayChangeInvitationFormat(c.session))
        return;
    TfFormPozv format(c.session, c.parent);
    if (format.FormShow())
        ShowCentredModal(c, format);
}

}  // namespace

void OfferInvitations(Session& session, const QDate& from, const QDate& to) {
    const auto due = AnyInvitationDue(session, from, to);
    if (!due || !*due)
        return;
    const QString question = tr("Na ") + from.toString(kInvCmdDate) +
                             tr(" jsou aktuálně k tisku pozvánky na přeočkování.") + QLatin1Char('\n') +
                             tr("Přejete si je teď vytisknout?");
    if (session.ui.ask(question, {Answer::Yes, Answer::No}, Severity::Information) != Answer::Yes)
        return;
    invCmdPrintAll(session, from, to, InvitationOrder::BySurname, false);
}

KARMO_REGISTER_COMMANDS(Subsystem::Booking, [](SubsystemCommands& r) {
    r.add("SeznamPozvanek", invCmdList);
    r.add("Pozvanky0TXT", invCmdPrintedList);
    r.add("Pozvanky0XLS", invCmdSpreadsheet);
    r.add("Pozvanky", [](CommandContext& c) { invCmdPrint(c, false); });
    r.add("Pozvanky1", [](CommandContext& c) { invCmdPrint(c, true); });
    r.add("FormatPozvanky", invCmdFormat);
});

KARMO_REGISTER_PROVIDER(offerInvitations, OfferInvitations);

}  // namespace karmo
