/*
 * Shows the service lines of the session's current visit with a sum per user, and lets a user with
 * the accounting right hand the selected line to someone else. FormShow copies the visit id and
 * openList fills the model, lines_ and the labels from it; ObtnClick writes the new user and goes
 * through openList again. A grid row number is an index into lines_, so the two must be refilled
 * together. Keys typed in the grid pass through eventFilter to keyPressEvent, which edits prefix_,
 * and locatePrefix moves the selection.
 */
#include "casecard/services_by_user_window.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "casecard/visit_operations.h"
#include "core/base/help.h"
#include "core/base/session.h"
#include "core/grid/rows_model.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

TfVykonyUsr::TfVykonyUsr(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setEnterKey(EnterKey::Ignored);
    // The formatter keeps the bare pointer to the field name, so pass a literal or text that
    // outlives the model.
    const auto twoDecimals = [](const char* field) {
        return [field](const Row& r) { return FormatTwoDecimals(r.value(field).toDouble()).trimmed(); };
    };
    model_ = new RowsModel(
        [twoDecimals] {
            return QList<GridColumn>{
                {QStringLiteral("nazev"), tr("Název")},
                {QStringLiteral("pocet"), tr("Počet"), 0, Qt::AlignLeft,
                 [](const Row& r) { return QString::number(r.value("pocet").toInt()); }},
                {QStringLiteral("cena"), tr("Cena"), 0, Qt::AlignLeft, twoDecimals("cena")},
                {QStringLiteral("dph"), tr("%DPH"), 0, Qt::AlignLeft,
                 [](const Row& r) { return ListFieldText(r.value("dph").toDouble()); }},
                {QStringLiteral("celkem"), tr("Celkem"), 0, Qt::AlignLeft, twoDecimals("celkem")},
                {QStringLiteral("jmeno"), tr("Zaúčtoval/Provedl")},
                {QStringLiteral("doklad"), tr("Doklad")},
                {QStringLiteral("datum"), tr("Datum"), 0, Qt::AlignLeft,
                 [](const Row& r) {
                     return r.value("datum").toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
                 }},
                {QStringLiteral("kus"), tr("Kus chovu")},
                {QStringLiteral("kod"), tr("Kód st.zak.")}};
        },
        this);
    ShowRows(ui.DBGrid1, model_);
    // The typed search works while the list has the focus.
    ui.DBGrid1->installEventFilter(this);
    connect(ui.Obtn, &QPushButton::clicked, this, &TfVykonyUsr::ObtnClick);
    connect(ui.DBGrid1, &QTableView::doubleClicked, this, [this] { ObtnClick(); });
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, 42); });
    // Connected after ShowRows, because Qt gives a view a new selection model with its model.
    // Moving to a line that does not start with the typed text ends the search, while a jump by
    // locatePrefix lands on a match and keeps it. The row is -1 when nothing is current.
    connect(ui.DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                const int row = current.row();
                if (row >= 0 && row < lines_.size() &&
                    !UpperCaseCzech(lines_[row].name).startsWith(UpperCaseCzech(prefix_))) {
                    prefix_.clear();
                    ui.LocateT->clear();
                }
            });
}

void TfVykonyUsr::FormShow() {
    reassigned_ = false;
    visitId_ = session_.CurrentVisitId;
    prefix_.clear();
    ui.LocateT->clear();
    openList(0);
    ui.DBGrid1->setFocus();
}

void TfVykonyUsr::openList(int locateCis) {
    const auto lines = ReadServiceByUserRows(session_, visitId_);
    model_->setRows(lines.value_or(Rows()));
    lines_.clear();
    // Built from the rows the model holds, so that index i means the same line in both.
    for (const Row& row : model_->rows())
        lines_.append(UserServiceLineOf(row));
    // The first row is the fallback when locateCis is not in the list, and -1 leaves an empty list
    // without a selection.
    int locate = lines_.isEmpty() ? -1 : 0;
    for (int i = 0; i < lines_.size(); ++i) {
        if (lines_[i].cis == locateCis)
            locate = i;
    }
    if (locate >= 0)
        ui.DBGrid1->setCurrentIndex(model_->index(locate, 0));
    ui.Obtn->setEnabled(HasRight(session_, RightAccounting) && !lines_.isEmpty());
    // A failed read shows "0 záznamů", a read that found nothing shows a count of 0.
    ui.StatusBar->setText(lines ? tr(" Počet záznamů: ") + QString::number(lines_.size())
                                : QStringLiteral("  ") + tr("0 záznamů"));
    const auto sums = ServiceSumsByUser(session_, visitId_);
    QStringList names, amounts;
    double total = 0;
    for (const UserServiceSum& sum : sums.value_or(QList<UserServiceSum>())) {
        names.append(sum.userName);
        amounts.append(FormatRoundedHundredth(sum.sum));
        total += sum.sum;
    }
    ui.LJmena->setText(names.join(QStringLiteral("\r\n")));
    ui.LSumy->setText(amounts.join(QStringLiteral("\r\n")));
    ui.LCelkem->setText(FormatRoundedHundredth(total));
}

void TfVykonyUsr::ObtnClick() {
    ui.DBGrid1->setFocus();
    const int row = ui.DBGrid1->currentIndex().row();
    // The rule of the button holds for the double click and Enter too.
    if (!HasRight(session_, RightAccounting) || row < 0 || row >= lines_.size())
        return;
    // Copied before the reload, as openList clears lines_; passing it on brings the selection back
    // to the same line.
    const int cis = lines_[row].cis;
    const auto user = ChooseUser(session_, tr("Seznam uživatelů"), tr("Vyberte uživatele"));
    if (!user || user->id <= 0)
        return;
    if (!ReassignService(session_, cis, user->id))
        return;
    reassigned_ = true;
    openList(cis);
}

// Selects the first line from the top that matches. Without a match the selection and the typed
// text stay; an empty prefix matches the first line.
void TfVykonyUsr::locatePrefix() {
    ui.LocateT->setText(prefix_);
    const QString wanted = UpperCaseCzech(prefix_);
    for (int i = 0; i < lines_.size(); ++i) {
        if (UpperCaseCzech(lines_[i].name).startsWith(wanted)) {
            ui.DBGrid1->setCurrentIndex(model_->index(i, 0));
            return;
        }
    }
}

bool TfVykonyUsr::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down && key->key() != Qt::Key_PageUp &&
            key->key() != Qt::Key_PageDown && key->key() != Qt::Key_Tab) {
            keyPressEvent(key);
            // Swallowed, or the view's own keyboard search would act on the same key.
            return true;
        }
    }
    return UiFormDialog::eventFilter(watched, event);
}

void TfVykonyUsr::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (ui.Obtn->isEnabled())
            ObtnClick();
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        prefix_.chop(1);
        locatePrefix();
        return;
    }
    // The test for empty text must come before at(0), which needs a character.
    if (event->key() == Qt::Key_Escape || event->text().isEmpty() || !event->text().at(0).isPrint()) {
        UiFormDialog::keyPressEvent(event);
        return;
    }
    prefix_ += event->text();
    locatePrefix();
}

}  // namespace karmo
