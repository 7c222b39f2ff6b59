#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/plugin/registration.h"
#include "core/plugin/subsystem.h"

class QWidget;

namespace karmo {

class Session;

// What the main window offers the commands and panels of every subsystem. The main window
// (Tfmain) implements it; a subsystem reaches it through its CommandContext and never includes app/.
class MainWindowServices {
  public:
    virtual ~MainWindowServices() = default;
    // To be called after every login, user switch and database change: the menus and controls
    // follow the user's rights and the status bar shows the user.
    virtual void afterLogin() = 0;
    // Enables the menus and controls again, e.g. after an option that governs them changed.
    virtual void applyUserRights() = 0;
    // "Refresh kartotéky", "Refresh objednávek", and both with the message buttons.
    virtual void refreshCardIndex() = 0;
    virtual void refreshAppointments() = 0;
    virtual void refreshAll() = 0;
    // Runs a command of the main menu under the checks of its item; false when it did not run.
    virtual bool runCommand(const QString& name) = 0;
    // Opens a window that a subsystem registered by name; false when none is registered.
    virtual bool openWindow(const QString& name) = 0;
    // After a restore or a script run: connects to the database again when the connection is
    // closed, reloads the settings and asks for a new login.
    virtual void restartSession() {}
};

// What a command is given when it runs.
struct CommandContext {
    Session& session;
    QWidget* parent;  // the main window: the owner of the windows the command opens
    MainWindowServices& main;
};

using Command = std::function<void(CommandContext&)>;
// Whether a command can run at all now, beyond the rights of its item (e.g. that the outside
// program it starts is installed).
using CommandCondition = std::function<bool(Session&)>;

// The commands of the main menu's items and the windows that one subsystem opens for another,
// by name. The main menu holds one, filled at its creation by every subsystem's
// KARMO_REGISTER_COMMANDS function; it runs an item's command only after checking the item's
// rights, and keeps an item without a command disabled.
class CommandRegistry {
  public:
    // The subsystem whose command the menu item `name` runs; none when `name` is no command item
    // of the menu (unknown, or a submenu).
    using ItemOwner = std::function<std::optional<Subsystem>(const QString& name)>;

    // Without an ItemOwner every name is accepted as a command (a registry outside the menu).
    explicit CommandRegistry(ItemOwner owner = {});

    // The command of the menu item `name`. Refused (false, with a warning) for a name that is not
    // a command item of `subsystem` and for a second registration.
    bool add(Subsystem subsystem, const QString& name, Command command, CommandCondition available = {});
    // A window other subsystems open by name (e.g. "TfKartaPripadu"). Refused for a menu item's
    // name and for a second registration.
    bool addWindow(Subsystem subsystem, const QString& name, Command open);

    // Runs every registration function of the subsystems (KARMO_REGISTER_COMMANDS) on this registry.
    void addRegistered();

    bool hasCommand(const QString& name) const;
    // Whether the item's command is there and its condition holds.
    bool ready(const QString& name, Session& session) const;
    // Runs the command or opens the window `name` without any check; false when there is none.
    // The main menu checks the item's rights before calling it.
    bool run(const QString& name, CommandContext& context) const;
    bool hasWindow(const QString& name) const;

  private:
    struct Entry {
        Subsystem subsystem;
        Command command;
        CommandCondition available;
        bool window = false;
    };
    ItemOwner owner_;
    QHash<QString, Entry> entries_;
};

// What a subsystem's registration function is given: the registry, on behalf of that subsystem.
class SubsystemCommands {
  public:
    SubsystemCommands(CommandRegistry& registry, Subsystem subsystem)
        : registry_(registry), subsystem_(subsystem) {}

    bool add(const QString& name, Command command, CommandCondition available = {}) {
        return registry_.add(subsystem_, name, std::move(command), std::move(available));
    }
    bool addWindow(const QString& name, Command open) {
        return registry_.addWindow(subsystem_, name, std::move(open));
    }

  private:
    CommandRegistry& registry_;
    Subsystem subsystem_;
};

// Collects, when the library is loaded, the functions through which the subsystems register
// their commands (see KARMO_REGISTER_COMMANDS).
struct CommandRegistration {
    using Function = void (*)(SubsystemCommands&);
    CommandRegistration(Subsystem subsystem, Function function, const char* file);
    static const std::vector<std::pair<Subsystem, Function>>& all();
};

}  // namespace karmo

// In a subsystem's own file (never in app/):
//
//     KARMO_REGISTER_COMMANDS(Subsystem::Clients, [](SubsystemCommands& r) {
//         r.add("DruhyZvirat", [](CommandContext& c) { TfDruhy(c.session, c.parent).exec(); });
//         r.addWindow("TfKartaPripadu", [](CommandContext& c) { OpenCaseCard(c); });
//     });
#define KARMO_REGISTER_COMMANDS(subsystem, ...)                                             \
    static const ::karmo::CommandRegistration KARMO_UNIQUE_NAME(karmoCommandRegistration_)( \
        subsystem, __VA_ARGS__, __FILE__)
