#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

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

}  // namespace
}  // namespace karmo
