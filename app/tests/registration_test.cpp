#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "core/plugin/registration.h"
#include "core/plugin/subsystem.h"

namespace karmo {
namespace {

// A subsystem plugs in through static registration objects in its own files. A file left out of
// the build, or a registration lost in an edit, would silently take its tables or its commands
// away; these tests notice it.

// A file name as the compiler gave it (__FILE__): absolute, or relative to the build folder, where
// the test executables are.
QString absolute(const QString& compilerName) {
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(compilerName));
}

QString sourceRoot() {
    return QDir::cleanPath(QFileInfo(absolute(QStringLiteral(__FILE__))).absolutePath() + "/../..");
}

std::vector<Subsystem> allSubsystems() {
    std::vector<Subsystem> all;
    for (int s = int(Subsystem::Core); s <= int(Subsystem::Statistics); ++s)
        all.push_back(Subsystem(s));
    return all;
}

// The program's files of a subsystem folder (tests left out) that match `pattern`.
QStringList programFiles(const QString& folder, const QString& pattern) {
    QStringList files;
    QDirIterator it(sourceRoot() + "/" + folder, {pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!file.contains("/tests/"))
            files << file;
    }
    return files;
}

// The subsystem folders that registered something of the kinds, by the registering files' paths.
QSet<QString> foldersThatRegistered(std::initializer_list<RegistrationKind> kinds) {
    const QString root = sourceRoot() + "/";
    QSet<QString> folders;
    for (const RegistrationRecord& r : Registrations()) {
        if (std::find(kinds.begin(), kinds.end(), r.kind) == kinds.end())
            continue;
        const QString file = absolute(r.file);
        EXPECT_TRUE(file.startsWith(root)) << r.file.toStdString() << " is outside " << root.toStdString();
        folders.insert(file.mid(root.size()).section('/', 0, 0));
    }
    return folders;
}

TEST(Registration, TheSourcesAreFoundWhereTheBuildPutThem) {
    ASSERT_TRUE(QFileInfo::exists(sourceRoot() + "/core/plugin/registration.h"))
        << sourceRoot().toStdString();
    EXPECT_FALSE(programFiles("core", "*.cpp").isEmpty());
}

// Every subsystem folder with sources registered its tables.
TEST(Registration, EverySubsystemWithSourcesRegisteredItsSchema) {
    const QSet<QString> registered = foldersThatRegistered({RegistrationKind::Schema});
    for (Subsystem s : allSubsystems()) {
        const QString folder = SubsystemFolder(s);
        if (programFiles(folder, "*.cpp").isEmpty())
            continue;
        EXPECT_TRUE(registered.contains(folder))
            << folder.toStdString() << "/ has sources but registered no tables (KARMO_REGISTER_SCHEMA)";
    }
}

// A subsystem with code beyond its tables and options (its forms, their logic) offers it through
// something the main window reaches: menu commands or windows by name, a panel or a start-up
// provider.
TEST(Registration, EverySubsystemWithCodeRegisteredItsCommands) {
    const QSet<QString> registered =
        foldersThatRegistered({RegistrationKind::Commands, RegistrationKind::Windows, RegistrationKind::Panel,
                               RegistrationKind::Provider});
    for (Subsystem s : allSubsystems()) {
        const QString folder = SubsystemFolder(s);
        QStringList code = programFiles(folder, "*.cpp");
        code.removeIf([](const QString& file) {
            const QString name = QFileInfo(file).fileName();
            return name == "schema.cpp" || name == "options.cpp";
        });
        if (code.isEmpty())
            continue;
        EXPECT_TRUE(registered.contains(folder))
            << folder.toStdString()
            << "/ has code but registered no commands, panels or providers (KARMO_REGISTER_COMMANDS, "
               "KARMO_REGISTER_PANEL, KARMO_REGISTER_PROVIDER)";
    }
}

// Dependencies run app -> subsystems -> core: no subsystem includes the program's folder.
TEST(Registration, NoSubsystemIncludesTheProgram) {
    static const QRegularExpression includesApp(R"(#\s*include\s*["<]app/)");
    for (Subsystem s : allSubsystems()) {
        for (const QString& pattern : {QStringLiteral("*.cpp"), QStringLiteral("*.h")}) {
            for (const QString& path : programFiles(SubsystemFolder(s), pattern)) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
                EXPECT_FALSE(QString::fromUtf8(file.readAll()).contains(includesApp)) << path.toStdString();
            }
        }
    }
}

