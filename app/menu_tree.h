#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/plugin/commands.h"
#include "core/plugin/subsystem.h"

class QAbstractButton;
class QAction;
class QMenu;
class QMenuBar;

namespace karmo {

class Session;

// One entry of the main menu as designed: a command item, a submenu (with children) or a separator
// line (no name). Captions are the Czech source texts, translated in the main window's context.
struct MenuItemSpec {
    const char* name = nullptr;            // the object name; the key of everything else
    const char* caption = nullptr;         // marked with QT_TRANSLATE_NOOP
    const char* captionComment = nullptr;  // tells apart two meanings of the same caption
    const char* shortcut = nullptr;        // portable text, e.g. "Ctrl+K"
    // Whose command the item runs: the part that builds it. An item that only opens a window of
    // another part (a code list, a settings window) belongs to the part that owns the window.
    Subsystem subsystem = Subsystem::Core;
    bool checkable = false;
    bool hidden = false;  // designed invisible
    std::vector<MenuItemSpec> children;

    bool isSeparator() const { return name == nullptr; }
    bool isSubmenu() const { return !children.empty(); }
};

// The main menu, top menus in their order, with the separator lines where the menus have them.
const std::vector<MenuItemSpec>& MainMenuTree();

// The main menu built from MainMenuTree, with the dispatcher of its commands.
//
// The menu is built from data and not laid out in Designer: its items are the keys of the rights
// table (UserRightsAccess), of the commands the subsystems register and of the ticks and captions
// that show a state, and every run checks the rights of the item and of the menus above it. A
// Designer menu would hold the same names a second time, with nothing to keep the two alike.
//
// A subsystem makes an item work by registering the item's command in the menu's CommandRegistry
// (KARMO_REGISTER_COMMANDS, run by the main window); until then the item is disabled. Every
// command, whether chosen from the menu, reached by its shortcut or called by another window
// through run(), runs only when the item and every menu above it may be used now
// (UserRightsAccess for the logged-in user and the practice options) and its command is there.
// Buttons of the main window can be bound the same way (bindButton).
class MainMenu : public QObject {
    Q_OBJECT

  public:
    using Handler = std::function<void()>;
    using Predicate = std::function<bool()>;

    MainMenu(Session& session, QMenuBar* bar, QObject* parent = nullptr);
    ~MainMenu() override;

    // The window the commands open their windows over and the services they are offered; until
    // set, commands get no parent and services that do nothing.
    void setCommandContext(QWidget* parent, MainWindowServices* services);

    // The commands of the items and the windows opened by name. It accepts a command only for a
    // command item (or bound button) of the subsystem that owns the item, once.
    CommandRegistry& commands() { return commands_; }
    const CommandRegistry& commands() const { return commands_; }

    // Makes the item `name` of `subsystem` run `handler`; `available` (when given) must also hold,
    // e.g. that an outside program is installed. Refused (false) for an unknown name, an item of
    // another subsystem, a submenu or a second registration.
    bool registerHandler(Subsystem subsystem, const QString& name, Handler handler, Predicate available = {});
    bool hasHandler(const QString& name) const;

    // A button of the main window whose clicks run the command registered under its object name,
    // under the same checks as a menu item.
    void bindButton(QAbstractButton* button, Subsystem subsystem);
    // An item of a popup outside the menu (the card index's), bound the same way by its object name.
    void bindAction(QAction* action, Subsystem subsystem);

    // The tick of a check item follows `checked` (evaluated by refresh() and after each run of the
    // item), so a command that could not store its option leaves the tick as it was. A command
    // registered with CommandRegistry::addCheck brings its own.
    void setCheckSource(const QString& name, Predicate checked);
    // An item whose caption shows a state; evaluated by refresh() and retranslate().
    void setCaptionSource(const QString& name, std::function<QString()> caption);

    // Whether the command may run now, and running it. run() returns false when it did not run.
    bool mayRun(const QString& name) const;
    bool run(const QString& name);

    // Enables, shows and ticks every item and bound button as the current user, the options and
    // the registered commands allow.
    void applyUserRights();
    // Re-evaluates the ticks and the captions that show a state.
    void refresh();
    // Sets every caption in the current language.
    void retranslate();

    QAction* action(const QString& name) const;  // a submenu's entry is its menuAction()
    QMenu* menu(const QString& name) const;
    QStringList itemNames() const;
    // Whether `name` is an item of the menu or a bound button.
    bool contains(const QString& name) const { return byName_.contains(name); }
    Session& session() const { return session_; }

  private:
    struct Item;
    void build(const MenuItemSpec& def, QMenu* parentMenu, const QString& parentName);
    std::optional<Subsystem> commandOwner(const QString& name) const;
    CommandContext commandContext() const;
    bool itemUsable(const Item& item) const;
    // The tick an item shows: its own check source, else its registered check command's.
    std::optional<bool> tick(const Item& item) const;
    void triggered(const QString& name);

    Session& session_;
    QMenuBar* bar_;
    std::vector<std::unique_ptr<Item>> items_;
    QHash<QString, Item*> byName_;
    CommandRegistry commands_;
    QWidget* commandParent_ = nullptr;
    MainWindowServices* services_ = nullptr;
    // What the commands are offered while no main window carries the menu (a test's menu).
    std::unique_ptr<MainWindowServices> noServices_;
};

}  // namespace karmo
