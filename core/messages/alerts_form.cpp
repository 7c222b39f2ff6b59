/*
 * Shows the messages of the chosen view in a grid, with the current one's text below it. reopen()
 * reads the rows through the store into rows_ and copies them to model_ in the same order, so a
 * grid row number is also an index into rows_. rowChanged() then shows the text and sets the
 * buttons for the current message. After a successful save, deletion or read mark the list is read
 * again. The constructor reads no messages, so FormShow() has to run before the form is shown.
 */
#include "core/messages/alerts_form.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/messages/alert_form.h"
#include "core/messages/user_alerts.h"

namespace karmo {

namespace {

// The order has to match both the header labels in retranslate() and the items that reopen() puts
// in a row. AlertColumnCount stays last, because its value gives the model its number of columns.
enum AlertColumn { StatusColumn, DateColumn, ToColumn, FromColumn, SubjectColumn, AlertColumnCount };

QString statusMark(int stav) {
    switch (stav) {
        case AlertAnswerRequested:
            return QStringLiteral("!");
        case AlertAnswered:
            return QStringLiteral("R");
        default:
            return {};
    }
}

}  // namespace

TfAlerts::TfAlerts(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    model_ = new QStandardItemModel(0, AlertColumnCount, this);
    ui.DBGrid1->setModel(model_);
    ui.DBGrid1->horizontalHeader()->setSectionResizeMode(StatusColumn, QHeaderView::ResizeToContents);
    ui.Splitter1->setStretchFactor(0, 1);
    setEnterKey(EnterKey::Ignored);

    // This has to come after setModel(), which gives the view a new selection model.
    connect(ui.DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfAlerts::rowChanged);
    connect(ui.DBGrid1, &QTableView::doubleClicked, this, [this] {
        if (ui.OBtn->isEnabled())
            OBtnClick();
    });
    connect(ui.Dorucene, &QRadioButton::clicked, this, &TfAlerts::PostaClick);
    connect(ui.Odeslane, &QRadioButton::clicked, this, &TfAlerts::PostaClick);
    connect(ui.ChkVse, &QCheckBox::clicked, this, &TfAlerts::ChkVseClick);
    connect(ui.NBtn, &QPushButton::clicked, this, &TfAlerts::NBtnClick);
    connect(ui.OBtn, &QPushButton::clicked, this, &TfAlerts::OBtnClick);
    connect(ui.RBtn, &QPushButton::clicked, this, &TfAlerts::RBtnClick);
    connect(ui.ZBtn, &QPushButton::clicked, this, &TfAlerts::ZBtnClick);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfAlerts::TiskBtnClick);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, 75); });
    // Comes last because retranslate() needs model_ to exist.
    retranslate();
}

void TfAlerts::retranslate() {
    UiFormDialog::retranslate();
    setWindowTitle(tr("Seznam vzkazů") + QLatin1Char(' ') + session_.CurrentUser.UserName);
    model_->setHorizontalHeaderLabels({QString(), tr("datum"), tr("pro"), tr("od"), tr("předmět")});
    ui.Label1->setText(tr("Počet zpráv: ") + QString::number(rows_.size()));
}

// setChecked() does not emit clicked(), so neither PostaClick() nor ChkVseClick() runs here, and
// the list is read once, by reopen(0).
void TfAlerts::FormShow() {
    ui.Dorucene->setChecked(true);
    ui.ChkVse->setChecked(false);
    ui.ChkVse->setEnabled(MayShowAllAlerts(session_));
    ui.odpoved->hide();
    // This stands only when no message becomes current; otherwise rowChanged(), reached through
    // reopen(), sets the button by the view.
    ui.NBtn->setEnabled(true);
    reopen(0);
    ui.DBGrid1->setFocus(Qt::OtherFocusReason);
}

AlertView TfAlerts::view() const {
    return ui.Odeslane->isChecked() ? AlertView::Sent : AlertView::Received;
}

