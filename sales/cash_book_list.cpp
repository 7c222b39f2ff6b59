/*
 * Drives the cash book window on top of ListWindow. The definition supplies the query, the columns
 * and the new and edit actions; the constructor adds the book's own delete, the takings and report
 * buttons and the balance in the status bar. A button's slot collects its input first, hands the
 * work to the cash book and takings functions, and then brings the list to the row concerned
 * through goToLast or reopenOn. A reset of the list's model refreshes the balance, except while
 * FormShow holds that back. A cancelled question or an empty optional ends a slot before its later
 * steps.
 */
#include "sales/cash_book_list.h"

#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/list_neighbour.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/dialogs/text_box_dialog.h"
#include "core/output/output_files.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"
#include "core/settings/registration_data.h"
#include "sales/cash_book.h"
#include "sales/cash_entry_dialog.h"

// The cash book has Czech texts only, also under the English interface: its texts are not
// translated.
namespace karmo {

namespace {

QString cashBookAmountCell(const QSqlRecord& row, const char* field) {
    return FormatTwoDecimals(row.value(QString::fromLatin1(field)).toDouble()).trimmed();
}

ListDefinition cashBookDefinition() {
    // Paging and initial order come from the same query object, so the two cannot drift apart when
    // the query changes.
    const ListRowsQuery query = CashBookRowsQuery();
    ListDefinition d;
    d.objectName = QStringLiteral("fPokladna");
    d.caption = QStringLiteral("Pokladna");
    d.paging = query.paging;
    d.initialOrder = query.order;
    d.sort = ListSort::None;
    d.columns = {
        {.field = QStringLiteral("datum"),
         .title = QStringLiteral("Datum"),
         .width = 110,
         .text =
             [](const QSqlRecord& row) {
                 return row.value(QStringLiteral("datum"))
                     .toDateTime()
                     .toString(QStringLiteral("dd.MM.yyyy hh:mm"));
             }},
        {.field = QStringLiteral("polozka"), .title = QStringLiteral("Položka"), .width = 260},
        {.field = QStringLiteral("prijem"),
         .title = QStringLiteral("Příjem"),
         .width = 80,
         .alignment = Qt::AlignRight,
         .text = [](const QSqlRecord& row) { return cashBookAmountCell(row, "prijem"); }},
        {.field = QStringLiteral("vydaj"),
         .title = QStringLiteral("Výdaj"),
         .width = 80,
         .alignment = Qt::AlignRight,
         .text = [](const QSqlRecord& row) { return cashBookAmountCell(row, "vydaj"); }},
        {.field = QStringLiteral("trzbaod"), .title = QStringLiteral("Tržba od"), .width = 120},
        {.field = QStringLiteral("jmeno"), .title = QStringLiteral("Zaúčtoval"), .width = 120},
    };
    // A default CashEntry is passed as the new entry. The recorder name may stay empty, because
    // the dialog shows the current user for an entry with id 0. The id handed back is that of the
    // saved entry; nullopt means that nothing was saved.
    d.onNew = [](ListWindow& w) -> std::optional<QVariant> {
        if (const auto id = TfPoklDoklad::run(w.session(), &w, CashEntry{}, QString()))
            return QVariant(*id);
        return std::nullopt;
    };
    // The recorder's name travels beside the entry, taken from the row's joined text, because the
    // dialog only displays it and does not save it.
    d.onEdit = [](ListWindow& w, const QSqlRecord& row) -> std::optional<QVariant> {
        if (const auto id = TfPoklDoklad::run(w.session(), &w, CashEntryOfRow(row),
                                              row.value(QStringLiteral("jmeno")).toString()))
            return QVariant(*id);
        return std::nullopt;
    };
    return d;
}

}  // namespace

TfPokladna::TfPokladna(CommandContext& context)
    : ListWindow(context.session, cashBookDefinition(), context.parent), context_(context) {
    newButton()->setToolTip(QStringLiteral("nový záznam"));
    editButton()->setToolTip(QStringLiteral("oprava záznamu"));
    // The book's own delete: it asks its own question and lands on the row after the deleted one.
    deleteButton()->setToolTip(QStringLiteral("smaže záznam"));
    deleteButton()->show();
    // Delete is wired to this class directly: the definition sets callbacks for new and edit only.
    connect(deleteButton(), &QPushButton::clicked, this, &TfPokladna::ZBtnClick);
    closeButton()->setToolTip(QStringLiteral("zavře okno"));

    QHBoxLayout* buttons = buttonLayout();
    // The position rises with each call of add through the captured reference, so the buttons
    // stand behind the delete button in the order of the calls below. With delete at index 2,
    // "SumaceBtn" goes to 3 and "DoplatekBtn" to 4.
    int at = buttons->indexOf(deleteButton()) + 1;
    // Captions and tips go through fromUtf8 because their Czech letters take more than one byte;
    // fromLatin1 would garble them. It serves for the object names, which are plain ASCII.
    const auto add = [&](const char* name, const char* text, const char* tip, void (TfPokladna::*slot)()) {
        QPushButton* b = AddListButton(buttons, at++, QString::fromLatin1(name), QString::fromUtf8(text),
                                       QString::fromUtf8(tip));
        connect(b, &QPushButton::clicked, this, slot);
    };
    add("SumaceBtn", "&Sumace tržeb", "sloučí tržby období do jednoho řádku za uživatele",
        &TfPokladna::SumaceBtnClick);
    add("DoplatekBtn", "Doplatek", "doplatek tržby vybraného uživatele", &TfPokladna::DoplatekBtnClick);
    add("DoplatkyBtn", "Doplatky", "doplatky tržeb všech uživatelů", &TfPokladna::DoplatkyBtnClick);
    add("TrzbaBtn", "&Tržba", "tržba vybraného uživatele za období", &TfPokladna::TrzbaBtnClick);
    add("TrzbyBtn", "Trž&by", "tržby všech uživatelů za období", &TfPokladna::TrzbyBtnClick);
    add("HesloBtn", "Heslo", "heslo pro přístup k pokladně", &TfPokladna::HesloBtnClick);
    add("HelpBtn", "?", "nápověda", &TfPokladna::HelpBtnClick);
    add("PrehledBtn", "Přehled", "přehled přijatých tržeb za období", &TfPokladna::PrehledBtnClick);
    add("SumarizaceBtn", "Sumarizace", "veškeré přijaté tržby podle uživatelů",
        &TfPokladna::SumarizaceBtnClick);

    balanceCaption_ = new QLabel(QStringLiteral("Stav pokladny:"), statusBar());
    balanceCaption_->setObjectName(QStringLiteral("StavLabel"));
    QFont bold = balanceCaption_->font();
    bold.setBold(true);
    balanceCaption_->setFont(bold);
    balance_ = new QLabel(statusBar());
    balance_->setObjectName(QStringLiteral("Stav"));
    balance_->setFont(bold);
    statusBar()->addPermanentWidget(balanceCaption_);
    statusBar()->addPermanentWidget(balance_);
    // Every reading of the book shows its balance again.
    connect(grid()->model(), &QAbstractItemModel::modelReset, this, [this] {
        if (!holdBalance_)
            showBalance();
    });
    resize(900, 560);
}

// Reads the book only when FormShow has not run yet. A caller such as cdCashBook runs it before
// the window is displayed, and shown_ then spares a second reading.
void TfPokladna::firstShow() {
    if (!shown_)
        FormShow();
}

void TfPokladna::FormShow() {
    shown_ = true;
    // The base reading and a possible second one in goToLast may each reset the model. The flag
    // keeps the reset handler from querying the balance every time; it must be cleared again
    // before the end, or later readings would leave the old balance standing.
    holdBalance_ = true;
    ListWindow::FormShow();
    goToLast();
    holdBalance_ = false;
    showBalance();
    grid()->setFocus();
}

// Asks the database for the last entry's id and does not trust the loaded rows, which may be only
// a part of the book or older than the last write. Without a valid id the list stays as it is. An
// entry still not found after a fresh reading also ends the method quietly.
void TfPokladna::goToLast() {
    const auto last = LastCashEntryId(session().db);
    if (!last || !last->isValid())
        return;
    if (!locateId(*last)) {
        // Written since the list was read: read it again.
        openList();
        if (!locateId(*last))
            return;
    }
    // A window read at the last row holds that row alone: the rows above it fill the screen.
    if (!startReached() && currentRow() == 0)
        extendUp();
    // The row count must be taken after extendUp, which can put rows above the current one. If 40
    // rows join a single loaded one, count() is 41 and the last row has index 40.
    setCurrentRow(count() - 1);
}

// The figure is queried, not summed from the grid, since the list may hold only part of the book.
// When no balance comes back the label is emptied, so an outdated amount does not stay on screen.
void TfPokladna::showBalance() {
    const auto balance = ShowCashBalance(session().db);
    balance_->setText(balance ? CashBalanceText(*balance) : QString());
}

QString TfPokladna::balanceText() const {
    return balance_->text();
}

// The list is read first and searched afterwards, so the search sees the state after the write. An
// invalid id goes straight to the last row. The focus returns from the pressed button to the grid.
void TfPokladna::reopenOn(const QVariant& id) {
    openList();
    if (!id.isValid() || !locateId(id))
        goToLast();
    grid()->setFocus();
}

// Also reached by the X key through bookKey, hence the check for a current row. Any answer other
// than Yes, including a closed question, keeps the entry.
void TfPokladna::ZBtnClick() {
    const auto row = currentRecord();
    if (!row)
        return;
    if (session().ui.ask(QStringLiteral("Jste si jist(a), že chcete smazat vybraný záznam?"),
                         {Answer::Yes, Answer::No}, Severity::Information) != Answer::Yes)
        return;
    // The row after the deleted one becomes current; after the last row, the new last row.
    const QVariant next = NeighbourId(*this, QStringLiteral("id"), false);
    // The neighbour had to be looked up before this call, while the row still had its place in the
    // list. If the delete fails, the list and its current row are left alone.
    if (!DeleteCashEntry(session(), row->value(QStringLiteral("id"))))
        return;
    reopenOn(next);
}

std::optional<TakingsUser> TfPokladna::pickActiveUser() {
    const auto users = ActiveTakingsUsers(session().db);
    if (!users)
        return std::nullopt;
    QStringList names;
    for (const TakingsUser& user : *users)
        names << user.name;
    const auto choice = AskChoice(session(), QStringLiteral("Seznam aktivních uživatelů"),
                                  QStringLiteral("Vyberte uživatele"), names);
    if (!choice || choice->index < 0)
        return std::nullopt;
    // The names were filled in the order of users, so an index into one fits the other. Sorting or
    // filtering only the names would pick the wrong user.
    return users->at(choice->index);
}

// Both the period and the user must be given before anything is written; a cancel at either
// question leaves the book as it was.
void TfPokladna::TrzbaBtnClick() {
    TfObcasi& period = context_.host.dialogs(session()).fObcasi();
    if (!period.run())
        return;
    const auto user = pickActiveUser();
    if (!user)
        return;
    const TakingsPeriodTexts texts{period.datum1(), period.cas1(), period.datum2(), period.cas2()};
    // The outcomes are listed without a default, so that a compiler with switch warnings can point
    // here when another is added. Only Written moves the list.
    switch (TakeInTakings(session(), *user, texts)) {
        case TakingsOutcome::AlreadyTaken:
            session().ui.message(
                Severity::Warning,
                QStringLiteral("Tržba uživatele %1 za toto období už byla přijata.").arg(user->name));
            return;
        case TakingsOutcome::Written:
            goToLast();
            return;
        case TakingsOutcome::NoTopUp:
        case TakingsOutcome::Failed:
            return;
    }
}

// Both parts can apply to one run: with three entries written and one user left out, the list
// moves to the last entry first and the message then appears over the updated book. An empty
// message means there is nothing to tell.
void TfPokladna::showRun(const std::optional<TakingsRun>& run) {
    if (!run)
        return;
    if (run->written > 0)
        goToLast();
    if (const QString message = TakingsRunMessage(*run); !message.isEmpty())
        session().ui.message(Severity::Warning, message);
}

// A missing list leaves the report file untouched, whereas an empty one is still written and
// finished.
void TfPokladna::saveLines(const std::optional<QStringList>& lines) {
    if (!lines)
        return;
    TextReportFile file(session());
    file.addLines(*lines);
    file.finish(ReportSavedMessage(session().paths, QStringLiteral("sestava.txt")));
}

void TfPokladna::TrzbyBtnClick() {
    TfObcasi& period = context_.host.dialogs(session()).fObcasi();
    if (!period.run())
        return;
    const TakingsPeriodTexts texts{period.datum1(), period.cas1(), period.datum2(), period.cas2()};
    showRun(TakeInAllTakings(session(), texts));
}

// Needs no period, only the user. NoTopUp is an ordinary answer here and gets an information
// message, not a warning.
void TfPokladna::DoplatekBtnClick() {
    const auto user = pickActiveUser();
    if (!user)
        return;
    switch (TopUpTakings(session(), *user)) {
        case TakingsOutcome::NoTopUp:
            session().ui.message(Severity::Information, user->name + QStringLiteral(" nemá žádný doplatek."));
            return;
        case TakingsOutcome::Written:
            goToLast();
            return;
        case TakingsOutcome::AlreadyTaken:
        case TakingsOutcome::Failed:
            return;
    }
}

void TfPokladna::DoplatkyBtnClick() {
    showRun(TopUpAllTakings(session()));
}

void TfPokladna::SumaceBtnClick() {
    // This period dialog gives two day texts without times, unlike the one used for taking takings
    // in.
    TfObdobi& period = context_.host.dialogs(session()).fObdobi();
    if (!period.run())
        return;
    if (!ConsolidateTakings(session(), period.edit1(), period.edit2()))
        return;
    // The consolidated rows stand at the period's last day, midnight.
    const auto first = FirstCashEntryAt(session().db, QDateTime(DateFromText(period.edit2()), QTime(0, 0)));
    // An empty optional becomes an invalid id here, which reopenOn answers by going to the last
    // row.
    reopenOn(first.value_or(QVariant()));
}

void TfPokladna::HesloBtnClick() {
    QString password;
    // The limit of 8 characters stands both in the prompt and in the last argument; change them
    // together.
    if (!InputPassword(session().ui, QStringLiteral("Heslo pro přístup k pokladně"),
                       QStringLiteral("Zadejte heslo (max 8 znaků)"), QLatin1Char('*'), password, 8))
        return;
    // A failed write keeps the password that was in force (the failure is reported).
    SetAccessPassword(session(), password);
    grid()->setFocus();
}

void TfPokladna::HelpBtnClick() {
    ShowHelp(session(), 49);
    grid()->setFocus();
}

void TfPokladna::PrehledBtnClick() {
    TfObdobi& period = context_.host.dialogs(session()).fObdobi();
    if (!period.run())
        return;
    const auto users = TakingsOverviewUsers(session().db);
    if (!users)
        return;
    QStringList names;
    for (const TakingsUser& user : *users)
        names << user.name;
    const auto choice =
        AskChoice(session(), QStringLiteral("Seznam aktivních uživatelů"),
                  QStringLiteral("Vyberte uživatele"), names + QStringList{QStringLiteral("všichni")});
    if (!choice || choice->index < 0)
        return;
    // "všichni" was appended after the last user, so its index equals the number of users: with
    // three users, 0 to 2 pick one of them and 3 means all. This comparison must come before at(),
    // for which that index would be out of range.
    const QList<TakingsUser> listed =
        choice->index == users->size() ? *users : QList{users->at(choice->index)};
    // The busy state spans the reading alone and has no return inside it, so it is lifted also
    // when no lines come back, and before saveLines has anything to tell.
    session().ui.setBusy(true);
    const auto lines = TakingsOverviewLines(session(), listed, period.edit1(), period.edit2());
    session().ui.setBusy(false);
    saveLines(lines);
}

void TfPokladna::SumarizaceBtnClick() {
    session().ui.setBusy(true);
    const auto lines = TakingsSummaryLines(session());
    session().ui.setBusy(false);
    saveLines(lines);
}

// True means the key is used up. Ctrl and Alt combinations are passed on, so button mnemonics such
// as Alt+S keep working, while Shift+N counts as N. Digits, punctuation and the space are
// swallowed like letters; arrows and Enter carry no printable text and go on to the list.
bool TfPokladna::bookKey(QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (event->key()) {
        case Qt::Key_N:
            NBtnClick();
            return true;
        case Qt::Key_O:
            OBtnClick();
            return true;
        case Qt::Key_X:
            ZBtnClick();
            return true;
        // Backspace needs its own case: its text is a control character, which the printable test
        // at the end would let through to the base list.
        case Qt::Key_Backspace:
            return true;
        default:
            break;
    }
    // Letters search nothing in the book.
    return !event->text().isEmpty() && event->text().at(0).isPrint();
}

void TfPokladna::keyPressEvent(QKeyEvent* event) {
    if (bookKey(event))
        return;
    ListWindow::keyPressEvent(event);
}

// Catches the book's keys before the grid handles them; keyPressEvent covers those that reach the
// window itself. Returning true stops the event, so one key press does not run a button twice.
bool TfPokladna::eventFilter(QObject* object, QEvent* event) {
    if (object == grid() && event->type() == QEvent::KeyPress && bookKey(static_cast<QKeyEvent*>(event)))
        return true;
    return ListWindow::eventFilter(object, event);
}

}  // namespace karmo
