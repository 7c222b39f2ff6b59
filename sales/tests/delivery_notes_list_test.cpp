#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTableView>

#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "sales/delivery_notes.h"
#include "sales/delivery_notes_list.h"
#include "sales/tests/sales_reports_support.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using namespace testing;

class DeliveryNotesListTest : public ::testing::Test, protected DeliveryNotesFixture {
  protected:
    DeliveryNotesListTest() {
        EXPECT_TRUE(db().execute(Sql("UPDATE rady SET posledni = 41 WHERE rada = 'CDodak'")));
        first = noteVisit(QDateTime(QDate(2026, 3, 10), QTime(9, 0)), "00000001");
        billed = noteVisit(QDateTime(QDate(2026, 3, 10), QTime(10, 0)), "00000002", "F26000001");
        nonPayer = noteVisit(QDateTime(QDate(2026, 3, 20), QTime(8, 30)), "00000003", {}, 0, false);
        last = noteVisit(QDateTime(QDate(2026, 3, 31), QTime(23, 59, 30)), "00000004");
        noteVisit(QDateTime(QDate(2026, 4, 1), QTime(0, 0)), "00000005");
    }

    int cDodak() { return value("SELECT posledni FROM rady WHERE rada = 'CDodak'").toInt(); }

    int first = 0, billed = 0, nonPayer = 0, last = 0;
};

