#include <gtest/gtest.h>

#include <QDirIterator>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "core/base/help.h"
#include "core/help/help_topics.h"
#include "core/help/help_window.h"
#include "core/messages/alerts_form.h"
#include "core/users/users_list.h"
#include "testing/form_driver.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;
using testing::TestDatabase;

QString pageOf(const QUrl& url) {
    return url.toString().section(QStringLiteral("/doc/"), 1);
}

TEST(HelpTopicsTest, ATopicLeadsToItsPageAndAnUnknownOneToTheContents) {
    struct Case {
        int context;
        QString page;
        bool ownPage;
    };
    const Case cases[] = {
        {50, "pages/owner_card.html", true},
        {52, "pages/patient_card.html", true},
        {82, "pages/calculation_editor.html", true},
        {2, "pages/main_window.html", true},
        {65599, "pages/patient_picker.html", true},
        {0, "index.html", true},
        {4242, "index.html", false},
        {-1, "index.html", false},
    };
    for (const Case& c : cases) {
        const HelpTarget target = HelpTargetOf(c.context);
        EXPECT_EQ(target.url.toString(), "qthelp://cz.karmo.help/doc/" + c.page) << c.context;
        EXPECT_EQ(target.ownPage, c.ownPage) << c.context;
    }
}

// The help the build made beside the test program: every page of the table is in it, and every
// help number the code asks for has a page.
class BuiltHelpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::exists(HelpDocumentationPath(HelpFolder())))
            << HelpDocumentationPath(HelpFolder()).toStdString();
        ASSERT_TRUE(help.isReady()) << help.error().toStdString();
    }
    HelpReader help{HelpCollectionPath(HelpFolder())};
};

TEST_F(BuiltHelpTest, HoldsTheContentsAndEveryTopicsPage) {
    EXPECT_EQ(help.namespaces(), QStringList{kHelpNamespace});
    EXPECT_TRUE(QString::fromUtf8(help.fileData(HelpContentsUrl())).contains("Nápověda programu Karmo"));
    QSet<QString> pages;
    for (const auto& [topic, page] : HelpTopicPages()) {
        const QString html = QString::fromUtf8(help.fileData(HelpPageUrl(page)));
        EXPECT_TRUE(html.contains("<h1>")) << topic << " " << page.toStdString();
        pages.insert(page);
    }
    // The contents page links every page.
    const QString contents = QString::fromUtf8(help.fileData(HelpContentsUrl()));
    for (const QString& page : pages)
        EXPECT_TRUE(contents.contains("href=\"" + page + "\"")) << page.toStdString();
}

// The help numbers the code hands to ShowHelp: literal arguments (also both sides of a choice),
// the main window's showHelp(N), named constants with "Help" in their name, and the help numbers of
// list and merge definitions.
QMap<int, QString> helpNumbersInCode() {
    const QList<QRegularExpression> patterns = {
        QRegularExpression(R"(ShowHelp\([^,;]+,([^;]*)\);)"),
        QRegularExpression(R"(\bshowHelp\((\d+)\))"),
        QRegularExpression(R"(constexpr int k\w*Help\w*\s*=\s*(\d+))"),
        QRegularExpression(R"(\bhelp(?:Context|Topic)\s*=\s*(\d+))"),
        QRegularExpression(R"(AnimalListWindow\(session, &\w+, (\d+),)"),
        QRegularExpression(R"(const PriceListTraits k\w+\{[^}]*,\s*(\d+)\};)"),
    };
    static const QRegularExpression number(R"(\b(\d+)\b)");
    QMap<int, QString> found;
    const QDir root(QStringLiteral(KARMO_SOURCE_DIR));
    QDirIterator files(root.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = root.relativeFilePath(files.next());
        if (path.startsWith("build") || path.startsWith("bench/") || path.contains("/tests/"))
            continue;
        QFile file(root.filePath(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll()).simplified();
        for (const QRegularExpression& pattern : patterns) {
            for (const auto& match : pattern.globalMatch(text)) {
                for (const auto& n : number.globalMatch(match.captured(1)))
                    found.insert(n.captured(1).toInt(), path);
            }
        }
    }
    return found;
}

TEST_F(BuiltHelpTest, EveryHelpNumberOfTheCodeHasAPage) {
    const QMap<int, QString> numbers = helpNumbersInCode();
    // The walk sees each way a number is written, so a window cannot slip past it.
    for (int known : {50, 87, 37, 2, 29, 97, 30, 31, 20, 21})
        EXPECT_TRUE(numbers.contains(known)) << known;
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
        if (it.key() == 0)
            continue;
        const QString page = HelpPageOf(it.key());
        EXPECT_FALSE(page.isEmpty()) << "help number " << it.key() << " of " << it.value().toStdString()
                                     << " has no page";
        if (!page.isEmpty()) {
            EXPECT_FALSE(help.fileData(HelpPageUrl(page)).isEmpty()) << page.toStdString();
        }
    }
}

