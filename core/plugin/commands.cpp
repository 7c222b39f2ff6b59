/*
 * Collects the subsystems' registration functions while static objects are constructed, and later
 * runs them to fill a registry of menu commands. Each function gets a SubsystemCommands bound to
 * its subsystem, and its calls end in add(), which decides whether a name is accepted. Check items
 * and openers build on that same path, so the lookups by name treat them alike.
 */
#include "core/plugin/commands.h"

#include <QtGlobal>

namespace karmo {

namespace {

// The list is a local static, built at first use, so registration objects in other source files
// can append to it in whatever order they are constructed.
std::vector<std::pair<Subsystem, CommandRegistration::Function>>& registrations() {
    static std::vector<std::pair<Subsystem, CommandRegistration::Function>> functions;
    return functions;
}

}  // namespace

CommandRegistry::CommandRegistry(ItemOwner owner) : owner_(std::move(owner)) {}

bool CommandRegistry::add(Subsystem subsystem, const QString& name, Command command,
                          CommandCondition available) {
    // A name without an owner yields an empty optional, which differs from every subsystem and is
    // refused too.
    if (!command || entries_.contains(name) || (owner_ && owner_(name) != subsystem)) {
        qWarning("The command of the menu item %s was refused.", qPrintable(name));
        return false;
    }
    entries_.insert(name, Entry{subsystem, std::move(command), std::move(available), {}});
    return true;
}

bool CommandRegistry::addCheck(Subsystem subsystem, const QString& name, Command command,
                               CheckState checked) {
    // The tick is tested before add(), so a refused check item leaves no entry behind.
    if (!checked || !add(subsystem, name, std::move(command)))
        return false;
    entries_[name].checked = std::move(checked);
    return true;
}

bool CommandRegistry::addOpener(Subsystem subsystem, Opener opener) {
    if (!opener.show) {
        qWarning("The opener of the menu item %s has no window.", qPrintable(opener.item));
        return false;
    }
    // The command keeps its own copy of the row, because `opener` is moved into openers_ below. A
    // false `before` skips `after` as well, while a false `show` still reaches it.
    const Opener row = opener;
    const bool added = add(subsystem, opener.item, [row](CommandContext& c) {
        if (row.before && !row.before(c))
            return;
        const bool reported = row.show(c);
        if (row.after)
            row.after(c, reported);
    });
    if (added)
        openers_.push_back(std::move(opener));
    return added;
}

void CommandRegistry::addRegistered() {
    for (const auto& [subsystem, function] : registrations()) {
        SubsystemCommands commands(*this, subsystem);
        function(commands);
    }
}

bool CommandRegistry::hasCommand(const QString& name) const {
    const auto it = entries_.constFind(name);
    return it != entries_.cend();
}

std::optional<bool> CommandRegistry::checked(const QString& name, const Session& session) const {
    const auto it = entries_.constFind(name);
    if (it == entries_.cend() || !it->checked)
        return std::nullopt;
    return it->checked(session);
}

bool CommandRegistry::ready(const QString& name, Session& session) const {
    const auto it = entries_.constFind(name);
    // An entry without a condition counts as ready.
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
