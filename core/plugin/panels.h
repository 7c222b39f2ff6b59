#pragma once

#include <QDate>
#include <QList>
#include <QWidget>
#include <QtGlobal>
#include <functional>
#include <map>
#include <vector>

class QMenu;

#include "core/plugin/commands.h"
#include "core/plugin/main_panel.h"
#include "core/plugin/registration.h"

namespace karmo {

class IniFile;
class Session;

// One command a subsystem adds to the main window. Its name is the object name of the item or
// button and the key of its rights (UserRightsAccess), as a menu item's is; the main window runs
// it under the same checks as a menu item and keeps it disabled while they do not hold.
struct MainWindowExtension {
    Subsystem subsystem = Subsystem::Core;
    ExtensionPlace place = ExtensionPlace::TopBar;
    QString name;
    const char* caption = nullptr;  // marked with QT_TRANSLATE_NOOP("karmo::Tfmain", …)
    Command command;
    CommandCondition available;
};

// Creates a panel as a child of `context.parent`, the main window, which then puts it in its place.
// A panel that needs the context later keeps a copy of it (the reference is to a temporary).
using PanelFactory = std::function<MainPanel*(CommandContext& context)>;

// What the main window's start-up and closing ask of the subsystems, besides their panels.
struct StartupProviders {
    // Logs a user in (the login dialog, from core/users); false ends the program at the first show.
    std::function<bool(Session&)> login;
    // Offers the vaccination invitations falling due in the period (booking/).
    std::function<void(Session&, const QDate& from, const QDate& to)> offerInvitations;
    // Presets the period dialogs to today.
    std::function<void(Session&)> presetPeriodDialogs;
    // Shows the message button that tells whether the user has unread messages.
    std::function<void(Session&)> updateAlertButtons;
    // Runs the backup dialog (backup page only, no success report).
    std::function<void(Session&)> offerBackup;
};

// Everything the subsystems provide to the main window. The program uses the registered ones
// (registered()); a test builds its own.
struct MainWindowProviders {
    std::map<MainPanel::Place, PanelFactory> panels;
    StartupProviders startup;
    std::vector<MainWindowExtension> extensions;

    static MainWindowProviders& registered();
};

// Registers, when the library is loaded, a panel or a start-up provider (see the macros below).
struct PanelRegistration {
    PanelRegistration(MainPanel::Place place, PanelFactory factory, const char* file);
};
struct ProviderRegistration {
    ProviderRegistration(void (*assign)(StartupProviders&), const char* file);
};
struct ExtensionRegistration {
    ExtensionRegistration(MainWindowExtension extension, const char* file);
};

// Fills a start-up provider once; a second provider of the same kind is refused with a warning.
template <typename Function, typename Provider>
void AssignProvider(Function& member, Provider provider) {
    if (member) {
        qWarning("A second start-up provider of the same kind was refused.");
        return;
    }
    member = std::move(provider);
}

}  // namespace karmo

// In a subsystem's own file:
//
//     KARMO_REGISTER_PANEL(MainPanel::Place::CardIndex,
//                          [](CommandContext& c) { return new CardIndexPanel(c.session, c.parent); });
#define KARMO_REGISTER_PANEL(place, ...)                                                                   \
    static const ::karmo::PanelRegistration KARMO_UNIQUE_NAME(karmoPanelRegistration_)(place, __VA_ARGS__, \
                                                                                       __FILE__)

// In a subsystem's own file, naming the member of StartupProviders it fills:
//
//     KARMO_REGISTER_PROVIDER(offerInvitations, OfferInvitations);
#define KARMO_REGISTER_PROVIDER(member, ...)                                                  \
    static const ::karmo::ProviderRegistration KARMO_UNIQUE_NAME(karmoProviderRegistration_)( \
        [](::karmo::StartupProviders& providers) {                                            \
            ::karmo::AssignProvider(providers.member, __VA_ARGS__);                           \
        },                                                                                    \
        __FILE__)

// In a subsystem's own file, one command added to a place of the main window:
//
//     KARMO_REGISTER_EXTENSION({Subsystem::Staff, ExtensionPlace::TopBar, "DochazkaBtn",
//                               QT_TRANSLATE_NOOP("karmo::Tfmain", "Docházka"), OpenAttendance});
#define KARMO_REGISTER_EXTENSION(...)                                                           \
    static const ::karmo::ExtensionRegistration KARMO_UNIQUE_NAME(karmoExtensionRegistration_)( \
        ::karmo::MainWindowExtension __VA_ARGS__, __FILE__)
