#include "core/plugin/commands.h"

#include <QtGlobal>

namespace karmo {

namespace {

std::vector<std::pair<Subsystem, CommandRegistration::Function>>& registrations() {
    static std::vector<std::pair<Subsystem, CommandRegistration::Function>> functions;
    return functions;
}

}  // namespace

CommandRegistry::CommandRegistry(ItemOwner owner) : owner_(std::move(owner)) {}

bool CommandRegistry::add(Subsystem subsystem, const QString& name, Command command,
                          CommandCondition available) {
    if (!command || entries_.contains(name) || (owner_ && owner_(name) != subsystem)) {
        qWarning("The command of the menu item %s was refused.", qPrintable(name));
        return false;
    }
    entries_.insert(name, Entry{subsystem, std::move(command), std::move(available), false});
    return true;
}

bool CommandRegistry::addWindow(Subsystem subsystem, const QString& name, Command open) {
    const bool menuItem = owner_ && owner_(name).has_value();
    if (!open || entries_.contains(name) || menuItem) {
        qWarning("The window %s was refused.", qPrintable(name));
        return false;
    }
    entries_.insert(name, Entry{subsystem, std::move(open), {}, true});
    return true;
}

void CommandRegistry::addRegistered() {
    for (const auto& [subsystem, function] : registrations()) {
        SubsystemCommands commands(*this, subsystem);
        function(commands);
    }
}

bool CommandRegistry::hasCommand(const QString& name) const {
    const auto it = entries_.constFind(name);
    return it != entries_.cend() && !it->window;
}

bool CommandRegistry::hasWindow(const QString& name) const {
    const auto it = entries_.constFind(name);
    return it != entries_.cend() && it->window;
}

bool CommandRegistry::ready(const QString& name, Session& session) const {
    const auto it = entries_.constFind(name);
    return it != entries_.cend() && (!it->available || it->available(session));
}

bool CommandRegistry::run(const QString& name, CommandContext& context) const {
    const auto it = entries_.constFind(name);
    if (it == entries_.cend())
        return false;
    // Called by value: the command may register or change commands while it runs.
    const Command command = it->command;
    command(context);
    return true;
}

CommandRegistration::CommandRegistration(Subsystem subsystem, Function function, const char* file) {
    registrations().emplace_back(subsystem, function);
    RecordRegistration(RegistrationKind::Commands, file);
}

const std::vector<std::pair<Subsystem, CommandRegistration::Function>>& CommandRegistration::all() {
    return registrations();
}

}  // namespace karmo
