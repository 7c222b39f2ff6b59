#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/plugin/registration.h"
#include "core/plugin/subsystem.h"
#include "core/plugin/windows.h"

class QWidget;

namespace karmo {

class Session;
class WindowHost;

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
    // Whether runCommand would run it now: the command is there and its item usable by the user.
    virtual bool mayRunCommand(const QString& name) {
        (void)name;
        return false;
    }
    // The windows the subsystems registered by their typed names (windows.h), and the host that
    // keeps the long-lived windows and the shared dialogs.
    virtual WindowRegistry& windows() = 0;
    virtual WindowHost& host() = 0;
    // Moves the card index to the owner, his patient and the patient's case (0: the first, or
    // none) and makes them the session's current ones; false when the owner is not in it.
    virtual bool moveCardIndexTo(int ownerId, int patientId = 0, int caseId = 0) {
        (void)ownerId;
        (void)patientId;
        (void)caseId;
        return false;
    }
    // Stores the layouts of the main window's panels in Karmo.ini, when the workstation has one,
    // as the closing does (the panels decide by the practice options whether they store any).
    virtual void storePanelLayouts() {}
    // After a restore or a script run: connects to the database again when the connection is
    // closed, reloads the settings and asks for a new login.
    virtual void restartSession() {}
    // The progress of a long statement: a text in the status bar's user panel (an empty text gives
    // the panel back to the user's name), and the gauge at a percentage (-1 hides it).
    virtual void showStatusText(const QString& text) { (void)text; }
    virtual void showGauge(int percent) { (void)percent; }
};

// What a command is given when it runs.
struct CommandContext {
    CommandContext(Session& s, QWidget* owner, MainWindowServices& services)
        : session(s), parent(owner), main(services), windows(services.windows()), host(services.host()) {}

    Session& session;
    QWidget* parent;  // the main window: the owner of the windows the command opens
    MainWindowServices& main;
    WindowRegistry& windows;
    WindowHost& host;
};

using Command = std::function<void(CommandContext&)>;
// Whether a command can run at all now, beyond the rights of its item (e.g. that the outside
// program it starts is installed).
using CommandCondition = std::function<bool(Session&)>;
// The tick of a check item: the value its command stores, read from the session.
using CheckState = std::function<bool(const Session&)>;

// A menu item that only opens a window: one row of the menu's openers table. The core's rows and
// each subsystem's rows are tables of these in their own folders (KARMO_REGISTER_OPENERS,
// core/plugin/openers.h); the registry keeps every row it accepted.
struct Opener {
    enum class Life {
        PerUse,     // created with the main window as owner, centred on it, shown modally, freed
        LongLived,  // created once at start-up; centred only when smaller than the screen
    };
    QString item;    // the menu item
    QString window;  // the window's class, e.g. "TfRegistrace"
    Life life = Life::PerUse;
    // What must succeed first (a user switch, a password, a period); false opens nothing.
    std::function<bool(CommandContext&)> before;
    // Shows the window with its fields set; returns what the window reports back (a change made).
    std::function<bool(CommandContext&)> show;
    // What follows the window's closing, given what it reported.
    std::function<void(CommandContext&, bool reported)> after;
};

// The commands of the main menu's items, by name. The main menu holds one, filled at its creation by every
// subsystem's KARMO_REGISTER_COMMANDS function; it runs an item's command only after checking the item's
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
    // A check item: its command, and the tick that shows the value the command stores.
    bool addCheck(Subsystem subsystem, const QString& name, Command command, CheckState checked);
    // The command of `opener.item` runs the row: before, show, after. Refused as add() refuses.
    bool addOpener(Subsystem subsystem, Opener opener);

    // Runs every registration function of the subsystems (KARMO_REGISTER_COMMANDS) on this registry.
    void addRegistered();

    bool hasCommand(const QString& name) const;
    // Whether the item's command is there and its condition holds.
    bool ready(const QString& name, Session& session) const;
    // Runs the command `name` without any check; false when there is none. The main menu checks
    // the item's rights before calling it.
    bool run(const QString& name, CommandContext& context) const;
    // The tick of a check item registered with addCheck; none for any other name.
    std::optional<bool> checked(const QString& name, const Session& session) const;
    // The openers' rows accepted so far, in the order they were added.
    const std::vector<Opener>& openers() const { return openers_; }

  private:
    struct Entry {
        Subsystem subsystem;
        Command command;
        CommandCondition available;
        CheckState checked;
    };
    ItemOwner owner_;
    QHash<QString, Entry> entries_;
    std::vector<Opener> openers_;
};

// What a subsystem's registration function is given: the registry, on behalf of that subsystem.
class SubsystemCommands {
  public:
    SubsystemCommands(CommandRegistry& registry, Subsystem subsystem)
        : registry_(registry), subsystem_(subsystem) {}

    bool add(const QString& name, Command command, CommandCondition available = {}) {
        return registry_.add(subsystem_, name, std::move(command), std::move(available));
    }
    bool addCheck(const QString& name, Command command, CheckState checked) {
        return registry_.addCheck(subsystem_, name, std::move(command), std::move(checked));
    }
    bool addOpener(Opener opener) { return registry_.addOpener(subsystem_, std::move(opener)); }
    // The rows of a subsystem's openers table; false when any was refused.
    bool addOpeners(const std::vector<Opener>& openers) {
        bool all = true;
        for (const Opener& opener : openers)
            all = addOpener(opener) && all;
        return all;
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
//     });
#define KARMO_REGISTER_COMMANDS(subsystem, ...)                                             \
    static const ::karmo::CommandRegistration KARMO_UNIQUE_NAME(karmoCommandRegistration_)( \
        subsystem, __VA_ARGS__, __FILE__)