// A note is cancelled on every visit that carries it, also outside the period, or, when one of
// them is billed, on none; the series keeps its last number either way.
TEST_F(DeliveryNotesListTest, CancellingClearsEveryCarrierUnlessOneIsBilled) {
    const int outside = noteVisit(QDateTime(QDate(2026, 5, 1), QTime(9, 0)), "00000001");
    const int billedOutside = noteVisit(QDateTime(QDate(2026, 5, 2), QTime(9, 0)), "00000003", "F26000002");
    struct Case {
        QString number;
        DeliveryNoteCancel result;
        QList<int> carriers;
        QString left;
    } cases[] = {
        {"00000001", DeliveryNoteCancel::Cancelled, {first, outside}, ""},
        {"00000003", DeliveryNoteCancel::Billed, {nonPayer, billedOutside}, "00000003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        EXPECT_EQ(CancelDeliveryNote(s, c.number), c.result);
        for (int visit : c.carriers)
            EXPECT_EQ(numberOf(visit), c.left);
    }
    EXPECT_EQ(numberOf(last), "00000004");
    EXPECT_EQ(cDodak(), 41);
}

// The list of a period to its last second, billed notes in grey; prints by keys and buttons; a
// cancel refused for a billed note, and after a cancel the next row selected, or the first after
// the last row.
TEST_F(DeliveryNotesListTest, TheListPrintsAndCancels) {
    s.Workstation.PrintCopies = 203;
    TfDodaky list(s, QDate(2026, 3, 1), QDate(2026, 3, 31));
    list.FormShow();
    FormDriver d(list);
    EXPECT_EQ(list.windowTitle(), "Seznam vystavených dodacích listů za období 01.03.2026 až 31.03.2026");
    auto* grid = d.child<QTableView>("DBGrid1");
    const QAbstractItemModel* model = grid->model();
    ASSERT_EQ(model->rowCount(), 4);
    QStringList titles, firstRow;
    for (int column = 0; column < model->columnCount(); ++column) {
        titles << model->headerData(column, Qt::Horizontal).toString();
        firstRow << model->index(0, column).data().toString();
    }
    EXPECT_EQ(titles, QStringList({"Dod. list", "Datum", "Plátce", "Pacient", "Doklad", "Celkem"}));
    EXPECT_EQ(firstRow,
              QStringList({"00000001", "10.03.2026 09:00", "Dvořák Petr", "pes bígl Bety", "", "0"}));
    EXPECT_EQ(list.cellText(3, 1), "31.03.2026 23:59");
    for (bool selected : {false, true}) {
        ListRowLook look{Qt::black, {}};
        list.definition().rowLook(list.rows().at(1), selected, look);
        EXPECT_EQ(look.text, QColor(Qt::gray));
    }

    // Enter prints the selected note again in its own layout, with the workstation's copies.
    ShownPreview shown;
    d.selectRow("DBGrid1", 2);
    CaptureNextPreview(t.ui(), shown);
    d.press("DBGrid1", Qt::Key_Return);
    ASSERT_TRUE(shown.document);
    EXPECT_EQ(s.CurrentVisitId, nonPayer);
    EXPECT_EQ(shown.copies, 3);
    EXPECT_EQ(NamedTexts(*shown.document, "dph"), QStringList{"Poskytovatel služeb neni plátce DPH"});
    // "Duplikáty": every note of the period in the selected note's layout.
    d.selectRow("DBGrid1", 0);
    CaptureNextPreview(t.ui(), shown);
    d.click("DuplikatyBtn");
    EXPECT_EQ(NamedTexts(*shown.document, "celkemSDPH").size(), 4);
    CaptureNextPreview(t.ui(), shown);
    d.click("Button1");
    EXPECT_EQ(NamedTexts(*shown.document, "cislo"),
              QStringList({"00000001", "00000002", "00000003", "00000004"}));
    EXPECT_TRUE(t.ui().modalRuns.empty());

    d.selectRow("DBGrid1", 1);
    d.click("ZrusitBtn");
    EXPECT_EQ(t.ui().lastMessage(), "Dodací list je již zaúčtován.\r\nZaúčtované dodací listy nelze smazat.");
    EXPECT_TRUE(t.ui().questions.isEmpty());
    d.selectRow("DBGrid1", 2);
    t.ui().answers = {Answer::No, Answer::Yes, Answer::Yes};
    d.click("ZrusitBtn");
    EXPECT_EQ(numberOf(nonPayer), "00000003");
    d.click("ZrusitBtn");
    EXPECT_EQ(numberOf(nonPayer), "");
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(list.currentRow(), 2) << "the row after the cancelled one";
    EXPECT_EQ(list.currentRecord()->value("id").toInt(), last);
    d.click("ZrusitBtn");
    EXPECT_EQ(numberOf(last), "");
    EXPECT_EQ(list.currentRow(), 0) << "after the last row, the first";
    EXPECT_EQ(t.ui().questions.size(), 3);
    EXPECT_EQ(cDodak(), 41);

    d.press("DBGrid1", Qt::Key_Escape);
    EXPECT_TRUE(d.closed());
}

// The menu item asks the period, refuses one over two years, and shows the list under the
// period's VAT regime; the regime in force is back afterwards, and after a cancel untouched.
TEST_F(DeliveryNotesListTest, TheMenuItemChecksThePeriod) {
    ASSERT_TRUE(
        db().execute(Sql("INSERT INTO agendy (rok, od, platce, dph_L, dph_H) VALUES (2026, 1, 1, 12, 21)")));
    CommandRegistry registry;
    registry.addRegistered();
    struct Case {
        const char* from;
        const char* to;
        bool confirmed;
        int listed;  // -1: no list
        QString message;
    } cases[] = {
        {"01.03.2026", "31.03.2026", true, 4, {}},
        {"01.03.2026", "31.03.2026", false, -1, {}},
        {"01.12.2025", "31.03.2026", true, -1,
         "Účetní sestavy nelze provádět přes dvě zdaňovací období (roky)."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QString("%1-%2").arg(k.from, k.to).toStdString());
        t.ui().messages.clear();
        int listed = -1;
        double reducedRate = 0;
        AnswerNextModal(t.ui(), [&k](FormDriver& d) {
            d.type("Edit1", k.from);
            d.type("Edit2", k.to);
            d.click(k.confirmed ? "OKBtn" : "StornoBtn");
        });
        AnswerNextModal(t.ui(), [&](FormDriver& d) {
            listed = d.child<QTableView>("DBGrid1")->model()->rowCount();
            reducedRate = s.VatSettings.ReducedRate;
            d.click("ZpetBtn");
        });
        EXPECT_TRUE(registry.run("SeznamDodaku", c));
        EXPECT_EQ(listed, k.listed);
        if (k.listed >= 0) {
            EXPECT_EQ(reducedRate, 12);
        }
        EXPECT_EQ(t.ui().lastMessage(), k.message);
        EXPECT_EQ(s.VatSettings.ReducedRate, 15);
        t.ui().modalRuns.clear();
    }
}

}  // namespace
}  // namespace karmo