// Every test source of a subsystem folder, sub-folders' tests/ included, is compiled into a test
// suite: the build writes the list of the test sources it compiles, and a tests/ folder its glob
// misses shows up here instead of silently not running.
TEST(Registration, EveryTestSourceOfTheSubsystemsIsBuilt) {
    QFile list(QStringLiteral(KARMO_TEST_SOURCES));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly)) << KARMO_TEST_SOURCES;
    QSet<QString> built;
    for (const QString& line : QString::fromUtf8(list.readAll()).split('\n', Qt::SkipEmptyParts))
        built.insert(QDir::cleanPath(line.trimmed()));
    ASSERT_TRUE(built.contains(QDir::cleanPath(absolute(QStringLiteral(__FILE__)))));

    std::vector<QString> folders{QStringLiteral("app")};
    for (Subsystem s : allSubsystems())
        folders.push_back(SubsystemFolder(s));
    for (const QString& folder : folders) {
        QDirIterator it(sourceRoot() + "/" + folder, {QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = QDir::cleanPath(it.next());
            // A test source sits directly in a tests/ folder; folders below one hold data and
            // its tools, or build their own targets.
            if (QFileInfo(file).dir().dirName() == QLatin1String("tests")) {
                EXPECT_TRUE(built.contains(file)) << file.toStdString() << " is in no test suite";
            }
        }
    }
}

// The text of a source file without its comments, so a comment that speaks of a SELECT is not SQL.
QString codeOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << path.toStdString() << " cannot be read";
        return {};
    }
    static const QRegularExpression comments(R"(//[^\n]*|/\*.*?\*/)",
                                             QRegularExpression::DotMatchesEverythingOption);
    return QString::fromUtf8(file.readAll()).remove(comments);
}

// The program's sources of every folder (tests left out), .h and .cpp, by their stem ("clients/owner_card").
QMap<QString, QStringList> sourcesByStem() {
    QMap<QString, QStringList> stems;
    QStringList folders{QStringLiteral("app")};
    for (Subsystem s : allSubsystems())
        folders << SubsystemFolder(s);
    for (const QString& folder : folders)
        for (const QString& pattern : {QStringLiteral("*.cpp"), QStringLiteral("*.h")})
            for (const QString& path : programFiles(folder, pattern))
                stems[path.left(path.lastIndexOf('.'))] << path;
    return stems;
}

bool saysItIsAForm(const QString& stem) {
    static const QRegularExpression suffix(R"(_(form|dialog|window|list|panel|page)$)");
    return QFileInfo(stem).fileName().contains(suffix);
}

// Controls that forms place, like the line edits Qt gives, are not forms: the data grid, its
// editor, the numeric edit and the RFID reader's button are named after the control.
bool isSharedControl(const QString& stem) {
    static const QStringList controls{
        QStringLiteral("core/grid/data_grid"), QStringLiteral("core/grid/list_grid"),
        QStringLiteral("core/grid/grid_editor"), QStringLiteral("core/grid/numeric_edit"),
        QStringLiteral("clients/rfid_button")};
    return std::any_of(controls.begin(), controls.end(),
                       [&](const QString& control) { return stem.endsWith("/" + control); });
}

// What in a form's code is SQL or a call of the database; empty when there is none.
QString sqlOrDatabaseCallIn(const QString& code) {
    static const QRegularExpression sql(
        R"(\bSql\(|QSqlQuery\b|"[^"\n]*\b(SELECT\b[^"\n]*|INSERT INTO|UPDATE [A-Za-z_0-9$]+ SET|DELETE FROM|EXECUTE (BLOCK|PROCEDURE))\b)"
        R"(|\b(db|database)_?\s*(\.|->)\s*(select|selectFirst|forEachRow|execute|executeReturning|insertReturningId|)"
        R"(transaction|executeRaw|executeQuietly|describe|prepareAhead|queryModel)\s*\()");
    return sql.match(code).captured(0);
}

TEST(FileRoles, TheFormCheckFindsSqlAndCallsOfTheDatabase) {
    const std::pair<QString, bool> cases[] = {
        {R"(auto rows = context_.session.db.select(OrderCalendarDayQuery(day));)", true},
        {R"(session_.db.execute(q);)", true},
        {R"(if (!db_->transaction([&] { return true; })))", true},
        {R"(model_ = session.db.queryModel(query, this);)", true},
        {R"(const auto q = Sql(text);)", true},
        {R"(label->setText("SELECT * FROM majitel");)", true},
        {R"(if (auto rows = ReadOrderCalendarDay(context_.session.db, day)))", false},
        {R"(ui.Edit1->setText(session.db.location().displayName());)", false},
        {R"(selectRow(db.rows().size());)", false},
    };
    for (const auto& [code, found] : cases)
        EXPECT_EQ(!sqlOrDatabaseCallIn(code).isEmpty(), found) << code.toStdString();
}

// A form shows and reads its widgets and calls the logic beside it; the SQL is in that logic, where
// the tests drive it. A file that lays out a form (includes a generated ui_*.h), or its pair,
// contains no SQL and does not call the database itself.
TEST(FileRoles, FormFilesRunNoSql) {
    static const QRegularExpression usesUi(R"(#\s*include\s*["<][a-z_/]*ui_[a-z_0-9]+\.h[">])");
    const QMap<QString, QStringList> stems = sourcesByStem();
    for (auto it = stems.begin(); it != stems.end(); ++it) {
        bool form = false;
        for (const QString& path : it.value())
            form = form || codeOf(path).contains(usesUi);
        if (!form)
            continue;
        for (const QString& path : it.value()) {
            const QString found = sqlOrDatabaseCallIn(codeOf(path));
            EXPECT_TRUE(found.isEmpty())
                << path.mid(sourceRoot().size() + 1).toStdString() << " lays out a form and runs SQL (\""
                << found.toStdString() << "\"): move it into the logic beside it";
        }
    }
}

