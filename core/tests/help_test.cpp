#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>
#include <QDirIterator>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpIndexWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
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
#include "testing/language_scope.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::EnglishForAWhile;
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

// The help window's contents, index and search as a user works them: the contents are grouped as the main
// menu lays its windows out, each page once, and a single click on a title, an index entry or a search hit
// opens its page.
class HelpNavigationTest : public HelpWindowTest {
  protected:
    HelpWindow& open() {
        ShowHelp(s, 0);
        HelpWindow* help = HelpWindow::find();
        EXPECT_NE(help, nullptr);
        contents = help->findChild<QHelpContentWidget*>("ContentsTree");
        EXPECT_NE(contents, nullptr);
        // The engine reads its contents in the background.
        EXPECT_TRUE(QTest::qWaitFor([&] { return contents->model()->rowCount() > 0; }, 10000));
        return *help;
    }
    // The titles of the groups below the root, with the pages each holds, as the tree shows them.
    QList<std::pair<QString, QStringList>> groups() const {
        QList<std::pair<QString, QStringList>> found;
        const QAbstractItemModel* model = contents->model();
        const QModelIndex root = model->index(0, 0);
        for (int g = 0; g < model->rowCount(root); ++g) {
            const QModelIndex group = model->index(g, 0, root);
            QStringList pages;
            for (int p = 0; p < model->rowCount(group); ++p)
                pages << pageOf(static_cast<const QHelpContentModel*>(model)
                                    ->contentItemAt(model->index(p, 0, group))
                                    ->url());
            found.append({group.data().toString(), pages});
        }
        return found;
    }
    // Each page stands in its group of the contents `found`.
    struct InGroup {
        QString group;
        QString page;
    };
    static void expectInGroups(const QList<std::pair<QString, QStringList>>& found,
                               const QList<InGroup>& cases) {
        for (const InGroup& c : cases) {
            const auto group =
                std::find_if(found.begin(), found.end(), [&](const auto& g) { return g.first == c.group; });
            if (group == found.end()) {
                ADD_FAILURE() << "no group " << c.group.toStdString();
                continue;
            }
            EXPECT_TRUE(group->second.contains(c.page))
                << c.group.toStdString() << " " << c.page.toStdString();
        }
    }
    // A press and release of the left button on the row, as a user's click.
    void clickRow(QAbstractItemView* view, const QModelIndex& index) {
        view->scrollTo(index);
        const QPointF at = view->visualRect(index).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(view->viewport(), &event);
        }
    }
    void clickContents(const QString& group, const QString& title) {
        const QAbstractItemModel* model = contents->model();
        const QModelIndex root = model->index(0, 0);
        for (int g = 0; g < model->rowCount(root); ++g) {
            const QModelIndex groupIndex = model->index(g, 0, root);
            if (groupIndex.data().toString() != group)
                continue;
            for (int p = 0; p < model->rowCount(groupIndex); ++p)
                if (model->index(p, 0, groupIndex).data().toString() == title)
                    return clickRow(contents, model->index(p, 0, groupIndex));
        }
        ADD_FAILURE() << "no " << title.toStdString() << " in " << group.toStdString();
    }
    // Types into the index and clicks its first entry.
    QString openFromIndex(HelpWindow& help, const QString& caption) {
        FormDriver form(help);
        form.type("IndexEdit", caption);
        auto* index = help.findChild<QHelpIndexWidget*>("IndexList");
        if (!index || index->model()->rowCount() == 0)
            return {};
        const QString first = index->model()->index(0, 0).data().toString();
        clickRow(index, index->model()->index(0, 0));
        return first;
    }
    // Searches the pages' text and clicks the hit that is the page, if any.
    bool openFromSearch(HelpWindow& help, const QString& words, const QString& page) {
        EXPECT_TRUE(help.waitForSearchIndex(30000));
        FormDriver form(help);
        form.type("SearchEdit", words);
        auto* results = help.findChild<QListWidget*>("SearchResults");
        form.click("SearchButton");
        if (!QTest::qWaitFor([&] { return results->count() > 0; }, 10000))
            return false;
        for (int row = 0; row < results->count(); ++row) {
            if (pageOf(results->item(row)->data(Qt::UserRole).toUrl()) == page) {
                clickRow(results, results->model()->index(row, 0));
                return true;
            }
        }
        return false;
    }

    QHelpContentWidget* contents = nullptr;
};

