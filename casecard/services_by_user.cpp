/*
 * Lists the services of a visit with the user each is booked to, and lets a user with the
 * accounting right move a service to someone else. FormShow takes the visit from the session and
 * openList fills the grid, the button state and the sums by user; ObtnClick changes one service
 * and runs openList again. Key presses in the grid are routed to the dialog, where letters build a
 * prefix that selects the first service whose name starts with it. The grid's row numbers are
 * indexes into lines_, so both have to be filled in the same order.
 */
#include "casecard/services_by_user.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "casecard/case_card_reads.h"
#include "casecard/visit_operations.h"
#include "core/base/help.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

std::optional<QList<UserServiceLine>> ReadServicesByUser(Session& session, int visitId) {
    const auto rows = session.db.select(Sql(casecard::kServicesByUserSql).bind("id", visitId));
    if (!rows)
        return std::nullopt;
    QList<UserServiceLine> lines;
    for (const Row& r : *rows) {
        // The values are given by position and have to follow the field order of UserServiceLine.
        lines.append({r.value("cis").toInt(), r.value("nazev").toString(), r.value("pocet").toInt(),
                      r.value("cena").toDouble(), r.value("dph").toDouble(), r.value("celkem").toDouble(),
                      r.value("jmeno").toString(), r.value("doklad").toString(),
                      r.value("datum").toDateTime(), r.value("kus").toString(), r.value("kod").toString()});
    }
    return lines;
}

std::optional<QList<UserServiceSum>> ServiceSumsByUser(Session& session, int visitId) {
    const auto rows = session.db.select(Sql(casecard::kServiceSumsByUserSql).bind("id", visitId));
    if (!rows)
        return std::nullopt;
    QList<UserServiceSum> sums;
    for (const Row& r : *rows)
        sums.append({r.value("jmeno").toString(), r.value("suma").toDouble()});
    return sums;
}

bool ReassignService(Session& session, int cis, int userId) {
    const auto changed = session.db.execute(
        Sql("UPDATE vykony SET userID = :user WHERE cis = :cis").bind("user", userId).bind("cis", cis));
    // Success needs exactly one changed row; a service deleted in the meantime changes none and
    // gives false.
    return changed && *changed == 1;
}

TfVykonyUsr::TfVykonyUsr(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    // Enter is handled in keyPressEvent instead, where it starts the reassignment.
    setEnterKey(EnterKey::Ignored);
    ui.DBGrid1->setColumnCount(10);
    ui.DBGrid1->setHorizontalHeaderLabels({tr("Název"), tr("Počet"), tr("Cena"), tr("%DPH"), tr("Celkem"),
                                           tr("Zaúčtoval/Provedl"), tr("Doklad"), tr("Datum"),
                                           tr("Kus chovu"), tr("Kód st.zak.")});
    ui.DBGrid1->verticalHeader()->hide();
    // The typed search works while the list has the focus.
    ui.DBGrid1->installEventFilter(this);
    connect(ui.Obtn, &QPushButton::clicked, this, &TfVykonyUsr::ObtnClick);
    connect(ui.DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { ObtnClick(); });
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, 42); });
    connect(ui.DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row) {
        // Moving to a row that does not match the typed prefix ends the search. Moves made by
        // locatePrefix land on a matching row and keep it, and an empty prefix matches every name.
        if (row >= 0 && row < lines_.size() &&
            !UpperCaseCzech(lines_[row].name).startsWith(UpperCaseCzech(prefix_))) {
            prefix_.clear();
            ui.LocateT->clear();
        }
    });
}

void TfVykonyUsr::FormShow() {
    reassigned_ = false;
    // The visit is remembered here, so later reloads stay with it even if the session's current
    // visit changes.
    visitId_ = session_.CurrentVisitId;
    prefix_.clear();
    ui.LocateT->clear();
    openList(0);
    ui.DBGrid1->setFocus();
}

