/*
 * Shows the items of one delivery in a modal list and lets the user cancel an item, correct its
 * packages or renumber the delivery. The window holds the note number and time of receipt as its
 * key, and both the list and the totals are read by that key. The writing is done by the functions
 * of delivery_items; afterwards the handlers reload the list and refresh totals and buttons.
 * result_ gathers whether the caller should look again and under which number, and run() hands it
 * back when the window closes.
 */
#include "stock/deliveries/delivery_items_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"

namespace karmo {

namespace {

// An empty date gives an invalid QDateTime, whose text is empty, so the cell stays blank.
QString itemTime(const QSqlRecord& r, const char* field, const char* format) {
    return r.value(QLatin1String(field)).toDateTime().toString(QLatin1String(format));
}

ListDefinition deliveryItemsDefinition(const DeliveryKey& delivery) {
    ListDefinition d;
    d.objectName = QStringLiteral("fDodavkaP");
    d.caption = TfDodavkaP::tr("Seznam položek dodávky č. ") + delivery.noteNo;
    d.select = DeliveryItemsSelect();
    d.where = DeliveryItemsCondition();
    d.values = DeliveryItemsValues(delivery);
    d.initialOrder = {QStringLiteral("id")};
    d.sort = ListSort::None;
    d.searchColumn = 0;
    const auto right = [](const char* field, const QString& title, int width) {
        return ListColumn{
            .field = QLatin1String(field), .title = title, .width = width, .alignment = Qt::AlignRight};
    };
    // `id`, `sklad` and `doklad` are selected but have no column; the note number already stands
    // in the caption.
    d.columns = {
        {.field = QStringLiteral("nazev"), .title = QStringLiteral("NAZEV"), .width = 220},
        {.field = QStringLiteral("datum"),
         .title = QStringLiteral("DATUM"),
         .width = 120,
         .text = [](const QSqlRecord& r) { return itemTime(r, "datum", "dd.MM.yyyy hh:mm:ss"); }},
        right("dodavatel", QStringLiteral("DODAVATEL"), 70),
        {.field = QStringLiteral("koddod"), .title = QStringLiteral("KODDOD"), .width = 80},
        {.field = QStringLiteral("exp"),
         .title = QStringLiteral("EXP"),
         .width = 75,
         .text = [](const QSqlRecord& r) { return itemTime(r, "exp", "dd.MM.yyyy"); }},
        {.field = QStringLiteral("sarze"), .title = QStringLiteral("SARZE"), .width = 90},
        right("dodavka", QStringLiteral("DODAVKA"), 60),
        right("pocjedn", TfDodavkaP::tr("JEDNOTEK"), 60),
        right("cena", QStringLiteral("CENA"), 70),
        right("cenasdph", QStringLiteral("CENASDPH"), 70),
        right("dph", QStringLiteral("DPH"), 40),
        {.field = QStringLiteral("baleni"), .title = QStringLiteral("BALENI"), .width = 80},
        right("skladid", QStringLiteral("SKLADID"), 60),
    };
    return d;
}

}  // namespace

// The base class is built before noteNo_ and receivedAt_, so the definition takes its key from the
// request and not from delivery().
TfDodavkaP::TfDodavkaP(Session& session, const stock::DeliveryItemsRequest& request, QWidget* parent)
    : ListWindow(session, deliveryItemsDefinition({request.deliveryNoteNo, request.deliveryDateTime}),
                 parent),
      noteNo_(request.deliveryNoteNo),
      receivedAt_(request.deliveryDateTime) {
    result_.deliveryNoteNo = noteNo_;
    // "O" corrects and "X" cancels the current item instead of editing or deleting a row.
    for (QPushButton* b : {editButton(), deleteButton()}) {
        b->show();
        // Drops whatever connections the base class made from this button to the window; otherwise
        // one click would run both handlers. It must come before the connects below, or it would
        // remove those as well.
        disconnect(b, nullptr, this, nullptr);
    }
    connect(editButton(), &QPushButton::clicked, this, &TfDodavkaP::OBtnClick);
    connect(deleteButton(), &QPushButton::clicked, this, &TfDodavkaP::ZrusitBtnClick);
    QHBoxLayout* buttons = buttonLayout();
    // Counts on from the delete button, so the two added buttons follow it in the order they are
    // created.
    int at = buttons->indexOf(deleteButton()) + 1;
    change_ = AddListButton(buttons, at++, QStringLiteral("ZmenaBtn"), {}, {});
    help_ = AddListButton(buttons, at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), {});
    connect(change_, &QPushButton::clicked, this, &TfDodavkaP::ZmenaBtnClick);
    connect(help_, &QPushButton::clicked, this, &TfDodavkaP::HelpBtnClick);
    totals_ = new QLabel(this);
    totals_->setObjectName(QStringLiteral("CelkemLabel"));
    statusBar()->addPermanentWidget(totals_);
    // Needs change_ and help_ to exist already.
    setTexts();
    resize(1000, 480);
}

std::optional<stock::DeliveryItemsResult> TfDodavkaP::run(Session& session, QWidget* parent,
                                                          const stock::DeliveryItemsRequest& request) {
    TfDodavkaP window(session, request, parent);
    // Loads the list, totals and button states before the modal loop starts; the result is read
    // only after that loop ends.
    window.FormShow();
    session.ui.runModal(window);
    return window.result();
}