TEST_F(HelpNavigationTest, TheContentsFollowTheMainMenuAndASingleClickOpensAPage) {
    HelpWindow& help = open();
    const auto found = groups();
    QStringList titles;
    QStringList everyPage;
    for (const auto& [title, pages] : found) {
        titles << title;
        everyPage << pages;
    }
    EXPECT_EQ(titles,
              (QStringList{"Hlavní okno", "Program", "Registr", "Číselníky", "Sklad", "Prodejna", "Služby",
                           "Účetnictví", "Tisky", "Nastavení", "Archivace", "Karta případu", "Nápověda"}));
    // Each page stands once in the contents.
    EXPECT_EQ(QSet<QString>(everyPage.begin(), everyPage.end()).size(), everyPage.size());
    const QList<InGroup> cases = {
        {"Program", "pages/certificates.html"},
        {"Program", "pages/logbook.html"},
        {"Registr", "pages/owner_animal_list.html"},
        {"Registr", "pages/pet_hotel.html"},
        {"Číselníky", "pages/species.html"},
        {"Číselníky", "pages/postcodes.html"},
        {"Sklad", "pages/delivery.html"},
        {"Sklad", "pages/transfer_note.html"},
        {"Prodejna", "pages/sales_slip.html"},
        {"Služby", "pages/kennels.html"},
        {"Účetnictví", "pages/cash_book.html"},
        {"Účetnictví", "pages/issued_documents.html"},
        {"Tisky", "pages/sql_console.html"},
        {"Nastavení", "pages/vat_settings.html"},
        {"Archivace", "pages/backup.html"},
        {"Karta případu", "pages/vaccination.html"},
        {"Karta případu", "pages/lab_order.html"},
        {"Hlavní okno", "pages/appointment.html"},
    };
    expectInGroups(found, cases);

    clickContents("Účetnictví", "Pokladna");
    EXPECT_EQ(pageOf(help.currentPage()), "pages/cash_book.html");
    clickContents("Archivace", "Archív databáze");
    EXPECT_EQ(pageOf(help.currentPage()), "pages/backup.html");
    EXPECT_TRUE(help.pageText().contains("Obnovit do"));
}

TEST_F(HelpNavigationTest, TheIndexFindsAWindowByItsCaptionAndTheSearchAWordOfAPage) {
    HelpWindow& help = open();
    EXPECT_EQ(openFromIndex(help, "Kniha jízd"), "Kniha jízd");
    EXPECT_EQ(pageOf(help.currentPage()), "pages/logbook.html");
    EXPECT_EQ(openFromIndex(help, "Archivace"), "Archivace databáze");
    EXPECT_EQ(pageOf(help.currentPage()), "pages/backup.html");
    EXPECT_TRUE(openFromIndex(help, "Okno, které není").isEmpty());

    // "soboty" stands only in the body of the days off, not in a title.
    EXPECT_TRUE(openFromSearch(help, "soboty", "pages/year_calendar.html"));
    EXPECT_EQ(pageOf(help.currentPage()), "pages/year_calendar.html");
}

// The English help, shown while the program speaks English: the same contents in English, each page
// under its English title, and the same single click, index and search.
TEST_F(HelpNavigationTest, TheEnglishContentsFollowTheMainMenuAndASingleClickOpensAPage) {
    EnglishForAWhile english;
    HelpWindow& help = open();
    const auto found = groups();
    QStringList titles;
    for (const auto& group : found)
        titles << group.first;
    EXPECT_EQ(titles,
              (QStringList{"Main window", "Program", "Register", "Code lists", "Stock", "Shop", "Services",
                           "Accounting", "Prints", "Settings", "Archive", "Case card", "Help"}));
    const QList<InGroup> cases = {
        {"Accounting", "pages/receipt.html"},
        {"Accounting", "pages/cash_book.html"},
        {"Accounting", "pages/issued_documents.html"},
        {"Case card", "pages/case_card.html"},
        {"Case card", "pages/vaccination.html"},
        {"Case card", "pages/lab_order.html"},
        {"Program", "pages/logbook.html"},
        {"Help", "pages/lists.html"},
    };
    expectInGroups(found, cases);

    clickContents("Accounting", "Cash book");
    EXPECT_EQ(pageOf(help.currentPage()), "pages/cash_book.html");
    EXPECT_TRUE(help.pageText().contains("The cash book: the money that came into the cash desk"));
}

