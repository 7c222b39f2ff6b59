#pragma once

#include <QDate>
#include <QPointer>
#include <QSqlRecord>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/db/database.h"
#include "core/dialogs/list_window.h"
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
// from stock: a list window of the store's cards, read a window at a time, searched by name or by a
// scanned EAN, with the register's switches, buttons and the card's journal set into its frame. One
// window lives as long as the program (StockRegister) and is shown again and again; its caller
// chooses the role through the public fields before each showing.
class TfSklad : public ListWindow {
    Q_OBJECT

  public:
    TfSklad(Session& session, QWidget* parent = nullptr);
    ~TfSklad() override;

    // Set by the caller before showing (with PickMode for picking a card): what the pick may do.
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

    // The shown text of a card's cell by the column's field.
    using ListWindow::cellText;
    QString cellText(int row, const QString& field) const;
    // The fields of the columns shown now, in their order.
    QStringList shownFields() const;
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
    // The key handling of the window: the register's keys (F1, F2, F3, F5, F6, Enter), then the
    // list's (search text, Esc).
    bool FormKeyPress(QKeyEvent* event);
    // The context menu as it would open now; nullptr when the user may not open it.
    QMenu* contextMenu();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void retranslate() override;

  private:
    static ListDefinition definition(TfSklad& window, Session& session);
    bool registerKeyPress(QKeyEvent* event);
    void setTexts();
    void applyColumns();
    // The list reads the current store's cards, only those in stock while "Jen stavem" is ticked.
    void readCurrentStore();
    std::unique_ptr<ListRows> readCards();
    // The card a search text names by its EAN (one of twelve digits and more, or any text read by
    // "EAN"); nothing for a text that is searched by name.
    std::optional<QVariant> cardOfEan(const QString& text);
    // A bulk pick: the card into the next free line of the booking form; the last line closes.
    void fillBookingLine(const QSqlRecord& record);
    void rowChanged();
    // Reads the current card's journal into the movement panel; false (the panel hidden) when the
    // read failed.
    bool openMovements();
    void openEditor(const QString& mode);
    void settingsFocusLeft();
    // Once a card left the list from `row`: the next card current, or the last one.
    void reopenAfterRemoving(int row);
    // The calendar and period dialogs of the main window, or `own` ones while it has none.
    SharedDialogs& dialogs(std::optional<SharedDialogs>& own);
    std::optional<std::pair<QDate, QDate>> askPeriod();
    // Asks the percentage with `caption` and `prompt` and reprices by `command`.
    void reprice(int command, const QString& caption, const QString& prompt);
    // The day up to which an initialisation deletes the journal.
    std::optional<QDate> askInitialisationDay();
    // Asks `question` and the day the movements start again from, then runs `initialise` with the
    // day and shows the movements again; false when the user stopped.
    bool initialiseMovements(const QString& question, const std::function<void(const QDate&)>& initialise);

    Session& session_;
    const CommandContext* context_ = nullptr;  // while maintain() shows the register
    bool firstShowing_ = true;
    bool scanning_ = false;  // "EAN" is searching the text it read
    QWidget* partsHolder_;   // keeps the parts' texts translatable; its widgets live in the frame
    Ui::TfSklad parts_;
    RowsModel* movementModel_ = nullptr;
    QMenu* menu_;
    StockCardClipboard clipboard_;
};

// The program's one register window, kept by `host` (created on first use as a child of the
// host's owner).
TfSklad& StockRegister(WindowHost& host, Session& session);

}  // namespace karmo
