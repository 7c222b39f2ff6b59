/*
 * Shows an ordered code list, species or sexes, in one window whose texts, table and column follow
 * from an OrderedCodeList. The base ListWindow calls back for new and changed entries, while the
 * delete, move and help buttons are wired here. An entry's id is also its position, so deleting or
 * moving renumbers entries; both handlers therefore reopen the list and find the wanted row again,
 * by name after a deletion and by the new position after a move.
 */
#include "clients/species_form.h"

#include <QPushButton>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/list_window.h"

namespace karmo {

namespace {}  // namespace

ListDefinition TfDruhy::definitionFor(const OrderedCodeList& list) {
    const bool species = list.kind == OrderedCodeList::Species;
    const QString nameTitle = species ? tr("Druh") : tr("Kód pohlaví");
    const QString positionTitle = species ? tr("pořadí") : tr("Pořadí");
    ListDefinition d;
    d.objectName = species ? QStringLiteral("fDruhy") : QStringLiteral("fSexy");
    d.caption = species ? tr("Číselník druhů ") : tr("Číselník kódů pohlaví ");
    // The table and column come from the fixed list.
    d.select = QStringLiteral("SELECT id, %1 FROM %2").arg(list.column, list.table);
    // The id is the position, so ordering by it shows the entries in the order the user gave them;
    // ListSort::None below leaves that order alone.
    d.initialOrder = {QStringLiteral("id")};
    d.columns = {{list.column, nameTitle, species ? 243 : 213, Qt::AlignLeft, {}, {}, {}},
                 {QStringLiteral("id"), positionTitle, 36, Qt::AlignRight, {}, {}, {}}};
    d.sort = ListSort::None;
    d.searchColumn = 0;
    // Both casts hold because this private definition is passed to the base by TfDruhy's own
    // constructor.
    d.onNew = [](ListWindow& w) { return static_cast<TfDruhy&>(w).newEntry(); };
    d.onEdit = [](ListWindow& w, const QSqlRecord& record) {
        return static_cast<TfDruhy&>(w).renameEntry(record);
    };
    return d;
}

TfDruhy::TfDruhy(Session& session, QWidget* parent) : TfDruhy(session, OrderedCodeList::species(), parent) {}

// The lambda captures the address of the parameter rather than list_, which is not yet initialised
// while the base is being constructed. The window keeps referring to the list, so the list must
// outlive it.
TfDruhy::TfDruhy(Session& session, const OrderedCodeList& list, QWidget* parent)
    : ListWindow(
          session, [l = &list] { return definitionFor(*l); }, parent),
      list_(list) {
    // "X" deletes and closes the gap, not the base's plain delete.
    deleteButton()->setVisible(true);
    connect(deleteButton(), &QPushButton::clicked, this, &TfDruhy::ZBtnClick);

    QHBoxLayout* buttons = buttonLayout();
    // Each button is inserted one place further on, which puts them right after "X" as up, down,
    // help.
    const int at = buttons->indexOf(deleteButton()) + 1;
    auto* upBtn = AddListButton(buttons, at, QStringLiteral("UpBtn"), QStringLiteral("▲"),
                                tr("posunout  pořadí dopředu"));
    auto* downBtn = AddListButton(buttons, at + 1, QStringLiteral("DownBtn"), QStringLiteral("▼"),
                                  tr("posunout  pořadí dozadu"));
    auto* helpBtn =
        AddListButton(buttons, at + 2, QStringLiteral("HelpBtn"), QStringLiteral("?"), tr("nápověda"));
    connect(upBtn, &QPushButton::clicked, this, &TfDruhy::UpBtnClick);
    connect(downBtn, &QPushButton::clicked, this, &TfDruhy::DownBtnClick);
    connect(helpBtn, &QPushButton::clicked, this, &TfDruhy::HelpBtnClick);
}

std::optional<QVariant> TfDruhy::newEntry() {
    const bool species = list_.kind == OrderedCodeList::Species;
    const auto answer =
        session().ui.inputText(species ? tr("Nový druh zvířete") : tr("Nový kód pohlaví zvířete"),
                               species ? tr("Druh zvířete") : tr("Pohlaví zvířete"));
    if (!answer || answer->isEmpty())
        return std::nullopt;
    // The position goes back as the id of the new row.
    if (const auto position = AddOrderedEntry(session(), list_, *answer))
        return QVariant(*position);
    return std::nullopt;
}

std::optional<QVariant> TfDruhy::renameEntry(const QSqlRecord& record) {
    const QString name = record.value(list_.column).toString();
    // Asked before the input box opens, so a refused entry costs the user no typing; the last
    // argument is false for a rename and true for a deletion.
    if (!MayChangeOrderedEntry(session(), list_, name, false))
        return std::nullopt;
    const bool species = list_.kind == OrderedCodeList::Species;
    const auto answer =
        session().ui.inputText(species ? tr("Změna názvu druhu zvířete") : tr("Změna kódu pohlaví zvířete"),
                               species ? tr("Druh zvířete") : tr("Pohlaví zvířete"), name);
    if (!answer)
        return std::nullopt;
    // The list reopens on the renamed entry, whose position stays.
    if (RenameOrderedEntry(session(), list_, name, *answer))
        return record.value(definition().idField);
    return std::nullopt;
}

void TfDruhy::ZBtnClick() {
    grid()->setFocus();
    const auto record = currentRecord();
    if (!record)
        return;
    const QString name = record->value(list_.column).toString();
    if (!MayChangeOrderedEntry(session(), list_, name, true))
        return;
    if (session().ui.ask(tr("Chcete opravdu smazat vybraný záznam?"), {Answer::Yes, Answer::No},
                         Severity::Information) != Answer::Yes)
        return;
    const int row = currentRow();
    // The following row is remembered by name, since closing the gap changes its id: with ids 1,
    // 2, 3, deleting 2 turns the old 3 into 2. After the last row there is no name, and the
    // selection stays where openList() puts it.
    const QString next = row + 1 < count() ? rows()[row + 1].value(list_.column).toString() : QString();
    if (!DeleteOrderedEntry(session().db, list_, record->value("id").toInt(), name))
        return;
    openList();
    for (int r = 0; r < count(); ++r) {
        if (!next.isEmpty() && rows()[r].value(list_.column).toString() == next) {
            setCurrentRow(r);
            break;
        }
    }
}

void TfDruhy::move(int offset) {
    grid()->setFocus();
    const auto record = currentRecord();
    if (!record)
        return;
    // The result is the entry's new position, which is its new id, so the row is located by it
    // after reopening. Without a result the list is left as it is.
    if (const auto position = MoveOrderedEntry(session().db, list_, record->value("id").toInt(), offset)) {
        openList();
        locateId(*position);
    }
}

void TfDruhy::UpBtnClick() {
    move(-1);
}

void TfDruhy::DownBtnClick() {
    move(1);
}

void TfDruhy::HelpBtnClick() {
    // The two lists have separate help topics.
    ShowHelp(session(), list_.kind == OrderedCodeList::Species ? 24 : 26);
    grid()->setFocus();
}

TfSexy::TfSexy(Session& session, QWidget* parent) : TfDruhy(session, OrderedCodeList::sexes(), parent) {}

}  // namespace karmo
