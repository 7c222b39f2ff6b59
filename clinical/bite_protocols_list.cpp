/*
 * Shows the bite protocols in a sortable, searchable list window and lets the user edit, delete,
 * print and export them. A static definition tells the base window what to read, how to show it
 * and what to call for searching and editing; the constructor then adds the window's own buttons
 * and the grid's context menu. Editing first moves the card index to the protocol's case and then
 * opens the protocol window modally. Printing and exports are handed to the main window as named
 * commands. Texts are set in one place, which runs at construction and again when the language
 * changes.
 */
#include "clinical/bite_protocols_list.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include "clinical/bite_protocol_dialog.h"
#include "clinical/bite_protocols.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"

namespace karmo {

namespace {

constexpr int kBiteProtocolsHelp = 8;

// The main window's item of a period output: its command ran only when the item is there and
// enabled (the command registered and the user's rights allow it).
bool bplMenuItemReady(CommandContext& c, const QString& name) {
    // findChild goes by object name, so the main window's item must be named exactly like the
    // command. Without a parent window there is no item and the answer is false.
    const QAction* item = c.parent ? c.parent->findChild<QAction*>(name) : nullptr;
    return item && item->isEnabled();
}

}  // namespace

// The base constructor gets this function as a pointer before the TfPokousani part of the object
// exists. It is therefore static, and the callbacks receive the window as an argument instead of
// capturing it.
ListDefinition TfPokousani::listDefinition() {
    // The returned function keeps only the pointer to the field name, which holds because it is
    // called with string literals; a temporary string would be gone by the time a cell is drawn.
    const auto date = [](const char* field) {
        return [field](const QSqlRecord& r) {
            const QDate d = r.value(QLatin1String(field)).toDate();
            return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
        };
    };
    ListDefinition d;
    d.objectName = QStringLiteral("fPokousani");
    d.caption = tr("Seznam pokousaných osob");
    d.select = BiteProtocolListSelect();
    d.initialOrder = BiteProtocolListInitialOrder();
    // "MajitelC" and "PacientC" stand for texts built from several fields by their text function,
    // so their sort expressions list the real columns. The expressions carry the table name
    // because jmeno exists in both the owner and the animal table.
    d.columns = {
        {.field = QStringLiteral("MajitelC"),
         .title = tr("Majitel"),
         .width = 220,
         .sortExpression = QStringLiteral("majitel.prijmeni,majitel.jmeno,majitel.titul"),
         .text = BiteProtocolOwnerText},
        {.field = QStringLiteral("pokousany"),
         .title = tr("Pokousaný"),
         .width = 160,
         .sortExpression = QStringLiteral("protokoly.pokousany")},
        {.field = QStringLiteral("PacientC"),
         .title = tr("Zvíře"),
         .width = 200,
         .sortExpression =
             QStringLiteral("pacient.druh,pacient.rasa,pacient.barva,pacient.pohlavi,pacient.jmeno"),
         .text = BiteProtocolAnimalText},
        {.field = QStringLiteral("poranen"),
         .title = tr("Poraněn"),
         .width = 75,
         .sortExpression = QStringLiteral("protokoly.poranen"),
         .text = date("poranen")},
        {.field = QStringLiteral("misto"),
         .title = tr("Místo poranění"),
         .width = 150,
         .sortExpression = QStringLiteral("protokoly.misto")},
        {.field = QStringLiteral("prohlidka2"),
         .title = tr("2.prohlídka"),
         .width = 75,
         .sortExpression = QStringLiteral("protokoly.prohlidka2")},
        {.field = QStringLiteral("ockovano"),
         .title = tr("Očkováno"),
         .width = 75,
         .sortExpression = QStringLiteral("protokoly.ockovano")},
        {.field = QStringLiteral("uzaveraK"),
         .title = tr("Konec uzávěry"),
         .width = 75,
         .sortExpression = QStringLiteral("protokoly.uzaveraK")},
    };
    d.sort = ListSort::ColumnToFront;
    d.findRow = [](ListWindow& w, const QString& text) {
        // The column at the front is the one searched, and clicking a title changes it, so the
        // field is looked up anew at each search. Owner and animal go to their own search because
        // the text shown in the cell joins several fields.
        const QString field = w.columnFields().value(0);
        if (field == QLatin1String("MajitelC") || field == QLatin1String("PacientC"))
            return FindBiteProtocolRow(w.rows(), field, text);
        // Any other column as it is shown (dates as "dd.mm.yyyy").
        for (int row = 0; row < w.count(); ++row) {
            if (w.cellText(row, 0).startsWith(text, Qt::CaseInsensitive))
                return row;
        }
        return -1;
    };
    d.onEdit = [](ListWindow& w, const QSqlRecord& record) {
        // The cast holds because this private definition is passed on only by the TfPokousani
        // constructor.
        return static_cast<TfPokousani&>(w).editProtocol(record);
    };
    return d;
}

TfPokousani::TfPokousani(CommandContext& context, QWidget* parent)
    : ListWindow(context.session, ListDeclaration(&TfPokousani::listDefinition), parent), context_(context) {
    // The inherited "new" button is shown but switched off.
    newButton()->setVisible(true);
    newButton()->setEnabled(false);
    deleteButton()->setVisible(true);
    connect(deleteButton(), &QPushButton::clicked, this, [this] { deleteProtocol(false); });

    // The action belongs to the grid and carries an object name because setOwnTexts() finds it
    // there by that name. With ActionsContextMenu Qt builds the context menu from the grid's own
    // actions, hence the addAction().
    auto* remove = new QAction(grid());
    remove->setObjectName(QStringLiteral("OdstranitProtokol"));
    grid()->addAction(remove);
    grid()->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(remove, &QAction::triggered, this, [this] { deleteProtocol(true); });

    QHBoxLayout* buttons = buttonLayout();
    // The added buttons follow the delete button in the order they are created: with that one at
    // position 2, print gets 3, the two exports 4 and 5, and help 6.
    int at = buttons->indexOf(deleteButton()) + 1;
    auto* print = AddListButton(buttons, at++, QStringLiteral("TiskBtn"), QString(), QString());
    connect(print, &QPushButton::clicked, this, &TfPokousani::TiskBtnClick);
    // The period exports of the statistics menu, run by their items' names.
    for (const auto& [name, command] :
         {std::pair{"ExportBtn", "PokousaniExcel"}, std::pair{"VysetreniBtn", "pokousani_seznam"}}) {
        auto* button = AddListButton(buttons, at++, QLatin1String(name), QString(), QString());
        // The name is copied into a QString that the click handler captures by value, as the
        // loop's variables are gone when the click comes.
        const QString item = QLatin1String(command);
        // The state is read once, when the window is built; a later change of the menu item does
        // not reach the button.
        button->setEnabled(bplMenuItemReady(context_, item));
        connect(button, &QPushButton::clicked, this, [this, item] { runMenuCommand(item); });
    }
    auto* help = AddListButton(buttons, at, QStringLiteral("HelpBtn"), QStringLiteral("?"), QString());
    connect(help, &QPushButton::clicked, this, &TfPokousani::HelpBtnClick);
    // This has to come last: it looks up the buttons and the action by name and uses the results
    // without a null check.
    setOwnTexts();
}

void TfPokousani::setOwnTexts() {
    newButton()->setToolTip(tr("vytvořit nový protokol"));
    editButton()->setToolTip(tr("opravit vybraný protokol"));
    deleteButton()->setToolTip(tr("zrušit vybraný protokol"));
    grid()->findChild<QAction*>(QStringLiteral("OdstranitProtokol"))->setText(tr("Odstranit protokol"));
    grid()->horizontalHeader()->setToolTip(
        tr("parametr pro třídění a vyhledávání nastavíte kliknutím na záhlaví  požadovaného sloupce"));
    // The array is filled anew on each call so that tr() answers in the current language; made
    // static, it would keep the language of the first call. The names must match those given in
    // the constructor.
    const struct {
        const char* name;
        QString text;
        QString tip;
    } own[] = {
        {"TiskBtn", tr("Tisk"), tr("vytiskne seznam")},
        {"ExportBtn", tr("Export"), tr("export seznamu do XLS souboru")},
        {"VysetreniBtn", tr("Vyšetření"), tr("export seznamu vyšetření do XLS souboru")},
        {"HelpBtn", QStringLiteral("?"), tr("nápověda")},
    };
    for (const auto& o : own) {
        auto* button = findChild<QPushButton*>(QLatin1String(o.name));
        button->setText(o.text);
        button->setToolTip(o.tip);
    }
}

void TfPokousani::retranslate() {
    // The base goes first, so the tooltips set here on its buttons are the last ones written.
    ListWindow::retranslate();
    setOwnTexts();
}

// Returns what the protocol window saved, or nothing when the card index could not be moved or the
// window closed without saving.
std::optional<QVariant> TfPokousani::editProtocol(const QSqlRecord& record) {
    Session& s = session();
    // The protocol window works on the card index's owner, animal and case.
    if (!context_.main.moveCardIndexTo(record.value("majitel").toInt(), record.value("pacient").toInt(),
                                       record.value("pripad").toInt()))
        return std::nullopt;
    // The visit is set only after the move has succeeded, so a refused move leaves here without
    // touching it.
    s.CurrentVisitId = record.value("navsteva").toInt();
    TfProtokol window(context_, this);
    // The mode and the id are set before FormShow(), and the result is read after the modal run
    // while the window object still exists.
    window.IsNew = false;
    window.DialogId = record.value("id").toInt();
    window.FormShow();
    s.ui.runModal(window);
    if (const auto saved = window.saved())
        return QVariant(*saved);
    return std::nullopt;
}

void TfPokousani::deleteProtocol(bool fromMenu) {
    const auto record = currentRecord();
    if (!record)
        return;
    const QString question = fromMenu ? tr("Jste si jist(a), že chcete smazat vybraný záznam?")
                                      : tr("Chcete opravdu smazat protokol?");
    if (session().ui.ask(question, {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    // If the deletion fails, the list is neither reloaded nor moved.
    if (!DeleteBiteProtocol(session(), record->value("id").toInt()))
        return;
    // The neighbour's id is taken before openList() replaces the rows. With five rows and row 2
    // deleted, the id comes from row 3, which is found at row 2 after the reload. For the last
    // row, 4, there is no neighbour and next stays invalid.
    const int row = currentRow();
    const QVariant next = row + 1 < count() ? rows()[row + 1].value("id") : QVariant();
    openList();
    // A following protocol that can no longer be found is handled like a deleted last row.
    if (!next.isValid() || !locateId(next)) {
        // After the last row "X" stays at the end of the list; the grid's item starts over.
        if (!fromMenu && count() > 0)
            setCurrentRow(count() - 1);
    }
    grid()->setFocus();
}

void TfPokousani::TiskBtnClick() {
    context_.main.runCommand(QStringLiteral("PokousaniTisk"));
    grid()->setFocus();
}

void TfPokousani::runMenuCommand(const QString& name) {
    context_.main.runCommand(name);
    grid()->setFocus();
}

void TfPokousani::HelpBtnClick() {
    // As after the other commands, the focus returns to the grid, so that typed letters search the
    // list again instead of going to the button.
    ShowHelp(session(), kBiteProtocolsHelp);
    grid()->setFocus();
}

}  // namespace karmo
