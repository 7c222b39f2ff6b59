/*
 * Checks the two price lists, services and materials, through their windows: inserting, editing,
 * deleting, repricing, sorting and searching, the text and spreadsheet exports, and the log of
 * deleted services. Most tests build a window with list(), call its click handlers directly and
 * then read the tables back as text with table(). A handler that opens a dialog runs it to its
 * end, so the dialog's script or the answer to its question must be queued before the handler is
 * called. Messages, questions and opened files are collected in t.ui() and checked afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "core/base/session.h"
#include "core/db/database_setup.h"
#include "core/grid/numeric_edit.h"
#include "core/output/spreadsheet_reader.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/users/user_rights.h"
#include "items/price_list_window.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;
using testing::TestDatabase;

class PriceListTest : public ::testing::Test {
  protected:
    // The services are inserted in an order that differs from their name order, so ORDER BY id and
    // the list on screen give different sequences.
    PriceListTest() {
        s.CurrentUser.Rights = kAllUserRights;
        s.CurrentUser.PracticeVatPayer = true;
        s.CurrentUser.PracticeName = "Veterina Horní Lhota";
        s.Settings.VatRateServices = 21;
        s.Settings.VatRateMaterials = 15;
        addService("Vakcinace psa", "V1", 250, 21, "S");
        addService("Amputace", "A7", 123.45, 21, "");
        addService("Kastrace", "K2", 800, 15, "S");
        addMaterial("Obvaz", 12.5, 21, "pruban", "O");
        addMaterial("Náplast", 3, 15, "", "");
    }
    void addService(const QString& name, const QString& code, double price, double vat, const QString& type) {
        ASSERT_GT(testing::AddPriceListService(
                      t.session(), {.name = name, .code = code, .price = price, .vat = vat, .kind = type}),
                  0);
    }
    void addMaterial(const QString& name, double price, double vat, const QString& note,
                     const QString& type) {
        ASSERT_GT(testing::AddPriceListMaterial(
                      t.session(), {.name = name, .price = price, .vat = vat, .kind = type, .note = note}),
                  0);
    }
    // Runs sql and gives one string per row, its fields joined by a bar, as in Amputace|A7. A
    // failed query gives an empty list just as one without rows does, and a NULL field reads as
    // empty text.
    QStringList table(const char* sql) {
        QStringList list;
        for (const Row& row : t.db().select(Sql(sql)).value_or(Rows())) {
            QStringList fields;
            for (int i = 0; i < row.count(); ++i)
                fields.append(row.value(i).toString());
            list.append(fields.join(u'|'));
        }
        return list;
    }
    // Queues the answer to the percent dialog: typed text is confirmed with Button1, an empty one
    // cancels with Button2. Call it before the repricing handler.
    void answerPercent(const QString& typed) {
        AnswerNextModal(t.ui(), [typed](FormDriver& d) {
            if (typed.isEmpty()) {
                d.click("Button2");
                return;
            }
            d.type("pocet", typed);
            d.click("Button1");
        });
    }
    // Builds the window for kind and calls FormShow on it, without running it modally, so a test
    // can call its handlers straight away. The caller owns it.
    std::unique_ptr<PriceListWindow> list(PriceListKind kind) {
        std::unique_ptr<PriceListWindow> w;
        if (kind == PriceListKind::Services)
            w = std::make_unique<TfCisVykonu>(s);
        else
            w = std::make_unique<TfCisPZT>(s);
        w->FormShow();
        return w;
    }
    // Makes the first row with this name current. When there is none the current row stays as it
    // was and the result is false, so callers wrap it in ASSERT_TRUE.
    bool locate(PriceListWindow& w, const QString& name) {
        for (int row = 0; row < w.count(); ++row) {
            if (w.rows()[row].value("nazev").toString() == name) {
                w.setCurrentRow(row);
                return true;
            }
        }
        return false;
    }

    // Declared before s, which refers into it; the constructor body then finds both ready.
    TestDatabase t;
    Session& s = t.session();
};

TEST_F(PriceListTest, EditorInsertsAndChangesRowsWithQuotesInTheirTexts) {
    for (PriceListKind kind : {PriceListKind::Services, PriceListKind::Materials}) {
        const bool services = kind == PriceListKind::Services;
        auto w = list(kind);
        AnswerNextModal(t.ui(), [&](FormDriver& d) {
            EXPECT_EQ(d.child<TFnpNumericEdit>("Edit4")->value(), services ? 21 : 15);  // the practice's rate
            EXPECT_EQ(d.child<QLineEdit>("Edit2")->isHidden(), !services);
            // The two leading blanks must be gone from the stored name, while the double quotes
            // stay.
            d.type("Edit1", "  Šití \"rány\"");
            if (services)
                d.type("Edit2", "Š'1\"");
            d.type("Edit3", "100,5");
            d.type("Edit5", "S");
            d.type("Edit6", "pozn. 'a' \"b\"");
            d.click("OKbtn");
        });
        w->NBtnClick();
        // The materials query has an empty literal in place of the code, so both kinds give six
        // fields and share one expected string.
        const char* sql =
            services ? "SELECT nazev, kod, cena, dph, typ, pozn FROM cis_vykonu WHERE nazev LIKE 'Šití%'"
                     : "SELECT nazev, '', cena, dph, typ, pozn FROM cis_pzt WHERE nazev LIKE 'Šití%'";
        const QString code = services ? "Š'1\"" : "";
        EXPECT_EQ(table(sql), QStringList{"Šití \"rány\"|" + code + "|100.5|" + (services ? "21" : "15") +
                                          "|S|pozn. 'a' \"b\""});
        // The new row is the list's current one.
        ASSERT_TRUE(w->currentRecord());
        EXPECT_EQ(w->currentRecord()->value("nazev").toString(), "Šití \"rány\"");

        // Edits the row just inserted, since it is still the current one. The new name also begins
        // with Šití, so the same query finds it.
        AnswerNextModal(t.ui(), [](FormDriver& d) {
            EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "Šití \"rány\"");
            d.type("Edit1", "Šití \"rány\" II");
            d.type("Edit4", "12");
            d.click("OKbtn");
        });
        w->OBtnClick();
        EXPECT_EQ(table(sql), QStringList{"Šití \"rány\" II|" + code + "|100.5|12|S|pozn. 'a' \"b\""});
        EXPECT_EQ(w->currentRecord()->value("nazev").toString(), "Šití \"rány\" II");
    }
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join(", ").toStdString();
}

TEST_F(PriceListTest, EditorRefusesAnEmptyNameAndStaysOpen) {
    for (PriceListKind kind : {PriceListKind::Services, PriceListKind::Materials}) {
        auto w = list(kind);
        // Starts as true so that the false below can only come from the script.
        bool closed = true;
        AnswerNextModal(t.ui(), [&](FormDriver& d) {
            d.type("Edit1", "   ");
            d.click("OKbtn");
            closed = d.closed();
        });
        w->NBtnClick();
        EXPECT_FALSE(closed);
        EXPECT_EQ(t.ui().lastMessage(),
                  kind == PriceListKind::Services ? "Zadejte název úkonu!" : "Zadejte název položky!");
    }
    EXPECT_EQ(table("SELECT COUNT(*) FROM cis_vykonu"), QStringList{"3"});
    EXPECT_EQ(table("SELECT COUNT(*) FROM cis_pzt"), QStringList{"2"});
}

TEST_F(PriceListTest, EditorPricesWithAndWithoutVatFollowEachOther) {
    auto w = list(PriceListKind::Materials);
    ASSERT_TRUE(locate(*w, "Obvaz"));
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        auto* price = d.child<TFnpNumericEdit>("Edit3");
        auto* withVat = d.child<TFnpNumericEdit>("Edit7");
        // Each price is worked out from the other and rounded to two places: 12.5 times 1.21 is
        // 15.125 and gives 15.13, 12.10 divided by 1.21 gives 10, and 100.01 times 1.21 is
        // 121.0121 and gives 121.01.
        EXPECT_EQ(withVat->value(), 15.13);  // 12.50 at 21 %
        d.type("Edit7", "12,10");
        EXPECT_EQ(price->value(), 10);
        d.type("Edit3", "100,01");
        EXPECT_EQ(withVat->value(), 121.01);
        d.type("Edit4", "10");  // the rate alone recomputes nothing
        EXPECT_EQ(withVat->value(), 121.01);
        EXPECT_EQ(price->value(), 100.01);
        d.click("StornoBtn");
    });
    w->OBtnClick();

    // A practice that is no VAT payer sees no VAT fields.
    s.CurrentUser.PracticeVatPayer = false;
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        EXPECT_TRUE(d.child<QWidget>("Edit4")->isHidden());
        EXPECT_TRUE(d.child<QWidget>("Edit7")->isHidden());
        d.click("StornoBtn");
    });
    w->NBtnClick();
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join(", ").toStdString();
}

TEST_F(PriceListTest, EditingPathsNeedTheAccountingRight) {
    // Takes away this one right and leaves the others, so a refusal below is due to it.
    s.CurrentUser.Rights = kAllUserRights & ~RightAccounting;
    for (PriceListKind kind : {PriceListKind::Services, PriceListKind::Materials}) {
        auto w = list(kind);
        FormDriver d(*w);
        EXPECT_TRUE(w->newButton()->isHidden());
        EXPECT_TRUE(w->editButton()->isHidden());
        EXPECT_TRUE(w->deleteButton()->isHidden());
        EXPECT_TRUE(d.child<QPushButton>("XLSExportBtn")->isHidden());
        // Double click and Enter open no editor; N and O refuse too.
        w->DBGrid1DblClick();
        d.press("DBGrid1", Qt::Key_Return);
        // Hiding a button doesn't stop a direct call, so each handler has to refuse by itself. No
        // script is queued, as none of them may open a dialog.
        w->NBtnClick();
        w->OBtnClick();
        w->ZBtnClick();
        w->CenikBtnClick();
        w->XLSExportBtnClick();
    }
    EXPECT_TRUE(t.ui().questions.isEmpty());
    EXPECT_EQ(table("SELECT COUNT(*) FROM cis_vykonu"), QStringList{"3"});
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join(", ").toStdString();
    EXPECT_TRUE(t.ui().openedFiles.isEmpty());

    // The services' menu needs the right and the maintenance; the materials' menu is every user's.
    auto services = list(PriceListKind::Services);
    // No percent answer is queued: without the right neither call may get as far as the dialog.
    services->PrecenitVseClick();
    services->PrecenovatJednotliveClick();
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join(", ").toStdString();
    auto materials = list(PriceListKind::Materials);
    ASSERT_TRUE(locate(*materials, "Obvaz"));
    // 12.5 raised by 10 % is 13.75, stored as 13.8 although the right is missing.
    answerPercent("10");
    materials->PrecenovatJednotliveClick();
    EXPECT_EQ(table("SELECT cena FROM cis_pzt WHERE nazev = 'Obvaz'"), QStringList{"13.8"});

    s.CurrentUser.Rights = kAllUserRights;
    // The right is back, so now it is PickMode alone that has to stop the repricing. It is set
    // before FormShow.
    services->PickMode = true;
    services->FormShow();
    services->PrecenitVseClick();
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join(", ").toStdString();
}

TEST_F(PriceListTest, RepricedPricesRoundToTenthsOrToEvenCrowns) {
    struct Case {
        double price, percent;
        bool crowns;
        double expected;
    };
    // Without crowns the result goes to one decimal: 123.45 raised by 10 % is 135.795 and gives
    // 135.8. With crowns a half goes to the even number: 3 raised by 50 % is 4.5 and gives 4, yet
    // 5 becomes 7.5 and gives 8. A change of -100 % gives 0.
    const Case cases[] = {
        {123.45, 10, false, 135.8}, {123.45, 10, true, 136}, {3, 50, false, 4.5},  {3, 50, true, 4},
        {5, 50, false, 7.5},        {5, 50, true, 8},        {12.5, 10, true, 14}, {12.5, 10, false, 13.8},
        {123.45, -100, false, 0},   {800, -5, false, 760},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RepricedPrice(c.price, c.percent, c.crowns), c.expected)
            << c.price << " " << c.percent << " " << c.crowns;
}

TEST_F(PriceListTest, RepricingAllOrOneChangesOnlyThePrices) {
    auto w = list(PriceListKind::Services);
    ASSERT_TRUE(locate(*w, "Kastrace"));
    answerPercent("");  // cancelled
    w->PrecenitVseClick();
    // 0 % must write nothing at all; running the prices through the rounding would already change
    // 123.45.
    answerPercent("0");
    w->PrecenitVseClick();
    EXPECT_EQ(table("SELECT nazev, cena, dph FROM cis_vykonu ORDER BY id"),
              (QStringList{"Vakcinace psa|250|21", "Amputace|123.45|21", "Kastrace|800|15"}));

    answerPercent("10");
    w->PrecenitVseClick();
    EXPECT_EQ(table("SELECT nazev, cena, dph FROM cis_vykonu ORDER BY id"),
              (QStringList{"Vakcinace psa|275|21", "Amputace|135.8|21", "Kastrace|880|15"}));
    EXPECT_EQ(w->currentRecord()->value("nazev").toString(), "Kastrace");
    EXPECT_EQ(w->currentRecord()->value("cena").toDouble(), 880);

    // One by one (F2), rounded to crowns.
    for (QAction* a : w->contextMenu()->actions())
        if (a->objectName() == "Zaokrouhlovat")
            a->setChecked(true);
    ASSERT_TRUE(locate(*w, "Amputace"));
    // 135.8 times 1.025 is 139.195, which in crowns is 139.
    answerPercent("2,5");
    FormDriver d(*w);
    d.press("DBGrid1", Qt::Key_F2);
    // F2 reprices the current row only; the other two keep their earlier prices.
    EXPECT_EQ(table("SELECT nazev, cena FROM cis_vykonu ORDER BY id"),
              (QStringList{"Vakcinace psa|275", "Amputace|139", "Kastrace|880"}));
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join(", ").toStdString();
}

TEST_F(PriceListTest, RepricingAllIsUndoneWhenOneRowFails) {
    QString error;
    // The database itself now refuses a price of 1000 or more. At 50 % the other two, 375 and
    // 185.2, would pass, so finding their old prices shows that the whole run was taken back.
    ASSERT_TRUE(
        t.db().executeRaw("ALTER TABLE cis_vykonu ADD CONSTRAINT cena_limit CHECK (cena < 1000)", &error))
        << error.toStdString();
    auto w = list(PriceListKind::Services);
    answerPercent("50");  // Kastrace would cost 1200
    w->PrecenitVseClick();
    EXPECT_EQ(table("SELECT nazev, cena FROM cis_vykonu ORDER BY id"),
              (QStringList{"Vakcinace psa|250", "Amputace|123.45", "Kastrace|800"}));
    EXPECT_FALSE(t.ui().messages.isEmpty());  // the failure was reported
}

TEST_F(PriceListTest, TitleClickSortsAndSearchesByTheClickedColumn) {
    auto w = list(PriceListKind::Services);
    EXPECT_EQ(w->columnFields(), (QStringList{"nazev", "kod", "cena", "dph", "CenasDPH", "pozn", "typ"}));
    // The clicked column moves to the front, and the order is then taken from the first three
    // columns.
    w->TitleClick(1);  // "Kód"
    EXPECT_EQ(w->columnFields().mid(0, 3), (QStringList{"kod", "nazev", "cena"}));
    EXPECT_EQ(w->orderBy(), "kod,nazev,cena");
    EXPECT_EQ(w->cellText(0, 0), "A7");
    FormDriver d(*w);
    auto* grid = d.child<QTableView>("DBGrid1");
    // With the code in front, typing k finds K2.
    testing::PressKey(*grid, Qt::Key_K, Qt::NoModifier, "k");
    EXPECT_EQ(w->currentRecord()->value("nazev").toString(), "Kastrace");
    // The price with VAT searches the price.
    w->TitleClick(4);
    EXPECT_EQ(w->orderBy(), "cena,kod,nazev");
    // The prices with VAT are 302.5, 149.37 and 920, none starting with 2, so the hit on 250 shows
    // that the plain price is searched.
    testing::PressKey(*grid, Qt::Key_2, Qt::NoModifier, "2");
    EXPECT_EQ(w->currentRecord()->value("nazev").toString(), "Vakcinace psa");

    // The services start in name order again; the materials keep their order with the name first.
    w->FormShow();
    EXPECT_EQ(w->orderBy(), "nazev");
    auto m = list(PriceListKind::Materials);
    m->TitleClick(1);  // "Cena"
    m->FormShow();
    EXPECT_EQ(m->columnFields().value(0), "nazev");
    EXPECT_EQ(m->cellText(0, 0), "Náplast");  // 3 before 12.50
    // Name order would put Náplast first as well, so this is the line that shows the price order
    // was kept.
    EXPECT_EQ(m->orderBy(), "cena,nazev,dph");
}

TEST_F(PriceListTest, DeletingMovesToTheNextRowOrTheFirst) {
    auto w = list(PriceListKind::Services);  // Amputace, Kastrace, Vakcinace psa
    ASSERT_TRUE(locate(*w, "Amputace"));
    // The answer to the delete question has to wait in the queue before ZBtnClick asks.
    t.ui().answers.push_back(Answer::Yes);
    w->ZBtnClick();
    EXPECT_EQ(w->currentRecord()->value("nazev").toString(), "Kastrace");
    // The last row has no next one, so the list goes to its first, Kastrace, the only row left.
    ASSERT_TRUE(locate(*w, "Vakcinace psa"));
    t.ui().answers.push_back(Answer::Yes);
    w->ZBtnClick();
    EXPECT_EQ(w->currentRecord()->value("nazev").toString(), "Kastrace");
    EXPECT_EQ(table("SELECT nazev FROM cis_vykonu"), QStringList{"Kastrace"});
}

TEST_F(PriceListTest, TextPriceListIsWrittenByteForByte) {
    auto w = list(PriceListKind::Services);
    w->CenikBtnClick();
    ASSERT_EQ(t.ui().openedFiles.size(), 1);
    QFile file(t.ui().openedFiles.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are UTF-8 with no mark at the start, every line ends in CR LF, and the rows come
    // in name order with two decimals. Each escaped letter is followed by a space or a z, which a
    // hex escape can't swallow as a further digit.
    const QByteArray expected =
        "Veterina Horn\xc3\xad Lhota\r\n"
        "\r\n"
        "      C E N \xc3\x8d K  V E T E R I N \xc3\x81 R N \xc3\x8d CH  Z \xc3\x81 K R O K U\r\n"
        "\r\n"
        "n\xc3\xa1zev                                                  cena   \r\n"
        "--------------------------------------------------+---------+\r\n"
        "Amputace                                              123.45\r\n"
        "Kastrace                                              800.00\r\n"
        "Vakcinace psa                                         250.00\r\n";
    EXPECT_EQ(file.readAll(), expected);
    EXPECT_EQ(t.ui().lastMessage(), "Ceník zákroků byl uložen do souboru " +
                                        QDir::toNativeSeparators(t.home() + "/temp/Sestava.txt"));
}

TEST_F(PriceListTest, SpreadsheetPriceListsCellByCell) {
    struct Case {
        PriceListKind kind;
        bool payer;
        QList<QStringList> rows;  // from row 1, each cell's text
    };
    // Services are rounded to tenths, so 123.45 shows as 123.5 and 149.37 with VAT as 149.4.
    // Materials keep two decimals, 15.125 as 15.13, and have VAT columns even when the practice is
    // no VAT payer.
    const Case cases[] = {
        {PriceListKind::Services,
         true,
         {{"Ceník úkonů"},
          {"název položky", "bez DPH", "s DPH"},
          {"Amputace", "123.5", "149.4"},
          {"Kastrace", "800", "920"},
          {"Vakcinace psa", "250", "302.5"}}},
        {PriceListKind::Services,
         false,
         {{"Ceník úkonů"},
          {"název položky", "cena"},
          {"Amputace", "123.5"},
          {"Kastrace", "800"},
          {"Vakcinace psa", "250"}}},
        {PriceListKind::Materials,
         false,
         {{"Seznam PZT a ostatních materiálů"},
          {"Název položky", "Cena", "DPH%", "Cena s DPH", "Poznámka", "Typ"},
          {"Náplast", "3", "15", "3.45"},
          {"Obvaz", "12.5", "21", "15.13", "pruban", "O"}}},
    };
    for (const Case& c : cases) {
        s.CurrentUser.PracticeVatPayer = c.payer;
        // Drops the file of the case before, so that first() below is this case's.
        t.ui().openedFiles.clear();
        ASSERT_TRUE(ExportPriceListSpreadsheet(s, c.kind));
        ASSERT_EQ(t.ui().openedFiles.size(), 1);
        QString error;
        const auto sheets = ReadSpreadsheet(t.ui().openedFiles.first(), &error);
        ASSERT_TRUE(sheets) << error.toStdString();
        const SpreadsheetSheet& sheet = sheets->first();
        QList<QStringList> rows;
        for (int r = 0; r < sheet.rowCount; ++r) {
            QStringList cells;
            for (int col = 0; col < sheet.columnCount; ++col)
                cells.append(sheet.text(r, col));
            // Every row is read to the width of the whole sheet. Empty cells at the end are cut so
            // that short rows match, like Náplast without note and type.
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            rows.append(cells);
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(sheet.columnWidth(0), 30);
    }
}

TEST_F(PriceListTest, DeletedServicesReportCoversTheWholeLastDayAndInitialisationKeepsLaterRows) {
    const int owner = testing::AddOwner(s, {.surname = "Dvořák", .firstName = "Petr", .title = "Ing."});
    const int user = testing::AddUser(s, {.name = "Eva"});
    // Adds one log row; the rows differ only in time, movement, name and total, while patient 15,
    // case 7 and the rest are fixed.
    auto log = [&](const QDateTime& when, int move, const QString& name, double total) {
        ASSERT_TRUE(
            t.db().execute(Sql("INSERT INTO vykonydel (datum, datumrel, nazev, celkem, doklad, userid, "
                               "pohyb, majitel, pacient, pripad) VALUES (:d, :r, :n, :c, 'F123', :u, :p, "
                               ":m, 15, 7)")
                               .bind("d", when)
                               .bind("r", QDateTime(QDate(2026, 3, 1), QTime(9, 30)))
                               .bind("n", name)
                               .bind("c", total)
                               .bind("u", user)
                               .bind("p", move)
                               .bind("m", owner)));
    };
    // One hour before the period starts, so the report must leave it out.
    log(QDateTime(QDate(2026, 3, 9), QTime(23, 0)), 1, "Mimo období", 10);
    log(QDateTime(QDate(2026, 3, 10), QTime(8, 15)), 0, "Vakcinace psa proti vzteklině", 250);
    // Half a minute before midnight: comparing with the bare date as the upper bound would lose
    // this row.
    log(QDateTime(QDate(2026, 3, 10), QTime(23, 59, 30)), 3, "Kastrace", 880.5);
    const auto lines = DeletedServicesReportLines(s, QDate(2026, 3, 10), QDate(2026, 3, 10));
    ASSERT_TRUE(lines);
    // Six heading lines come before the rows, and the closing rule follows at index 8. The longer
    // service name is cut to Vakcinace psa proti.
    EXPECT_EQ(
        lines->mid(6, 2).join(u'\n').toStdString(),
        (QStringList{"10.03.2026 08:15   0   Dvořák Petr Ing.     "
                     "     15       7 01.03.2026 09:30 Vakcinace psa proti      250.00 F123          Eva",
                     "10.03.2026 23:59   3   Dvořák Petr Ing.     "
                     "     15       7 01.03.2026 09:30 Kastrace                 880.50 F123          Eva"})
            .join(u'\n')
            .toStdString());
    EXPECT_EQ(lines->value(2), "Pohyby zaúčtovaných úkonů za období: 10.03.2026 - 10.03.2026");
    EXPECT_EQ(lines->value(8), QString(119, u'-') + u'>');

    // Removes what lies before midnight at the start of 10 March, which is the 23:00 row only; the
    // two from that day stay.
    ASSERT_TRUE(InitialiseDeletedServices(s, QDateTime(QDate(2026, 3, 10), QTime(0, 0))));
    EXPECT_EQ(table("SELECT nazev FROM vykonydel ORDER BY datum"),
              (QStringList{"Vakcinace psa proti vzteklině", "Kastrace"}));
}

TEST_F(PriceListTest, LogMenuWritesTheReportAndInitialisesUpToTheChosenDay) {
    const int owner = testing::AddOwner(s);
    const QDate today = s.clock.today();
    // One row from yesterday and one from today, both exactly at midnight.
    for (int days : {-1, 0}) {
        ASSERT_TRUE(t.db().execute(Sql("INSERT INTO vykonydel (datum, nazev, userid, majitel, pohyb) "
                                       "VALUES (:d, 'Kastrace', :u, :m, 0)")
                                       .bind("d", QDateTime(today.addDays(days), QTime(0, 0)))
                                       .bind("u", testing::AdministratorId(s))
                                       .bind("m", owner)));
    }
    auto w = list(PriceListKind::Services);
    AnswerNextModal(t.ui(), [&](FormDriver& d) {
        d.type("Edit1", today.addDays(-1).toString("dd.MM.yyyy"));
        d.type("Edit2", today.toString("dd.MM.yyyy"));
        d.click("OKBtn");
    });
    w->PohybyUkonuClick();
    ASSERT_EQ(t.ui().openedFiles.size(), 1);
    QFile report(t.ui().openedFiles.first());
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    // Each row writes its service name once, so two hits mean both days are in the report.
    EXPECT_EQ(QString::fromUtf8(report.readAll()).count("Kastrace"), 2);
    EXPECT_EQ(t.ui().lastMessage(), "Pohyby zaúčtovaných úkonů byly uloženy do souboru " +
                                        QDir::toNativeSeparators(t.home() + "/temp/sestava.txt"));

    // A yes to the question and then the date dialog: both have to be queued before the handler
    // runs.
    t.ui().answers.push_back(Answer::Yes);
    AnswerNextModal(t.ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Datum inicializace");
        EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), today.toString("dd.MM.yyyy"));
        EXPECT_EQ(d.child<QLineEdit>("cas")->text(), "00:00");
        d.click("OKBtn");
    });
    w->InicializacePohybuClick();
    EXPECT_EQ(t.ui().lastMessage(), "Pohyby byly zinicializovány.");
    const Rows left = t.db().select(Sql("SELECT datum FROM vykonydel")).value_or(Rows());
    ASSERT_EQ(left.size(), 1);
    // The row dated exactly at the chosen moment, today 00:00, is kept; only the earlier one goes.
    EXPECT_EQ(left.first().value(0).toDateTime(), QDateTime(today, QTime(0, 0)));
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join(", ").toStdString();
}

TEST_F(PriceListTest, EachListRunsOnScreenFromItsMenuItem) {
    QWidget mainWindow;
    testing::RecordingMainWindow main;
    CommandContext context{s, &mainWindow, main};
    CommandRegistry registry;
    registry.addRegistered();
    // A practice that is no VAT payer must not see the VAT columns; the title checks below depend
    // on this.
    s.CurrentUser.PracticeVatPayer = false;
    QHash<QString, QWidget*> shown;
    for (const char* item : {"CiselnikUkonu", "CiselnikPZT"}) {
        QString objectName;
        QStringList visibleTitles;
        AnswerNextModal(t.ui(), [&](FormDriver& d) {
            auto& w = static_cast<PriceListWindow&>(d.form());
            shown.insert(item, &w);
            // The window is really shown here and its events processed before the columns are
            // read.
            w.show();
            QApplication::processEvents();
            objectName = w.objectName();
            EXPECT_TRUE(w.pickButton()->isHidden());
            for (int c = 0; c < w.grid()->model()->columnCount(); ++c) {
                if (!w.grid()->isColumnHidden(c))
                    visibleTitles.append(w.grid()->model()->headerData(c, Qt::Horizontal).toString());
            }
            w.TitleClick(1);  // the VAT columns stay hidden after a new reading
            for (int c = 0; c < w.grid()->model()->columnCount(); ++c) {
                // Looked up by title, as the click has moved the columns.
                const QString title = w.grid()->model()->headerData(c, Qt::Horizontal).toString();
                EXPECT_EQ(w.grid()->isColumnHidden(c), title == "DPH%" || title == "Cena s DPH")
                    << title.toStdString();
            }
            // Escape ends the modal run, which lets registry.run return.
            d.press("DBGrid1", Qt::Key_Escape);
        });
        ASSERT_TRUE(registry.run(item, context));
        if (QString(item) == "CiselnikUkonu") {
            EXPECT_EQ(objectName, "fCisVykonu");
            EXPECT_EQ(visibleTitles, (QStringList{"Název úkonu", "Kód", "Cena", "Poznámka", "Typ"}));
        } else {
            EXPECT_EQ(objectName, "fCisPZT");
            EXPECT_EQ(visibleTitles, (QStringList{"Název ", "Cena", "Poznámka", "Typ"}));
        }
    }
    // The windows live on in the main window's host: the next opening shows the same one.
    EXPECT_TRUE(main.windowHost.holds("TfCisVykonu"));
    EXPECT_TRUE(main.windowHost.holds("TfCisPZT"));
    QWidget* again = nullptr;
    AnswerNextModal(t.ui(), [&](FormDriver& d) {
        again = &d.form();
        d.press("DBGrid1", Qt::Key_Escape);
    });
    registry.run("CiselnikUkonu", context);
    // The host still holds the first window, so its address can't have been reused by a new one,
    // and equal pointers mean the same window.
    EXPECT_EQ(again, shown.value("CiselnikUkonu"));
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join(", ").toStdString();
}

}  // namespace
}  // namespace karmo
