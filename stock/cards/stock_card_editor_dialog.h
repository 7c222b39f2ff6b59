#pragma once

#include <QString>
#include <optional>

#include "core/base/form_dialog.h"
#include "stock/cards/stock_cards.h"
#include "stock/cards/ui_stock_card_editor_dialog.h"
#include "stock/windows.h"

namespace karmo {

class Session;
struct CommandContext;

// The editor of one stock card of the current store: a new card, an edited one, or a new card
// filled from another ("copy"); from an open card also the write-off and the transfer to or from
// an outside store. The register creates it for each use.
class TfSklKarta : public UiFormDialog<Ui::TfSklKarta> {
    Q_OBJECT

  public:
    TfSklKarta(Session& session, QWidget* parent = nullptr);

    // "novy", "oprava" (the card CardId) or "copy" (a new card from the card CardId). Set before
    // FormShow.
    QString EditMode = QStringLiteral("novy");
    int CardId = 0;
    // What opens the windows of other parts (the drug code list); without it, or while no drug
    // code list is registered, "z číselníku léků" stays disabled.
    const CommandContext* Context = nullptr;
    // Result: the card saved, written off or transferred; nothing while nothing was.
    std::optional<int> SavedId;

    // Fills the editor for its mode.
    void FormShow();

    // Commands.
    void UlozitClick();
    void OdpisClick();
    void ExtPrevodClick();
    void KategBtnClick();
    void DelitBtnClick();
    // "z číselníku léků": a new card filled from a drug picked in the drug code list.
    void CisLekuBtnClick();
    // A price field was left.
    void purchaseOrRebateLeft();
    void saleLeft();
    void saleWithVatLeft();
    void vatLeft();

    // The values of the fields as a card.
    StockCardFields fields() const;
    void setFields(const StockCardFields& card);

  private:
    void loadClasses();
    void loadSuppliers();
    CardPrices prices() const;
    void setPrices(const CardPrices& prices);
    void nameLeft();

    Session& session_;
    int cardId_ = 0;          // the card the editor (or the write-off of a copy) acts on
    StockCardFields shown_;   // the card as it was opened, to see what changed
    QList<int> supplierIds_;  // by entry of ComboBox2
    QList<int> classIds_;     // by entry of KategCmb
};

// Runs the editor for `request` (with `context` for the windows it opens of other parts); the card
// saved (or written off or transferred), nothing when nothing was.
std::optional<stock::StockCardSaved> RunStockCardEditor(Session& session, QWidget* parent,
                                                        const stock::StockCardRequest& request,
                                                        const CommandContext* context = nullptr);

}  // namespace karmo
