/*
 * Holds the untyped half of the window registry: the templates in the header reduce a WindowId to
 * its name and two type indexes, and the functions here store and look up entries by them. Static
 * WindowRegistration objects only collect functions; nothing enters a registry until
 * addRegistered() runs them on it.
 */
#include "core/plugin/windows.h"

namespace karmo {

namespace {

std::vector<std::pair<Subsystem, WindowRegistration::Function>>& windowRegistrations() {
    static std::vector<std::pair<Subsystem, WindowRegistration::Function>> functions;
    return functions;
}

}  // namespace

bool WindowRegistry::insert(const QString& name, Entry entry) {
    if (entries_.contains(name))
        return refuse(name);
    entries_.insert(name, std::move(entry));
    return true;
}

bool WindowRegistry::refuse(const QString& name) const {
    qWarning("The window %s was refused.", qPrintable(name));
    return false;
}

const WindowRegistry::Entry* WindowRegistry::find(const QString& name, std::type_index request,
                                                  std::type_index result) const {
    const auto it = entries_.constFind(name);
    if (it == entries_.cend())
        return nullptr;
    // Both types must match exactly, because open() then unpacks the std::any values with
    // any_cast, which throws on any other type.
    if (it->request != request || it->result != result) {
        qWarning("The window %s was asked for with other values than it takes.", qPrintable(name));
        return nullptr;
    }
    return &*it;
}

// A second run on the same registry would have each name already present refused with a warning.
void WindowRegistry::addRegistered() {
    for (const auto& [subsystem, function] : windowRegistrations()) {
        SubsystemWindows windows(*this, subsystem);
        function(windows);
    }
}

WindowRegistration::WindowRegistration(Subsystem subsystem, Function function, const char* file) {
    windowRegistrations().emplace_back(subsystem, function);
    RecordRegistration(RegistrationKind::Windows, file);
}

const std::vector<std::pair<Subsystem, WindowRegistration::Function>>& WindowRegistration::all() {
    return windowRegistrations();
}

}  // namespace karmo
