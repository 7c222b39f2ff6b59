#pragma once

#include <QDate>
#include <QPointer>
#include <QSqlRecord>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "core/base/form_dialog.h"
#include "core/db/database.h"
#include "core/grid/list_rows_model.h"
#include "stock/cards/card_clipboard.h"
#include "stock/cards/stock_cards.h"
#include "stock/cards/ui_stock_register_window.h"
#include "stock/pickers/stock_pick.h"

class QMenu;

namespace karmo {

class RowsModel;
class Session;
class SharedDialogs;
class WindowHost;
struct CommandContext;

// The register of the stock cards of the current store, and the picker of the forms that book
// from stock. One window lives as long as the program (StockRegister) and is shown again and
// again; its caller chooses the role through the public fields before each showing.
class TfSklad : public UiFormDialog<Ui::TfSklad> {
    Q_OBJECT

  public:
    TfSklad(Session& session, QWidget* parent = nullptr);
    ~TfSklad() override;

    // Set by the caller before showing: picking a card (with what the pick may do) instead of
    // maintaining the register.
    bool PickMode = false;
    stock::StockPickRequest Request;
    // Result: a card was chosen (a single pick); the card is pickedCard().
    bool Picked = false;
    // The document number the last receipt returned, offered to the next one.
    QString LastReceiptDocument;

    // Prepares a showing (the caller then runs the window modally; a test may drive it unshown).
    void FormShow();
    // Shows the window modally through the session's interaction; returns when it closes.
    void run();
    // The register from the menu: maintaining the cards, the store may be switched. `context`
    // opens the windows of other parts that the card editor offers while the register is shown.
    void maintain(const CommandContext* context = nullptr);
    // Opened to pick with `request`: the picked card; nothing when none was picked or a bulk pick
    // filled the request's form itself.
    std::optional<PickedStockCard> pick(const stock::StockPickRequest& request);

    // The current card of the list, with the store it was picked in.
    std::optional<PickedStockCard> pickedCard() const;

    // The list: a window of the store's cards, read further as the user scrolls.
    bool openList();
    // Makes the card current, opening the list where it stands when it was not read yet; false
    // (the list kept) when the list has no such card.
    bool locateId(int cardId);
    // The cards read so far.
    int count() const { return int(rows().size()); }
    const Rows& rows() const;
    // Counts the cards of the list (a click on the count label).
    void countRecords();
    int currentRow() const;
    void setCurrentRow(int row);
    std::optional<QSqlRecord> currentRecord() const;
    QString cellText(int row, const QString& field) const;
    // The fields of the columns shown now, in their order.
    QStringList shownFields() const;
    QString locateText() const { return locate_; }
    QString statusText() const;
    QStringList movementTexts(int row) const;
    int movementCount() const;

    // Commands.
    void NbtnClick();
    void OBtnClick();
    void CBtnClick();
    void ZbtnClick();
    void EANBtnClick();
    void DBGrid1DblClick();
    void ZmenaSkladuClick();
    void ZobrazitPohybyClick();
    // "Příjemka" (F3): goods received onto the current card.
    void PrijemkaClick();
    // The context menu's moves of cards between stores: the card copied or cut stays in the
    // register's clipboard for the program's run.
    void KopirovatClick();
    void VyjmoutClick();
    void VlozitClick();
    void PrevodClick();
    const StockCardClipboard& clipboard() const { return clipboard_; }
    // The context menu's tools of the movement journal.
    void PohybyNaKarteClick();
    void PohybyNaKartachClick();
    void SumarizacePohybuClick();
    void InicializacePohybu0Click();
    void InicializacePohybu1Click();
    // "Op": the register book of habit-forming substances of a period.
    void ExpOpBtnClick();
    // The context menu's repricing of the store's cards ("Přecenit jednotlivě" is F2 too) and its
    // switch of rounding to whole crowns, unticked for each new register.
    void PrecenitVseClick();
    void PrecenitNeVseClick();
    void PrecenovatJednotliveClick();
    void JednotnyRabatClick();
    void ZaokrouhlovatClick();
    bool roundingToCrowns() const;
    // The lists of the store: the printed inventory ("P"), the inventory spreadsheet ("E"), the
    // test of the suppliers' codes ("T"), and from the context menu the cards with a fixed price,
    // the transfers to and from an outside store (text or spreadsheet) and the issue list.
    void ExpRepBtnClick();
    void ExpBtnClick();
    void TestBtnClick();
    void SeznamFixnichKaretClick();
    void TXTsouborClick();
    void XLSsouborClick();
    void miVydejkyClick();
    // The key handling of the window: search text, Enter, Esc and the shortcuts.
    bool FormKeyPress(QKeyEvent* event);
    // The context menu as it would open now; nullptr when the user may not open it.
    QMenu* contextMenu();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void retranslate() override;

  private:
    class Model;
    class RowDelegate;
    void applyColumns();
    bool reopen(const std::function<std::optional<bool>(ListRows&)>& open);
    // The list opened at the card (or at its start when the card is gone), the card current.
    void reopenAt(int cardId);
    void showCount();
    void locate();
    bool locateEan(const QString& ean);
    void currentChanged();
    // Reads the current card's journal into the movement panel; false (the panel hidden) when the
    // read failed.
    bool openMovements();
    void openEditor(const QString& mode);
    void settingsFocusLeft();
    void trackStockLeft();
    // Once a card left the list from `row`: the next card current, or the last one.
    void reopenAfterRemoving(int row);
    // The calendar and period dialogs of the main window, or `own` ones while it has none.
    SharedDialogs& dialogs(std::optional<SharedDialogs>& own);
    std::optional<std::pair<QDate, QDate>> askPeriod();
    // Asks the percentage with `caption` and `prompt` and reprices by `command`.
    void reprice(int command, const QString& caption, const QString& prompt);
    // The day up to which an initialisation deletes the journal.
    std::optional<QDate> askInitialisationDay();

    Session& session_;
    const CommandContext* context_ = nullptr;  // while maintain() shows the register
    bool opened_ = false;
    std::optional<int> recordCount_;  // known when the list fits one window or was counted
    bool locating_ = false;
    bool firstShowing_ = true;
    QString locate_;
    Model* model_;
    RowsModel* movementModel_ = nullptr;
    QLabel* countLabel_;
    QMenu* menu_;
    StockCardClipboard clipboard_;
};

// The program's one register window, kept by `host` (created on first use as a child of the
// host's owner).
TfSklad& StockRegister(WindowHost& host, Session& session);

}  // namespace karmo
