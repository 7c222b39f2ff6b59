#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace karmo {

class Session;
struct CommandContext;

// A window built ahead. Building a window's widgets can cost more than what its opening reads,
// and the windows a receptionist opens all day would make her wait for it at every opening: so
// one is built while the program waits for the user (after each opening, and earlier where the
// program asks for it), and the next opening only fills it. The window kept ready belongs to the
// main window, the owner of the window host; where the host has no owner nothing is kept and each
// opening builds its window. A window serves one opening and is freed after it, so nothing of one
// opening stays for the next; a window built for another user or database is not used, and one
// built before the language changed is built again.
class WindowBuiltAhead {
  public:
    // Builds a window, a child of `parent`, for openings from the context.
    using Build = std::function<QWidget*(CommandContext&, QWidget* parent)>;
    // What is done once for a session's user and database before their first window is built.
    using Warm = std::function<void(Session&)>;

    // `name` tells the windows a main window keeps ready apart.
    WindowBuiltAhead(QString name, Build build, Warm warm = {});

    // Builds a window for the next opening from `c` once the program is idle, unless one is ready.
    void prepareWhenIdle(CommandContext& c) const;
    // The window for an opening from `c`, a child of c.parent, owned by the caller until
    // release(): the ready one when it was built for c's session as it is now, else one built now.
    QWidget* forOpening(CommandContext& c) const;
    // After the opening of `window`: has the next window built at idle, and frees this one (where
    // windows are built ahead, at idle too: nobody waits for it; elsewhere at once).
    void release(CommandContext& c, QWidget* window) const;
    // The window kept ready for openings from `c`, whatever it was built for; nullptr when none is.
    QWidget* ready(CommandContext& c) const;

  private:
    QString name_;
    Build build_;
    Warm warm_;
};

// The same for windows of one class.
template <class W>
class BuiltAhead {
  public:
    BuiltAhead(QString name, std::function<W*(CommandContext&, QWidget* parent)> build,
               WindowBuiltAhead::Warm warm = {})
        : windows_(
              std::move(name),
              [build = std::move(build)](CommandContext& c, QWidget* parent) -> QWidget* {
                  return build(c, parent);
              },
              std::move(warm)) {}

    void prepareWhenIdle(CommandContext& c) const { windows_.prepareWhenIdle(c); }
    W* forOpening(CommandContext& c) const { return static_cast<W*>(windows_.forOpening(c)); }
    void release(CommandContext& c, W* window) const { windows_.release(c, window); }
    QWidget* ready(CommandContext& c) const { return windows_.ready(c); }

  private:
    WindowBuiltAhead windows_;
};

}  // namespace karmo