void TfAlerts::reopen(int id, int row) {
    const bool all = ui.ChkVse->isChecked();
    const auto alerts = ReadAlerts(session_, view(), all);
    if (!alerts)
        return;  // reported; the list stays as it was
    rows_ = *alerts;
    {
        // rows_ already holds the new list while the model is still being refilled. A
        // currentRowChanged signal in between would let rowChanged() pair a row number with the
        // wrong message and perhaps mark that one read.
        const QSignalBlocker blocker(ui.DBGrid1->selectionModel());
        model_->removeRows(0, model_->rowCount());
        for (const AlertRow& alert : rows_) {
            QList<QStandardItem*> items{new QStandardItem(statusMark(alert.stav)),
                                        new QStandardItem(AlertDateText(alert.datum)),
                                        new QStandardItem(alert.recipient), new QStandardItem(alert.fromUser),
                                        new QStandardItem(alert.predmet)};
            // The two marks are independent: an unread message that asks for an answer is both red
            // and bold.
            for (QStandardItem* item : items) {
                if (alert.stav == AlertAnswerRequested)
                    item->setForeground(QColor(Qt::red));
                if (!alert.read) {
                    QFont font = ui.DBGrid1->font();
                    font.setBold(true);
                    item->setFont(font);
                }
            }
            model_->appendRow(items);
        }
    }
    // If the count fails, the number of rows just read is shown instead.
    const auto count = CountAlerts(session_, view(), all);
    ui.Label1->setText(tr("Počet zpráv: ") + QString::number(count.value_or(static_cast<int>(rows_.size()))));
    const bool any = !rows_.isEmpty();
    // For an empty list this is the final state, since rowChanged() returns before it reaches the
    // buttons. Otherwise rowChanged() sets change, delete and reply for the current message, while
    // print stays enabled.
    ui.OBtn->setEnabled(any);
    ui.ZBtn->setEnabled(any);
    ui.RBtn->setEnabled(any);
    ui.TiskBtn->setEnabled(any);
    const bool sent = view() == AlertView::Sent;
    // The user's own received messages need no recipient column and his own sent ones no sender
    // column. With every message shown, both columns are needed.
    ui.DBGrid1->setColumnHidden(ToColumn, !(sent || all));
    ui.DBGrid1->setColumnHidden(FromColumn, sent && !all);

    int target = -1;
    for (int i = 0; i < rows_.size() && id > 0; ++i) {
        if (rows_[i].id == id)
            target = i;
    }
    // The old row number is limited to the new list. After the last of five messages (row 4) is
    // deleted, four remain, and qBound(0, 4, 3) selects row 3.
    if (target < 0 && any)
        target = qBound(0, row, static_cast<int>(rows_.size()) - 1);
    setCurrentRow(target);
    rowChanged();
}

int TfAlerts::currentRow() const {
    const QModelIndex index = ui.DBGrid1->currentIndex();
    return index.isValid() ? index.row() : -1;
}

// Changes the row silently, so the caller has to call rowChanged() afterwards. The index lies in
// DateColumn, which reopen() does not hide.
void TfAlerts::setCurrentRow(int row) {
    const QSignalBlocker blocker(ui.DBGrid1->selectionModel());
    if (row < 0 || row >= model_->rowCount()) {
        ui.DBGrid1->setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex index = model_->index(row, DateColumn);
    ui.DBGrid1->setCurrentIndex(index);
    ui.DBGrid1->scrollTo(index);
}

// Returns a copy, so a handler can go on using it after reopen() has replaced rows_.
std::optional<AlertRow> TfAlerts::currentAlert() const {
    const int row = currentRow();
    if (row < 0 || row >= rows_.size())
        return std::nullopt;
    return rows_[row];
}

bool TfAlerts::locateId(int id) {
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].id == id) {
            setCurrentRow(i);
            rowChanged();
            return true;
        }
    }
    return false;
}

