#pragma once

#include "core/base/form_dialog.h"
#include "core/plugin/windows.h"
#include "items/windows.h"
#include "sales/cost_estimate.h"
#include "sales/ui_cost_estimate_window.h"

namespace karmo {

class Session;
struct CommandContext;

// "Kalkulace zákroku": the cost of a planned procedure for the client and patient of the card
// index, before anything is booked. Items come from the stock cards, the service and material
// price lists, the vaccination, deworming and service packages (all picked in their own windows,
// which book nothing from here) or are typed ("N"); "O" changes and "X" removes the selected item.
// The totals follow every change, in euros too while the euro toggle is pressed. The three prints
// write the estimate as it stands. The estimate lives in a CostEstimate the form only shows.
class TfKalkul : public UiFormDialog<Ui::TfKalkul> {
    Q_OBJECT

  public:
    TfKalkul(CommandContext& context, QWidget* parent = nullptr);

    // A new estimate: the labels, the users with the logged-in one chosen, no items.
    void FormShow();

    const CostEstimate& estimate() const { return estimate_; }

    void Button1Click();                // "Sklad"
    void Button2Click();                // "Úkony"
    void Button3Click();                // "Ostatní/PZT"
    void Button4Click(bool deworming);  // "Vakcínace", "Odčervení"
    void Button6Click();                // "Skupina"
    void ButtonNClick();
    void ButtonOClick();
    void ButtonXClick();
    void EuroBtnClick(bool pressed);
    void KursBtnClick();
    void TiskBtnClick();
    void NotepadBtnClick();
    void SmlouvaBtnClick();
    void HelpBtnClick();

  private:
    void addFromPriceList(const WindowId<items::PriceListRequest, items::CodeListPick>& list);
    void addPackage(const EstimatePackage& package);
    // What the user typed under the grid, into the estimate.
    void takeTyped();
    void showEstimate();
    void selectRow(int n);
    int selectedRow() const;

    CommandContext& context_;
    Session& session_;
    CostEstimate estimate_;
    bool showing_ = false;
};

// Opens the cost estimate for the session's client, centred on the main window, until it is closed.
void ShowCostEstimate(CommandContext& context);

}  // namespace karmo
