#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <any>
#include <functional>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/plugin/registration.h"
#include "core/plugin/subsystem.h"

namespace karmo {

struct CommandContext;

// What a window takes or gives back when it takes or gives nothing.
struct Nothing {};

// The typed name of a window that one part of the program opens for another: what it takes
// (Request) and what it gives back (Result). Declared in the owning subsystem's windows.h,
//
//     inline constexpr WindowId<BookingRequest, Nothing> ServiceBooking{"TfVykony"};
//
// so a caller compiles against the types before the window exists, and a result reaches only
// the caller that asked for it.
template <typename Request, typename Result>
struct WindowId {
    using RequestType = Request;
    using ResultType = Result;

    const char* name;

    constexpr explicit WindowId(const char* windowName) : name(windowName) {}
    QString qname() const { return QString::fromLatin1(name); }
};

// The windows registered by their typed names. The program holds one, filled by every subsystem's
// KARMO_REGISTER_WINDOWS function; a test fills its own with the windows (or fakes) it needs.
class WindowRegistry {
  public:
    template <typename Request, typename Result>
    using Open = std::function<std::optional<Result>(CommandContext&, const Request&)>;

    // The window `id` is opened by `open`. Refused (false, with a warning) for a second
    // registration of the name, whatever its types.
    template <typename Request, typename Result>
    bool add(const WindowId<Request, Result>& id, std::type_identity_t<Open<Request, Result>> open,
             Subsystem owner = Subsystem::Core) {
        if (!open)
            return refuse(id.qname());
        Entry entry{owner, typeid(Request), typeid(Result),
                    [open = std::move(open)](CommandContext& c, const std::any& request) -> std::any {
                        return open(c, std::any_cast<const Request&>(request));
                    }};
        return insert(id.qname(), std::move(entry));
    }

    // Opens the window with `request`: its result, or nothing when it was cancelled or refused, or
    // when no window of this name and these types is registered. A window that gives Nothing back
    // answers Nothing{} when it was shown.
    template <typename Request, typename Result>
    std::optional<Result> open(const WindowId<Request, Result>& id, CommandContext& context,
                               const Request& request = {}) const {
        const Entry* entry = find(id.qname(), typeid(Request), typeid(Result));
        if (!entry)
            return std::nullopt;
        // Called by value: the window may register or open windows while it is shown.
        const auto run = entry->open;
        std::any result = run(context, std::any(request));
        return std::any_cast<std::optional<Result>>(std::move(result));
    }

    // Whether the window is registered with exactly these types: a button that would open it
    // stays disabled otherwise.
    template <typename Request, typename Result>
    bool has(const WindowId<Request, Result>& id) const {
        return find(id.qname(), typeid(Request), typeid(Result)) != nullptr;
    }
    bool has(const QString& name) const { return entries_.contains(name); }

    // Runs every KARMO_REGISTER_WINDOWS function of the subsystems on this registry.
    void addRegistered();
    QStringList names() const { return entries_.keys(); }

  private:
    struct Entry {
        Subsystem owner;
        std::type_index request;
        std::type_index result;
        std::function<std::any(CommandContext&, const std::any&)> open;
    };
    bool insert(const QString& name, Entry entry);
    bool refuse(const QString& name) const;
    const Entry* find(const QString& name, std::type_index request, std::type_index result) const;

    QHash<QString, Entry> entries_;
};

// What a subsystem's window registration function is given: the registry, on its behalf.
class SubsystemWindows {
  public:
    SubsystemWindows(WindowRegistry& registry, Subsystem subsystem)
        : registry_(registry), subsystem_(subsystem) {}

    template <typename Request, typename Result>
    bool add(const WindowId<Request, Result>& id,
             std::type_identity_t<WindowRegistry::Open<Request, Result>> open) {
        return registry_.add(id, std::move(open), subsystem_);
    }

  private:
    WindowRegistry& registry_;
    Subsystem subsystem_;
};

// Collects, when the library is loaded, the functions through which the subsystems register
// their typed windows (see KARMO_REGISTER_WINDOWS).
struct WindowRegistration {
    using Function = void (*)(SubsystemWindows&);
    WindowRegistration(Subsystem subsystem, Function function, const char* file);
    static const std::vector<std::pair<Subsystem, Function>>& all();
};

}  // namespace karmo

// In the owning subsystem's own file (never in app/):
//
//     KARMO_REGISTER_WINDOWS(Subsystem::Items, [](SubsystemWindows& w) {
//         w.add(items::ServiceBooking, [](CommandContext& c, const items::BookingRequest& r) {
//             return OpenServiceBooking(c, r);
//         });
//     });
#define KARMO_REGISTER_WINDOWS(subsystem, ...)                                            \
    static const ::karmo::WindowRegistration KARMO_UNIQUE_NAME(karmoWindowRegistration_)( \
        subsystem, __VA_ARGS__, __FILE__)
