#pragma once

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace karmo {

class Session;
class SharedDialogs;

// Keeps the windows that live as long as the program (the price lists, the drug form, the stock
// register, the drug code list) and the shared dialogs (the calendar and the period dialogs, which
// keep their dates between uses). The main window owns one and hands it to every command through
// CommandContext; a test builds its own. The windows are children of the host's owner window, so
// they go with it; without an owner the host frees them itself.
class WindowHost {
  public:
    explicit WindowHost(QWidget* owner);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    QWidget* owner() const { return owner_; }
    // The calendar and the period dialogs, made for `session` at the first use.
    SharedDialogs& dialogs(Session& session);

    // The window kept under `key`, made by `make(owner)` the first time (or after it was freed).
    template <class Window>
    Window& keep(const QString& key, const std::function<Window*(QWidget* owner)>& make) {
        QPointer<QWidget>& slot = windows_[key];
        auto* window = dynamic_cast<Window*>(slot.data());
        if (!window) {
            delete slot.data();
            window = make(owner_);
            slot = window;
        }
        return *window;
    }

    // Runs `use` on the window kept under `key`; while that one is in use (another caller waits
    // for it), on a window of its own made by `make(owner)` for this use only, so neither caller
    // gets the other's values or result.
    template <class Window, class Use>
    auto with(const QString& key, const std::function<Window*(QWidget* owner)>& make, Use use) {
        if (busy_.contains(key)) {
            std::unique_ptr<Window> own(make(owner_));
            return use(*own);
        }
        Window& kept = keep<Window>(key, make);
        busy_.insert(key);
        struct Release {
            QSet<QString>& busy;
            QString key;
            ~Release() { busy.remove(key); }
        } release{busy_, key};
        return use(kept);
    }

    // Whether a window is kept under `key` now.
    bool holds(const QString& key) const { return windows_.value(key) != nullptr; }

  private:
    QWidget* owner_;
    std::unique_ptr<SharedDialogs> dialogs_;
    QHash<QString, QPointer<QWidget>> windows_;
    QSet<QString> busy_;
};

}  // namespace karmo
