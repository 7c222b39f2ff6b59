/*
 * Checks the registry that opens windows by a typed id, the host that keeps window objects alive
 * between uses, and a source rule for the headers declaring such ids. A caller passes a request to
 * open(), the registered handler runs with it, and its optional result comes back, empty when
 * cancelled or refused. The fixture's tests share one CommandContext per test, through which
 * handlers reach both the registry and the host. The last test opens no window: it scans the
 * source tree.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>

#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/window_host.h"
#include "core/plugin/windows.h"
#include "testing/recording_main_window.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

struct VisitRequest {
    int visitId = 0;
    QString note;
};
struct PickedLine {
    int lineId = 0;
    QString text;
};
// The template arguments are the request and the result type. The handler takes the first by const
// reference and returns the second in an optional.
inline constexpr WindowId<VisitRequest, PickedLine> LinePicker{"TfTestLines"};
// Shares its name with LinePicker on purpose, to show that the types count as well as the name.
inline constexpr WindowId<int, int> SameNameOtherTypes{"TfTestLines"};
inline constexpr WindowId<Nothing, Nothing> Nobody{"TfNobody"};
inline constexpr WindowId<int, int> Echo{"TfTestEcho"};

// A window that lives as long as the program and is shown again and again.
class KeptWindow : public QDialog {
  public:
    using QDialog::QDialog;
    int request = 0;
};

class TypedWindowsTest : public ::testing::Test {
  protected:
    // The order matters: c is built from t and main, so both must be declared before it, and they
    // outlive it on destruction.
    testing::TestDatabase t;
    testing::RecordingMainWindow main;
    CommandContext c{t.session(), nullptr, main};
};

TEST_F(TypedWindowsTest, AWindowGetsExactlyItsRequestAndItsCallerTheResult) {
    QList<int> seen;
    ASSERT_TRUE(
        c.windows.add(LinePicker, [&](CommandContext&, const VisitRequest& r) -> std::optional<PickedLine> {
            seen << r.visitId;
            // An empty optional is how a handler reports that the user cancelled.
            if (r.note == "storno")
                return std::nullopt;
            return PickedLine{r.visitId * 10, r.note};
        }));
    EXPECT_TRUE(c.windows.has(LinePicker));

    const auto first = c.windows.open(LinePicker, c, {.visitId = 1, .note = "a"});
    const auto second = c.windows.open(LinePicker, c, {.visitId = 2, .note = "b"});
    const auto cancelled = c.windows.open(LinePicker, c, {.visitId = 3, .note = "storno"});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->lineId, 10);
    EXPECT_EQ(first->text, "a");
    EXPECT_EQ(second->lineId, 20);
    EXPECT_EQ(second->text, "b");
    EXPECT_FALSE(cancelled);
    // The cancelled request is in the list too: its handler ran, unlike that of a refused open.
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
}

TEST_F(TypedWindowsTest, AWindowNobodyRegisteredOrOfOtherTypesIsRefused) {
    EXPECT_FALSE(c.windows.has(Nobody));
    EXPECT_FALSE(c.windows.open(Nobody, c, {}));

    int opened = 0;
    ASSERT_TRUE(
        c.windows.add(LinePicker, [&](CommandContext&, const VisitRequest&) -> std::optional<PickedLine> {
            ++opened;
            return PickedLine{};
        }));
    // One name, one window: a second registration is refused, whatever its types.
    EXPECT_FALSE(c.windows.add(SameNameOtherTypes,
                               [](CommandContext&, const int& v) -> std::optional<int> { return v; }));
    EXPECT_FALSE(
        c.windows.add(LinePicker, [](CommandContext&, const VisitRequest&) -> std::optional<PickedLine> {
            return PickedLine{99, {}};
        }));
    // The name is registered by now, yet has() says no because the types differ.
    EXPECT_FALSE(c.windows.has(SameNameOtherTypes));
    EXPECT_FALSE(c.windows.open(SameNameOtherTypes, c, 5));
    EXPECT_EQ(opened, 0);
    // The result is 0 and not 99, so the refused second registration did not replace the first
    // handler.
    EXPECT_EQ(c.windows.open(LinePicker, c, {})->lineId, 0);
    EXPECT_EQ(opened, 1);

    ASSERT_TRUE(c.windows.add(
        Nobody, [](CommandContext&, const Nothing&) -> std::optional<Nothing> { return Nothing{}; }));
    // Nothing carries no data, so has_value() alone tells a finished window from a refused one.
    EXPECT_TRUE(c.windows.open(Nobody, c, {}).has_value());
}

TEST_F(TypedWindowsTest, ALongLivedWindowOpenedAgainWhileAnotherCallerWaitsKeepsBothApart) {
    const auto make = [](QWidget* owner) { return new KeptWindow(owner); };
    QList<KeptWindow*> used;
    c.windows.add(Echo, [&](CommandContext& cc, const int& request) -> std::optional<int> {
        // The host finds or makes the window, runs the callback on it and hands back the
        // callback's result.
        return cc.host.with<KeptWindow>("TfTestEcho", make, [&](KeptWindow& w) {
            w.request = request;
            used << &w;
            // While the first caller waits, the window is asked for again with other values.
            if (request == 1) {
                // Opens the same id from inside its own handler. Request 1 has set w.request to 1;
                // if the inner call got the same window, it would set it to 2 and the outer call
                // would return 2.
                const auto inner = cc.windows.open(Echo, cc, 2);
                EXPECT_EQ(inner, 2);
            }
            return std::optional<int>(w.request);
        });
    });

    EXPECT_EQ(c.windows.open(Echo, c, 1), 1);
    // The outer call adds its window before opening the inner one, so used[0] belongs to request 1
    // and used[1] to request 2. The assertion guards the indexing below.
    ASSERT_EQ(used.size(), 2);
    EXPECT_NE(used[0], used[1]) << "the waiting caller's window is not handed to the second one";
    // The kept window is the first one, shown again with the next request's values.
    EXPECT_EQ(c.windows.open(Echo, c, 3), 3);
    EXPECT_EQ(used[2], used[0]);
    // keep() under the same name gives the window that with() used, so both share one store of
    // windows.
    EXPECT_EQ(&c.host.keep<KeptWindow>("TfTestEcho", make), used[0]);
}

TEST_F(TypedWindowsTest, TheHostFreesItsWindowsAndKeepsTheSharedDialogs) {
    // QPointer turns null when its object is deleted, so it can be checked after the host is gone.
    QPointer<KeptWindow> kept;
    {
        // There is no owner widget to delete the window here, so the host has to do it.
        WindowHost host(nullptr);
        kept = &host.keep<KeptWindow>("kept", [](QWidget* owner) { return new KeptWindow(owner); });
        EXPECT_TRUE(host.holds("kept"));
        EXPECT_EQ(&host.dialogs(t.session()), &host.dialogs(t.session()));
    }
    EXPECT_TRUE(kept.isNull());

    // With an owner window the kept windows are its children and go with it; a freed one is made again.
    auto owner = std::make_unique<QWidget>();
    WindowHost host(owner.get());
    KeptWindow& first = host.keep<KeptWindow>("kept", [](QWidget* o) { return new KeptWindow(o); });
    EXPECT_EQ(first.parentWidget(), owner.get());
    // Deletes the window without telling the host, which must notice that it is gone instead of
    // handing out a dangling reference.
    delete &first;
    EXPECT_FALSE(host.holds("kept"));
    KeptWindow& again = host.keep<KeptWindow>("kept", [](QWidget* o) { return new KeptWindow(o); });
    EXPECT_TRUE(host.holds("kept"));
    EXPECT_EQ(again.parentWidget(), owner.get());
}

// What one part of the program may see of another's windows: the types only, no widget. A caller
// that includes a windows.h must not be dragged into the owner's forms.
TEST(WindowDeclarations, EveryWindowsHeaderIsFreeOfWidgets) {
    // Captures the path between the quotes or angle brackets, and allows spaces around the hash
    // sign.
    const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])"));
    // Matches Qt widget headers by the start of their name, generated ui_ headers, and project
    // headers by their ending. QListView matches but QList does not, and "core/find_dialog.h"
    // matches through "_dialog.h".
    const QRegularExpression widget(QStringLiteral(
        R"(QtWidgets|^Q(Widget|Dialog|MainWindow|Abstract|Table|Tree|List(View|Widget)|Push|Tool|Label|LineEdit|Combo|Check|Menu|Action|Layout|Frame)|(^|/)ui_|_(form|dialog|window|list|panel|page)\.h$)"));
    int headers = 0;
    QDirIterator it(QStringLiteral(KARMO_SOURCE_DIR), {QStringLiteral("windows.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QStringLiteral("/build")) || path.contains(QStringLiteral("/.git/")))
            continue;
        ++headers;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (const QString& line : lines) {
            const auto m = include.match(line);
            if (m.hasMatch()) {
                EXPECT_FALSE(widget.match(m.captured(1)).hasMatch())
                    << qPrintable(path) << " includes " << qPrintable(m.captured(1));
            }
        }
    }
    // Without this count a wrong source directory would pass, as the loop would have nothing to
    // check.
    EXPECT_GT(headers, 0) << "no windows.h found under " << KARMO_SOURCE_DIR;
}

}  // namespace
}  // namespace karmo
