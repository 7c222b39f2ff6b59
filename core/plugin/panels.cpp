/*
 * Gathers what the subsystems offer the main window in one shared MainWindowProviders. Static
 * registration objects fill it as they are constructed and record their source file, even when the
 * panel or provider itself was refused.
 */
#include "core/plugin/panels.h"

namespace karmo {

MainWindowProviders& MainWindowProviders::registered() {
    static MainWindowProviders providers;
    return providers;
}

PanelRegistration::PanelRegistration(MainPanel::Place place, PanelFactory factory, const char* file) {
    auto& panels = MainWindowProviders::registered().panels;
    if (panels.count(place))
        qWarning("A second panel for the same place of the main window was refused.");
    else
        panels.emplace(place, std::move(factory));
    RecordRegistration(RegistrationKind::Panel, file);
}

ProviderRegistration::ProviderRegistration(void (*assign)(StartupProviders&), const char* file) {
    assign(MainWindowProviders::registered().startup);
    RecordRegistration(RegistrationKind::Provider, file);
}

// Extensions are appended without a duplicate check and recorded as Panel, since RegistrationKind
// has no value of their own.
ExtensionRegistration::ExtensionRegistration(MainWindowExtension extension, const char* file) {
    MainWindowProviders::registered().extensions.push_back(std::move(extension));
    RecordRegistration(RegistrationKind::Panel, file);
}

}  // namespace karmo