void TfVykonyUsr::openList(int locateCis) {
    const auto lines = ReadServicesByUser(session_, visitId_);
    // A failed read is shown as an empty list. lines_ is replaced before the grid is touched,
    // because the currentCellChanged handler looks rows up in it.
    lines_ = lines.value_or(QList<UserServiceLine>());
    ui.DBGrid1->setRowCount(int(lines_.size()));
    // The first row is the fallback when locateCis is not found, as with the 0 passed by FormShow;
    // -1 means there is no row to select.
    int locate = lines_.isEmpty() ? -1 : 0;
    for (int i = 0; i < lines_.size(); ++i) {
        const UserServiceLine& l = lines_[i];
        const QStringList cells = {l.name,
                                   QString::number(l.count),
                                   FormatTwoDecimals(l.price).trimmed(),
                                   QString::number(l.vat),
                                   FormatTwoDecimals(l.total).trimmed(),
                                   l.userName,
                                   l.document,
                                   l.at.toString(QStringLiteral("dd.MM.yyyy hh:mm")),
                                   l.herdAnimal,
                                   l.code};
        for (int c = 0; c < cells.size(); ++c)
            ui.DBGrid1->setItem(i, c, new QTableWidgetItem(cells[c]));
        if (l.cis == locateCis)
            locate = i;
    }
    if (locate >= 0)
        ui.DBGrid1->setCurrentCell(locate, 0);
    ui.Obtn->setEnabled(HasRight(session_, RightAccounting) && !lines_.isEmpty());
    ui.StatusBar->setText(lines ? tr(" Počet záznamů: ") + QString::number(lines_.size())
                                : QStringLiteral("  ") + tr("0 záznamů"));
    const auto sums = ServiceSumsByUser(session_, visitId_);
    QStringList names, amounts;
    double total = 0;
    for (const UserServiceSum& sum : sums.value_or(QList<UserServiceSum>())) {
        names.append(sum.userName);
        amounts.append(FormatRoundedHundredth(sum.sum));
        // Adds the sums as read, not the formatted texts, so rounding for display does not build
        // up in the total.
        total += sum.sum;
    }
    ui.LJmena->setText(names.join(QStringLiteral("\r\n")));
    ui.LSumy->setText(amounts.join(QStringLiteral("\r\n")));
    ui.LCelkem->setText(FormatRoundedHundredth(total));
}

void TfVykonyUsr::ObtnClick() {
    // Returns the focus from the button to the list, where the typed search works.
    ui.DBGrid1->setFocus();
    const int row = ui.DBGrid1->currentRow();
    // The rule of the button holds for the double click and Enter too.
    if (!HasRight(session_, RightAccounting) || row < 0 || row >= lines_.size())
        return;
    const int cis = lines_[row].cis;
    const auto user = ChooseUser(session_, tr("Seznam uživatelů"), tr("Vyberte uživatele"));
    // Leaving the choice without a user, or with an id that is not positive, changes nothing.
    if (!user || user->id <= 0)
        return;
    if (!ReassignService(session_, cis, user->id))
        return;
    reassigned_ = true;
    // Reads everything again, since the sums by user shift too, and comes back to the same
    // service.
    openList(cis);
}

void TfVykonyUsr::locatePrefix() {
    ui.LocateT->setText(prefix_);
    const QString wanted = UpperCaseCzech(prefix_);
    // Without a match the current row and the prefix both stay, so the user can correct the text
    // with Backspace. Both sides are put in upper case, which makes the search ignore case.
    for (int i = 0; i < lines_.size(); ++i) {
        if (UpperCaseCzech(lines_[i].name).startsWith(wanted)) {
            ui.DBGrid1->setCurrentCell(i, 0);
            return;
        }
    }
}

bool TfVykonyUsr::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Up, Down, the page keys and Tab stay with the grid. Other keys go to the dialog's
        // handler and are consumed, so the grid's own key handling does not see them.
        if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down && key->key() != Qt::Key_PageUp &&
            key->key() != Qt::Key_PageDown && key->key() != Qt::Key_Tab) {
            keyPressEvent(key);
            return true;
        }
    }
    return UiFormDialog::eventFilter(watched, event);
}

void TfVykonyUsr::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Follows the button's state, so Enter does nothing without the right or with an empty
        // list, and it is not passed on to the base dialog.
        if (ui.Obtn->isEnabled())
            ObtnClick();
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        // Chopping an empty prefix has no effect. Once the prefix is empty, locatePrefix selects
        // the first row, as every name starts with it.
        prefix_.chop(1);
        locatePrefix();
        return;
    }
    // Escape and keys without printable text go to the base dialog. The test for empty text has to
    // come before at(0), which needs at least one character.
    if (event->key() == Qt::Key_Escape || event->text().isEmpty() || !event->text().at(0).isPrint()) {
        UiFormDialog::keyPressEvent(event);
        return;
    }
    // Typing "r" and then "e" searches first for "R", then for "RE", from the top of the list each
    // time.
    prefix_ += event->text();
    locatePrefix();
}

}  // namespace karmo