// The help window opened from forms of a real practice database.
class HelpWindowTest : public ::testing::Test {
  protected:
    void TearDown() override { delete HelpWindow::find(); }

    TestDatabase t;
    Session& s = t.session();
};

TEST_F(HelpWindowTest, F1OnAFormOpensTheHelpAtItsPage) {
    UsersList list(s);
    ASSERT_TRUE(list.open());
    FormDriver listForm(list);
    AnswerNextModal(t.ui(), [&](FormDriver& card) {
        EXPECT_TRUE(card.press(Qt::Key_F1));
        EXPECT_FALSE(card.closed());
    });
    listForm.click("Novy");

    HelpWindow* help = HelpWindow::find();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(pageOf(help->currentPage()), "pages/user_card.html");
    EXPECT_TRUE(help->pageText().contains("Karta uživatele"));
    EXPECT_TRUE(help->notice().isEmpty());
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST_F(HelpWindowTest, OneWindowServesEveryTopicAndSaysWhenATopicHasNoPage) {
    TfAlerts alerts(s);
    alerts.FormShow();
    FormDriver form(alerts);
    // F1 on the grid goes up to the form.
    form.press("DBGrid1", Qt::Key_F1);
    HelpWindow* help = HelpWindow::find();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(pageOf(help->currentPage()), "pages/alerts.html");

    ShowHelp(s, 4242);
    EXPECT_EQ(HelpWindow::find(), help);
    EXPECT_EQ(pageOf(help->currentPage()), "index.html");
    EXPECT_TRUE(help->pageText().contains("Nápověda programu Karmo"));
    EXPECT_TRUE(help->notice().contains("nemá v nápovědě vlastní stránku")) << help->notice().toStdString();
    EXPECT_TRUE(help->findChild<QWidget*>("NoticeLabel")->isVisibleTo(help));

    // The contents asked for are no stand-in: no notice.
    ShowHelp(s, 0);
    EXPECT_EQ(pageOf(help->currentPage()), "index.html");
    EXPECT_TRUE(help->notice().isEmpty());
    EXPECT_FALSE(help->findChild<QWidget*>("NoticeLabel")->isVisibleTo(help));
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST_F(HelpWindowTest, F1DoesNothingWhileTheHelpButtonIsDisabled) {
    TfAlerts alerts(s);
    alerts.FormShow();
    FormDriver form(alerts);
    form.child<QPushButton>("HelpBtn")->setEnabled(false);
    form.press(Qt::Key_F1);
    EXPECT_EQ(HelpWindow::find(), nullptr);
}

TEST_F(HelpWindowTest, AMissingHelpFileIsNamedToTheUser) {
    QTemporaryDir empty;
    ShowHelpFrom(s, 50, empty.path());
    EXPECT_EQ(HelpWindow::find(), nullptr);
    EXPECT_EQ(t.ui().lastMessage(), "Nápovědu nelze otevřít: chybí soubor " + empty.path() + "/karmo.qch.");
}

}  // namespace
}  // namespace karmo
