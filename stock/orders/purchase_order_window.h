#pragma once

#include <QList>
#include <QString>

#include "core/base/form_dialog.h"
#include "core/db/database.h"
#include "stock/orders/purchase_order.h"
#include "stock/orders/ui_purchase_order_window.h"

class QMenu;

namespace karmo {

class RowsModel;
class Session;
struct CommandContext;

// "Objednávka": an order to one supplier put together from the supplier's articles in the current
// store (left, below their minimum in red, struck through when they may go negative) into this
// workstation's order (right), then saved as the text order, the distributor's dBASE file and the
// two HTML order forms. The window speaks Czech only. It runs no SQL: the order's rows and its
// files are in purchase_order and purchase_order_files.
class TfObjednavka : public UiFormDialog<Ui::TfObjednavka> {
    Q_OBJECT

  public:
    // `context` opens the stock register ("Sklad"); without it the button does nothing.
    TfObjednavka(Session& session, QWidget* parent = nullptr, const CommandContext* context = nullptr);

    // What showing the window does: the suppliers listed with the first chosen, the store shown,
    // its articles of that supplier listed and this workstation's order emptied.
    void FormShow();
    // The supplier at this position of the list chosen: its articles listed, the order emptied.
    void DodavatelBoxChange(int index);
    // The current article added to the order after asking its packs (Enter, double click).
    void DBGrid1DblClick();
    void ObjednatBtnClick();
    // The packs of the current line asked again, preset to its packs ("Opravit", double click)
    // or to 0 (Enter).
    void OpravitClick(bool presetToLine = true);
    // The current line removed without a question ("Smazat", Delete).
    void SmazatClick();
    void SkladBtnClick();
    void ExportBtnClick();
    void UlozitBtnClick();
    void HelpBtnClick();

    // The supplier chosen (0 for none) and what the grids show.
    int supplierId() const;
    const Rows& cardRows() const;
    const Rows& lineRows() const;
    int currentCard() const;
    void setCurrentCard(int row);
    int currentLine() const;
    void setCurrentLine(int row);
    QString locateText() const { return locate_; }
    // The pop-up menu of the order grid as it would open now.
    QMenu* lineMenu();

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void firstShow() override;

  private:
    class CardsModel;
    // Reads the chosen supplier's articles of the current store; the current article by name.
    void openCards(const QString& keepName = {});
    // Reads the order again; the line with `code` becomes current, else the row `row` (clamped).
    // False when the statement failed (reported; the grid is then empty).
    bool openOrder(const QString& code = {}, int row = 0);
    void locatePrefix();
    void cardChanged();
    std::optional<QString> currentLineCode() const;

    Session& session_;
    const CommandContext* context_;
    QList<SupplierName> suppliers_;
    int supplierIndex_ = -1;
    bool prepared_ = false;
    bool locating_ = false;
    QString locate_;
    CardsModel* cards_;
    RowsModel* lines_;
    QMenu* menu_;
};

}  // namespace karmo