// One look at a file's name tells form from logic: a file that declares a widget class or lays out a
// form ends in _form, _dialog, _window, _list, _panel or _page; any other file holds no widget.
TEST(FileRoles, WidgetFilesSayTheyAreForms) {
    static const QRegularExpression widget(
        R"(#\s*include\s*["<][a-z_/]*ui_[a-z_0-9]+\.h[">]|class\s+\w+\s*(final\s*)?:\s*public\s+(Q(Widget|Dialog|MainWindow|Frame|SplashScreen|TableView|TableWidget|TreeWidget|PushButton|ToolButton|LineEdit|Label|GroupBox|TabWidget)\b|(Ui)?FormDialog\b))");
    const QMap<QString, QStringList> stems = sourcesByStem();
    int forms = 0;
    for (auto it = stems.begin(); it != stems.end(); ++it) {
        if (isSharedControl(it.key()))
            continue;
        for (const QString& path : it.value()) {
            const QRegularExpressionMatch found = widget.match(codeOf(path));
            if (!found.hasMatch())
                continue;
            ++forms;
            EXPECT_TRUE(saysItIsAForm(it.key()))
                << path.mid(sourceRoot().size() + 1).toStdString() << " holds a widget (\""
                << found.captured(0).toStdString()
                << "\") but its name does not end in _form, _dialog, _window, _list, _panel or _page";
        }
    }
    EXPECT_GT(forms, 0);
}

// The folder a path inside the source tree belongs to ("items" for "items/api.h").
QString topFolder(const QString& included) {
    return included.section('/', 0, 0);
}

// The test sources of a subsystem folder that match `pattern`: the files directly in its tests/
// folders, its own and its feature sub-folders' (a folder below a tests/ folder builds targets of
// its own).
QStringList suiteFiles(const QString& folder, const QString& pattern) {
    QStringList files;
    QDirIterator it(sourceRoot() + "/" + folder, {pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (QFileInfo(file).absolutePath().endsWith("/tests"))
            files << file;
    }
    return files;
}

// The includes of a file that name a folder of the source tree ("items/windows.h").
QStringList includesOf(const QString& path) {
    static const QRegularExpression include(R"(^\s*#\s*include\s*["<]([a-z_]+/[^">]+)[">])",
                                            QRegularExpression::MultilineOption);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QStringList included;
    auto matches = include.globalMatch(QString::fromUtf8(file.readAll()));
    while (matches.hasNext())
        included << matches.next().captured(1);
    return included;
}

// A subsystem meets another only through the other's public surface: its windows.h (the windows
// it opens for others) and its api.h (the logic others call). core/ is the foundation every folder
// may include and includes no subsystem itself; app/ is the top, which may include everything
// and which no subsystem includes. The test suites keep the same rule, so that a test does not
// pin another subsystem's internals: a suite reaches into its own folder, the core and testing/;
// the program's suite (app/tests) may include everything.
TEST(Registration, SubsystemsMeetOnlyThroughTheirPublicHeaders) {
    QSet<QString> subsystems{QStringLiteral("app")};
    for (Subsystem s : allSubsystems())
        subsystems.insert(SubsystemFolder(s));
    const auto check = [&](const QString& folder, const QString& path, bool test) {
        for (const QString& included : includesOf(path)) {
            const QString target = topFolder(included);
            if (target == folder || target == "core" || !subsystems.contains(target))
                continue;
            const QString where = path.mid(sourceRoot().size() + 1);
            if (folder == "core" && !test) {
                ADD_FAILURE() << where.toStdString() << " includes " << included.toStdString()
                              << ": the core includes no subsystem";
                continue;
            }
            const QString name = included.mid(target.size() + 1);
            EXPECT_TRUE(target != "app" && (name == "windows.h" || name == "api.h"))
                << where.toStdString() << " includes " << included.toStdString()
                << ": another subsystem is reached only through its windows.h or api.h"
                << (test ? ", or a test through testing/" : "");
        }
    };
    int walked = 0;
    int suites = 0;
    for (const QString& folder : subsystems) {
        if (folder == "app")
            continue;
        for (const QString& pattern : {QStringLiteral("*.cpp"), QStringLiteral("*.h")}) {
            for (const QString& path : programFiles(folder, pattern)) {
                ++walked;
                check(folder, path, false);
            }
            for (const QString& path : suiteFiles(folder, pattern)) {
                ++suites;
                check(folder, path, true);
            }
        }
    }
    EXPECT_GT(walked, 0);
    EXPECT_GT(suites, 0);
}

}  // namespace
}  // namespace karmo
