#pragma once

#include <optional>

#include "core/dialogs/list_window.h"

class QAction;

namespace karmo {

struct CommandContext;

// "TfPokousani": every bite protocol with its owner, injured person and animal. A click on a
// column title moves the column to the front and orders by the first three columns; typed letters
// search the first column. "O", Enter and a double click edit the protocol after the card index
// has moved to its owner, animal and case; "X" and the grid's "Odstranit protokol" delete it.
// New protocols are issued from the case card only, so "N" stays disabled. "Tisk" runs the period
// report of the menu, "Export" and "Vyšetření" the period exports of the menu once they exist.
class TfPokousani : public ListWindow {
    Q_OBJECT

  public:
    TfPokousani(CommandContext& context, QWidget* parent = nullptr);

    // "X" (`fromMenu` false) or the grid's "Odstranit protokol": after the question the protocol
    // goes and the list stays on the protocol that followed it; after the last one "X" goes to the
    // new last row, the grid's item to the first.
    void deleteProtocol(bool fromMenu);
    void TiskBtnClick();
    void runMenuCommand(const QString& name);
    void HelpBtnClick();

  protected:
    void retranslate() override;

  private:
    static ListDefinition listDefinition();
    // The texts of the list's own buttons and items in the language in force.
    void setOwnTexts();
    std::optional<QVariant> editProtocol(const QSqlRecord& record);

    CommandContext& context_;
};

}  // namespace karmo
