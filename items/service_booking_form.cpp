/*
 * Runs the service booking dialog on top of BookingFormBase, which supplies the grid, the
 * price-list pick and the booking step. This class adds the code column, the rate question and the
 * contribution line. OpenServiceBooking sets Host and ShowCodes, then calls FormShow, then fills
 * in a calculation, and finally returns Picked after the modal run.
 */
#include "items/service_booking_form.h"

#include <QPushButton>

#include "core/base/help.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/count_price_vat_dialog.h"
#include "core/dialogs/formatted_message_dialog.h"
#include "core/dialogs/text_box_dialog.h"
#include "core/grid/numeric_edit.h"
#include "core/plugin/openers.h"
#include "items/procedure_calculation_fill.h"

namespace karmo {

// UiFormDialog comes first among the base classes, so ui.OkBtn exists by the time BookingFormBase
// is given it.
TfVykony::TfVykony(Session& session, QWidget* parent)
    : UiFormDialog(parent), BookingFormBase(session, PriceListKind::Services, *this, *ui.OkBtn) {
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfVykony::OKClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.CiselnikBtn, &QPushButton::clicked, this, &TfVykony::CiselnikBtnClick);
    connect(ui.PrispevekBtn, &QPushButton::clicked, this, &TfVykony::PrispevekBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, 57); });
}

TfVykony::~TfVykony() = default;

void TfVykony::FormShow() {
    ui.PrispevekBtn->setVisible(session_.CurrentCase.Kind == QLatin1String("S"));
    ui.Label_kod->setVisible(ShowCodes);
    // The base prepares the lines with the services' VAT rate; the callback adds the row layout
    // that depends on ShowCodes.
    prepareLines(session_.Settings.VatRateServices, [this](const BookingGrid::Row& r) {
        r.code->setVisible(ShowCodes);
        r.name->setMinimumWidth(ShowCodes ? BookingGrid::kNameWidthWithCodes : BookingGrid::kNameWidth);
    });
}

void TfVykony::OKClick() {
    const VatQuestionTexts texts{tr("Vykázána položka s nulovou sazbou DPH."),
                                 tr("Vykázána položka s jinou sazbou DPH než "), tr("Chcete jí zaúčtovat?")};
    if (!ConfirmVatRates(session_, grid_->lines(), texts))
        return;
    // Each line gets its leave handling before booking, since OK can be triggered by Enter while
    // an edit still has the focus.
    for (int n = 1; n <= BookingGrid::kLines; ++n)
        grid_->countOrPriceLeft(n);
    // The base is handed BookServiceLines as the writer. When it reports false, the dialog stays
    // open and keeps its lines.
    if (!bookLines(BookServiceLines))
        return;
    accept();
}

void TfVykony::CiselnikBtnClick() {
    pickFromPriceList();
}

void TfVykony::PrispevekBtnClick() {
    const double amount = AskNumber(session_, tr("zadejte výši příspěvku"), tr("výše příspěvku"), 2, 0);
    if (amount <= 0)
        return;
    // Lines count from 1, so 0 means that the grid is full and no contribution is added.
    const int n = grid_->firstFreeLine();
    if (n == 0)
        return;
    // The contribution lowers the visit's total.
    BookingLine l;
    l.name = ContributionLineName();
    l.count = 1;
    // The sign is forced to minus: an amount of 500 gives a price of -500.
    l.price = -qAbs(amount);
    l.vat = 0;
    l.total = LineTotal(l.count, l.price);
    grid_->setLine(n, l);
    grid_->focusAfter(n);
}

std::optional<items::BookingResult> OpenServiceBooking(CommandContext& context,
                                                       const items::BookingRequest& request) {
    Session& s = context.session;
    // Lines belong to the program's current visit: the form books nothing anywhere else.
    if (request.visitId <= 0 || request.visitId != s.CurrentVisitId)
        return std::nullopt;
    TfVykony form(s, context.parent);
    form.Host = &context.host;
    form.ShowCodes = s.CurrentCase.Kind == QLatin1String("S");
    // Must follow ShowCodes, which it reads, and precede the calculation, whose lines would be
    // lost when the grid is prepared.
    form.FormShow();
    if (const auto calculation = RequestedCalculation(s, request))
        FillServicesFromCalculation(s, form, *calculation, *request.calculation);
    ShowCentredModal(context, form);
    return items::BookingResult{form.Picked};
}

}  // namespace karmo