TEST_F(HelpNavigationTest, TheEnglishIndexFindsAWindowByItsCaptionAndTheSearchAWordOfAPage) {
    EnglishForAWhile english;
    HelpWindow& help = open();
    EXPECT_EQ(openFromIndex(help, "Vehicle log"), "Vehicle logbook");
    EXPECT_EQ(pageOf(help.currentPage()), "pages/logbook.html");
    EXPECT_TRUE(help.pageText().contains("The trips of one vehicle"));
    EXPECT_TRUE(openFromIndex(help, "Kniha jízd").isEmpty());

    // "odometer" stands only in the body of the vehicle logbook, not in a title.
    EXPECT_TRUE(openFromSearch(help, "odometer", "pages/logbook.html"));
    EXPECT_EQ(pageOf(help.currentPage()), "pages/logbook.html");
}

// The help follows the program's language: a topic opens in the language the program speaks, and a help
// window left open across the switch gives way to one in the new language.
TEST_F(HelpNavigationTest, AWindowsHelpOpensInTheProgramsLanguage) {
    ShowHelp(s, 49);
    ASSERT_NE(HelpWindow::find(), nullptr);
    EXPECT_TRUE(HelpWindow::find()->pageText().contains("Pokladní kniha"));
    {
        EnglishForAWhile english;
        ShowHelp(s, 49);
        HelpWindow* help = HelpWindow::find();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->collectionFile().endsWith("/karmo_en.qhc")) << help->collectionFile().toStdString();
        EXPECT_EQ(pageOf(help->currentPage()), "pages/cash_book.html");
        EXPECT_TRUE(help->pageText().contains("The cash book")) << help->pageText().toStdString();
        EXPECT_TRUE(help->notice().isEmpty());
    }
    ShowHelp(s, 49);
    ASSERT_NE(HelpWindow::find(), nullptr);
    EXPECT_TRUE(HelpWindow::find()->collectionFile().endsWith("/karmo.qhc"));
    EXPECT_TRUE(HelpWindow::find()->pageText().contains("Pokladní kniha"));
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

// The English contents are written from the Czech ones (help/make_en_contents.py): they hold the same
// pages in the same groups, and each English page under its own title, so that the two never drift
// apart. A page not translated yet keeps its place under the Czech title.
TEST_F(HelpNavigationTest, TheEnglishContentsHoldTheCzechPagesUnderTheirEnglishTitles) {
    open();
    const auto czech = groups();
    delete HelpWindow::find();

    EnglishForAWhile english;
    open();
    const auto found = groups();
    ASSERT_EQ(found.size(), czech.size());
    for (qsizetype g = 0; g < found.size(); ++g)
        EXPECT_EQ(found[g].second, czech[g].second) << found[g].first.toStdString();

    const HelpReader reader(HelpCollectionPath(HelpFolder()));
    ASSERT_TRUE(reader.isReady()) << reader.error().toStdString();
    static const QRegularExpression titleTag(QStringLiteral("<title>(.*?)</title>"),
                                             QRegularExpression::DotMatchesEverythingOption);
    const QAbstractItemModel* model = contents->model();
    const QModelIndex root = model->index(0, 0);
    int translated = 0;
    for (int g = 0; g < model->rowCount(root); ++g) {
        const QModelIndex group = model->index(g, 0, root);
        for (int p = 0; p < model->rowCount(group); ++p) {
            const QHelpContentItem* item =
                static_cast<const QHelpContentModel*>(model)->contentItemAt(model->index(p, 0, group));
            const QString html = QString::fromUtf8(reader.fileData(item->url()));
            if (html.isEmpty())
                continue;
            ++translated;
            EXPECT_TRUE(html.contains("<html lang=\"en\">")) << pageOf(item->url()).toStdString();
            EXPECT_EQ(item->title().toStdString(),
                      titleTag.match(html).captured(1).simplified().toStdString())
                << pageOf(item->url()).toStdString();
        }
    }
    EXPECT_GE(translated, 3);
}

}  // namespace
}  // namespace karmo