void TfAlerts::rowChanged() {
    const auto alert = currentAlert();
    if (!alert) {
        ui.MemoV->clear();
        ui.odpoved->hide();
        return;
    }
    ui.MemoV->setPlainText(alert->vzkaz);
    ui.odpoved->setVisible(alert->stav == AlertAnswerRequested);
    const AlertView shown = view();
    ui.NBtn->setEnabled(shown == AlertView::Sent);
    const AlertActions actions = AlertActionsFor(session_, shown, *alert);
    ui.OBtn->setEnabled(actions.change);
    ui.ZBtn->setEnabled(actions.remove);
    ui.RBtn->setEnabled(actions.reply);
    // reopen() calls rowChanged() again, and this ends because the message then comes back as
    // read. Reopening after a failed mark would find it still unread and repeat the whole round.
    if (MarksReadWhenViewed(session_, shown, *alert) && MarkAlertRead(session_.db, alert->id))
        reopen(alert->id, currentRow());
}

void TfAlerts::PostaClick() {
    reopen(0);
}

void TfAlerts::ChkVseClick() {
    reopen(0);
}

void TfAlerts::runAlertForm(const AlertRequest& request) {
    // A reply to someone else is not among the user's own received messages, so its id is not
    // found there and the present row number keeps the place.
    if (const std::optional<int> saved = TfAlert::run(session_, this, request))
        reopen(*saved, currentRow());
    ui.DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TfAlerts::NBtnClick() {
    if (!ui.NBtn->isEnabled())
        return;
    runAlertForm({});
}

void TfAlerts::RBtnClick() {
    const auto alert = currentAlert();
    if (!alert || !ui.RBtn->isEnabled())
        return;
    const bool quote =
        session_.ui.ask(tr("Zahrnout zprávu do odpovědi?"), {Answer::Yes, Answer::No}) == Answer::Yes;
    // The prefix is added without a space and without looking for an earlier one: "Test" becomes
    // "Re:Test", and a reply to that "Re:Re:Test".
    runAlertForm({.answered = alert->id,
                  .reply = ReplyParts{alert->fromUser, QStringLiteral("Re:") + alert->predmet,
                                      quote ? ui.MemoV->toPlainText() : QString()}});
}

void TfAlerts::OBtnClick() {
    const auto alert = currentAlert();
    if (!alert || !ui.OBtn->isEnabled())
        return;
    AlertRow shown = *alert;
    shown.vzkaz = ui.MemoV->toPlainText();
    runAlertForm({.changed = shown});
}

void TfAlerts::ZBtnClick() {
    const auto alert = currentAlert();
    if (!alert || !ui.ZBtn->isEnabled())
        return;
    if (session_.ui.ask(tr("Chcete opravdu smazat záznam?"), {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    // Id 0 matches no message, so this row number decides, and the message that moves up into the
    // gap becomes current.
    const int row = currentRow();
    if (DeleteAlert(session_.db, alert->id))
        reopen(0, row);
}

void TfAlerts::TiskBtnClick() {
    const auto alert = currentAlert();
    if (alert && ui.TiskBtn->isEnabled())
        PrintAlert(session_, *alert);
}

void TfAlerts::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter opens the change form only from the grid and only when change is allowed; otherwise
    // the base class handles the key.
    if (enter && ui.DBGrid1->hasFocus() && ui.OBtn->isEnabled()) {
        OBtnClick();
        return;
    }
    UiFormDialog::keyPressEvent(event);
}

void OpenAlerts(Session& session, QWidget* owner) {
    {
        // The inner block destroys the form before the owner's buttons are updated.
        TfAlerts list(session, owner);
        list.FormShow();
        session.ui.runModal(list);
    }
    if (owner) {
        UpdateAlertButtons(session, owner->findChild<QWidget*>(QStringLiteral("AtentABtn")),
                           owner->findChild<QWidget*>(QStringLiteral("AtentNBtn")));
    }
}

}  // namespace karmo