void TfDodavkaP::setTexts() {
    editButton()->setText(QStringLiteral("O"));
    editButton()->setToolTip(tr("oprava záznamu  o dodávce"));
    deleteButton()->setText(QStringLiteral("X"));
    deleteButton()->setToolTip(tr("zrušení záznamu  o dodávce"));
    change_->setText(tr("Změna čísla"));
    change_->setToolTip(tr("změna čísla dodacícího listu"));
    help_->setToolTip(tr("nápověda"));
}

void TfDodavkaP::retranslate() {
    ListWindow::retranslate();
    // The caption in the definition was made with the number at opening; noteNo_ may have changed
    // since.
    setWindowTitle(tr("Seznam položek dodávky č. ") + noteNo_);
    setTexts();
}

// Built anew on each call, so reads after a renumbering follow the new number.
DeliveryKey TfDodavkaP::delivery() const {
    return {noteNo_, receivedAt_};
}

void TfDodavkaP::FormShow() {
    result_ = {false, noteNo_};
    ListWindow::FormShow();
    showTotals();
    enableButtons();
}

void TfDodavkaP::showTotals() {
    const auto totals = ReadDeliveryTotals(session(), delivery());
    // A failed read clears the label rather than leaving an outdated sum.
    totals_->setText(totals ? DeliveryTotalsText(*totals) : QString());
}

void TfDodavkaP::enableButtons() {
    const bool write = !session().ReadOnlyUser;
    // Needs the list to be open, as it uses its row count. Only cancelling is tied to there being
    // a row; OBtnClick returns by itself when there is no current item.
    deleteButton()->setEnabled(write && count() > 0);
    editButton()->setEnabled(write);
    change_->setEnabled(write);
}

// The id of the following row is taken before openList() replaces the rows. After row 2 of rows 0
// to 4 is cancelled, the cursor lands on the former row 3. If the last row was changed, or the
// following one has vanished meanwhile, the cursor goes to the new last row. A correction moves it
// on in the same way.
void TfDodavkaP::reopenAfter(int row) {
    const QVariant next =
        row >= 0 && row + 1 < count() ? rows().at(row + 1).value(QStringLiteral("id")) : QVariant();
    openList();
    if (!next.isValid() || !locateId(next))
        setCurrentRow(count() - 1);
    showTotals();
    enableButtons();
}

void TfDodavkaP::ZrusitBtnClick() {
    grid()->setFocus();
    const auto item = currentRecord();
    if (!item || session().ReadOnlyUser)
        return;
    if (session().ui.ask(tr("Jste si jist(a), že chcete zrušit položku dodávky?") + QStringLiteral("\r\n") +
                             tr("Položka bude odečtena ze skladu."),
                         {Answer::Yes, Answer::No}, Severity::Information) != Answer::Yes)
        return;
    const int row = currentRow();
    const DeliveryItemChange change =
        CancelDeliveryItem(session(), item->value(QStringLiteral("id")).toInt());
    // An item already gone means the list is out of date, so it is reloaded too, but only this
    // window's own change sets the flag. After any other outcome the list and cursor stay as they
    // are.
    if (change == DeliveryItemChange::Done || change == DeliveryItemChange::ItemGone) {
        result_.changed = result_.changed || change == DeliveryItemChange::Done;
        reopenAfter(row);
    }
}

void TfDodavkaP::OBtnClick() {
    grid()->setFocus();
    const auto item = currentRecord();
    if (!item || session().ReadOnlyUser)
        return;
    if (session().ui.ask(tr("Jste si jist(a), že chcete opravit položku dodávky?") + QStringLiteral("\r\n") +
                             tr("Položka bude upravena na skladu."),
                         {Answer::Yes, Answer::No}, Severity::Information) != Answer::Yes)
        return;
    int packages = 0;
    // An entered 0 passes on to CorrectDeliveryItem, which answers Unchanged.
    if (!AskInteger(session(), tr("Oprava dodávky"), tr("Zadejte počet dodaných balení"), packages))
        return;
    const int row = currentRow();
    const DeliveryItemChange change =
        CorrectDeliveryItem(session(), item->value(QStringLiteral("id")).toInt(), packages);
    if (change == DeliveryItemChange::Done || change == DeliveryItemChange::ItemGone) {
        // Once set, the flag survives later actions that change nothing.
        result_.changed = result_.changed || change == DeliveryItemChange::Done;
        reopenAfter(row);
    }
}

void TfDodavkaP::ZmenaBtnClick() {
    if (session().ReadOnlyUser)
        return;
    // Without an answer the old number is used; ChangeDeliveryNoteNo then returns false and writes
    // nothing.
    const QString answer =
        session()
            .ui.inputText(tr("Číslo dod.listu"), tr("Zadejte číslo dodacího listu"), noteNo_)
            .value_or(noteNo_);
    // delivery() must still give the old number here, as it selects the rows to renumber; noteNo_
    // is replaced only after the write.
    const auto written = ChangeDeliveryNoteNo(session(), delivery(), answer);
    if (!written)
        return;
    if (*written) {
        noteNo_ = answer;
        setWindowTitle(tr("Seznam položek dodávky č. ") + noteNo_);
        // Renumbering alters neither the ids nor the order of the rows, so the row index is enough
        // to restore the cursor.
        const int row = currentRow();
        setWhere(DeliveryItemsCondition(), DeliveryItemsValues(delivery()));
        setCurrentRow(row);
        showTotals();
        enableButtons();
    }
    // The list of deliveries looks again after any use of the number, as it always did.
    result_.changed = true;
    result_.deliveryNoteNo = noteNo_;
    grid()->setFocus();
}

void TfDodavkaP::HelpBtnClick() {
    ShowHelp(session(), 94);
    grid()->setFocus();
}

}  // namespace karmo
