/*
 * Drives the TfDoklady form as a user would, with FormDriver pressing its buttons and keys, and
 * checks the outcome both on the form and in the uhrady table. Rows go in through addJournal and
 * the form reads them in FormShow or openList, so a row added later needs another openList.
 * Dialogs, questions, input boxes and previews are scripted through ui(), and their answers have
 * to be queued before the click or key that raises them. Form and checks share the session s,
 * whose rights and settings are set before a form is built.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "invoicing/windows.h"
#include "sales/issued_documents_list.h"
#include "sales/tests/issued_documents_support.h"
#include "sales/tests/sales_reports_support.h"
#include "takings/windows.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using namespace testing;

// Protected inheritance still lets the TEST_F bodies use addJournal, s and c, because each body
// belongs to a class derived from this one. The constructor adds no documents; a test calls
// march() itself and so decides what is inserted, and under which user, around it.
class IssuedDocumentsListTest : public ::testing::Test, protected IssuedDocumentsFixture {
  protected:
    IssuedDocumentsListTest() {
        s.VatSettings.VatPayer = true;
        s.VatSettings.ReducedRate = 12;
        s.VatSettings.StandardRate = 21;
        s.CurrentUser.PracticeName = "Veterina Brno";
    }

    // The fixture's March: an invoice by transfer not paid yet, a receipt, a payer's slip, an
    // invoice paid by card.
    void march() {
        // Nothing is paid and paidFlag stays false, which makes this the row the colour check
        // expects in red. It has the earliest date of the four, so it comes at row 0.
        invoice = addJournal({.number = "F26000001", .form = "převodem", .issued = {2026, 3, 2}, .toPay = 1210,
                              .reducedRate = 12, .standardRate = 21});
        // Both rates stay 0, yet the period still counts as a payer's, because the check of VAT
        // regimes leaves kind S out.
        receipt = addJournal({.number = "S26000001", .kind = "S", .issued = {2026, 3, 3}, .paid = 500});
        // The slip is paid in full but its paidFlag stays false. The card invoice below is thus
        // the one row with uhrazeno = 1, which the SUM(uhrazeno) check of the rights test relies
        // on.
        slip = addJournal({.number = "P26000001", .kind = "P", .form = "kartou", .issued = {2026, 3, 4},
                           .toPay = 121, .paid = 121, .reducedRate = 12, .standardRate = 21});
        // The number begins with K, but the kind is the default F, so the kind choice lists this
        // document among the invoices.
        card = addJournal({.number = "K26000001", .form = "kartou", .issued = {2026, 3, 5}, .toPay = 242,
                           .paid = 242, .reducedRate = 12, .standardRate = 21, .paidFlag = true});
    }

    // Gives an empty string when no row is current, so a lost selection shows up as a failed
    // comparison and not as a crash.
    QString numberAt(TfDoklady& list) {
        const auto row = list.currentRecord();
        return row ? row->value("doklad").toString() : QString();
    }

    // Ids of the uhrady rows, 0 until march() has run.
    int invoice = 0, receipt = 0, slip = 0, card = 0;
};

// The accounting menu's item asks the period and opens the list of every document of the period,
// its columns and colours as the list shows them.
TEST_F(IssuedDocumentsListTest, TheMenuItemOpensThePeriod) {
    ASSERT_TRUE(
        db().execute(Sql("INSERT INTO agendy (rok, od, platce, dph_L, dph_H) VALUES (2026, 1, 1, 12, 21)")));
    march();
    CommandRegistry registry;
    registry.addRegistered();
    QString caption;
    QStringList titles, firstRow;
    bool duplicatesEnabled = false;
    // The two handlers are queued in the order in which the windows open, the period dialog first
    // and the list second. Both must be in place before registry.run, which returns after the
    // windows are done.
    AnswerNextModal(ui(), [](FormDriver& d) {
        d.type("Edit1", "01.03.2026");
        d.type("Edit2", "31.03.2026");
        d.click("OKBtn");
    });
    // What the later checks need is copied out here, so that they don't touch the form after its
    // modal run has ended.
    AnswerNextModal(ui(), [&](FormDriver& d) {
        auto& list = static_cast<TfDoklady&>(d.form());
        caption = list.windowTitle();
        const QAbstractItemModel* model = d.child<QTableView>("DBGrid1")->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            titles << model->headerData(column, Qt::Horizontal).toString();
            firstRow << model->index(0, column).data().toString();
        }
        duplicatesEnabled = d.child<QPushButton>("DuplikatyBtn")->isEnabled();
        // Row 0 is the unpaid transfer invoice and row 3 the card invoice with the paid flag. The
        // look starts black, so both colours can come only from rowLook.
        for (const auto& [row, colour] : {std::pair{0, QColor(Qt::red)}, std::pair{3, QColor(Qt::gray)}}) {
            ListRowLook look{Qt::black, {}};
            list.definition().rowLook(list.rows().at(row), true, look);
            EXPECT_EQ(look.text, colour);
        }
        // Starting from white shows that rowLook leaves a cash receipt's colour alone; with a
        // black start, a row painted black would pass as well.
        ListRowLook cash{Qt::white, {}};
        list.definition().rowLook(list.rows().at(1), true, cash);
        EXPECT_EQ(cash.text, QColor(Qt::white));
        d.click("ZpetBtn");
    });
    EXPECT_TRUE(registry.run("SeznamDokladu", c));
    EXPECT_EQ(caption, "Seznam vystavených účetních dokladů za období 01.03.2026 až 31.03.2026");
    EXPECT_EQ(titles, QStringList({"DOKLAD", "TYP", "Plátce / Majitel", "Pacient", "Záloha", "Základ", "DPH",
                                   "K úhradě", "Úhrada", "$", "Vystaveno", "Splatnost", "Zdaň.p.", "FORMA",
                                   "Vystavil"}));
    EXPECT_EQ(firstRow.mid(0, 4), QStringList({"F26000001", "F", "Dvořák Petr", "pes bígl Bety"}));
    // Columns 7 to 13. Amounts are padded to nine characters, and the three dates are equal
    // because addJournal binds the issue date to datum1, datum2 and datum3 alike.
    EXPECT_EQ(firstRow.mid(7, 7), QStringList({"  1210,00", "     0,00", "Kč", "02.03.2026", "02.03.2026",
                                               "02.03.2026", "převodem"}));
    EXPECT_TRUE(duplicatesEnabled);
    EXPECT_TRUE(ui().messages.isEmpty());
}

// A period of a payer's and a non-payer's documents says so, and the bulk reprints stay off also
// after the kind is changed; the kind choice lists one kind of every user.
TEST_F(IssuedDocumentsListTest, TheMixedPeriodAndTheKindChoice) {
    march();
    // Both rates are 0, so this slip is a non-payer's document among the payer's ones. The
    // receipt, also without rates, would not have made the period mixed.
    addJournal({.number = "P26000002", .kind = "P", .issued = {2026, 3, 6}, .toPay = 50, .paid = 50});
    TfDoklady list(c, QDate(2026, 3, 1), QDate(2026, 3, 31), false);
    list.FormShow();
    FormDriver d(list);
    EXPECT_EQ(ui().lastMessage(),
              "V zadaném období jsou doklady plátce i neplátce DPH.\r\nHromadný tisk duplikátů nelze použít.");
    EXPECT_FALSE(list.AllPayerDocuments);
    EXPECT_FALSE(d.child<QPushButton>("DuplikatyBtn")->isEnabled());
    // Leaves the slips P26000001 and P26000002. Reading the list again must not switch the bulk
    // reprint back on.
    d.click("RadioGroup3");
    EXPECT_EQ(list.count(), 2);
    EXPECT_FALSE(d.child<QPushButton>("DuplikatyBtn")->isEnabled());
    // The invoices are F26000001 and K26000001, chosen by kind and not by the first letter of the
    // number.
    d.click("RadioGroup1");
    EXPECT_EQ(numberAt(list), "F26000001");
    EXPECT_EQ(list.count(), 2);
}

// Typed numbers land on their document, also one far beyond the rows first read; Backspace
// searches again with a letter less; Enter prints the selected slip again.
TEST_F(IssuedDocumentsListTest, TypingFindsANumberAndEnterPrintsIt) {
    // The dates rise with the numbers, one day for every ten documents: number 250 falls on 26
    // March and number 260 on 27 March, so all of them stay inside the listed period.
    ASSERT_TRUE(db().transaction([&] {
        for (int n = 1; n <= 260; ++n)
            addJournal({.number = QStringLiteral("H26%1").arg(n, 6, 10, QLatin1Char('0')),
                        .issued = QDate(2026, 3, 1).addDays(n / 10)});
        return true;
    }));
    march();
    TfDoklady list(c, QDate(2026, 3, 1), QDate(2026, 3, 31), false);
    list.FormShow();
    FormDriver d(list);
    auto* grid = d.child<QTableView>("DBGrid1");
    ASSERT_LT(list.count(), 260) << "the list reads a window";
    // The letter is typed in lower case and still finds the upper-case number, while locateText
    // keeps it as typed.
    TypeKeys(*grid, "h26000250");
    EXPECT_EQ(numberAt(list), "H26000250");
    EXPECT_EQ(list.locateText(), "h26000250");
    // The text shrinks to h2600025, which fits H26000250 to H26000259; the first of them in the
    // list's order is selected. The 9 typed next then narrows it to H26000259.
    d.press("DBGrid1", Qt::Key_Backspace);
    EXPECT_EQ(numberAt(list), "H26000250") << "the first number beginning with h2600025";
    TypeKeys(*grid, "9");
    EXPECT_EQ(numberAt(list), "H26000259");

    ASSERT_TRUE(list.locateId(slip));
    ShownPreview shown;
    // The capture has to be set before Enter is pressed, since the key press itself raises the
    // preview.
    CaptureNextPreview(ui(), shown);
    d.press("DBGrid1", Qt::Key_Return);
    ASSERT_TRUE(shown.document);
    EXPECT_TRUE(shown.document->texts().join(u'|').contains("P26000001"));
}

// A receipt prints in the receipt layout filled from its row; an invoice goes to the invoicing's
// reprint with the layout, stamp and rates chosen, and stays off while invoicing offers none.
TEST_F(IssuedDocumentsListTest, SingleReprintsByKind) {
    march();
    // Opened before StoredInvoiceReprint is registered, so the button has nowhere to send an
    // invoice. A second list is built after the registration.
    TfDoklady withoutInvoicing(c, QDate(2026, 3, 1), QDate(2026, 3, 31), false);
    withoutInvoicing.FormShow();
    withoutInvoicing.locateId(invoice);
    EXPECT_FALSE(FormDriver(withoutInvoicing).child<QPushButton>("DuplikatBtn")->isEnabled());

    std::optional<invoicing::InvoiceReprintRequest> asked;
    registerWindow(main.windows(), invoicing::StoredInvoiceReprint,
                   [&asked](CommandContext&, const invoicing::InvoiceReprintRequest& r) {
                       asked = r;
                       return std::optional<Nothing>(Nothing{});
                   });
    TfDoklady list(c, QDate(2026, 3, 1), QDate(2026, 3, 31), false);
    list.FormShow();
    FormDriver d(list);
    list.locateId(invoice);
    d.click("ChkRazitko");
    d.click("TypUctu1");
    // A single reprint passes the document's number and leaves the period unset; the two clicks
    // above show up in the request as stamp and detailed.
    d.click("DuplikatBtn");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->docNumber, "F26000001");
    EXPECT_FALSE(asked->period);
    EXPECT_TRUE(asked->vatPayer);
    EXPECT_TRUE(asked->detailed);
    EXPECT_TRUE(asked->stamp);

    list.locateId(receipt);
    ShownPreview shown;
    CaptureNextPreview(ui(), shown);
    // The same button, now on a receipt, raises a preview of its own instead of a request to the
    // invoicing.
    d.click("DuplikatBtn");
    ASSERT_TRUE(shown.document);
    EXPECT_EQ(NamedTexts(*shown.document, "cislo"), QStringList{"S26000001"});
    EXPECT_EQ(NamedTexts(*shown.document, "platce1"), QStringList{"Petr Dvořák"});
}

// "Storno dokladu" asks, cancels, offers the setting of the document's series once the takings
// offer it, and moves to the next document; the last one leaves the list on its new last row.
TEST_F(IssuedDocumentsListTest, CancellingFromTheList) {
    march();
    std::optional<takings::NumberSeries> series;
    registerWindow(main.windows(), takings::NumberSeriesSetting,
                   [&series](CommandContext&, const takings::NumberSeriesRequest& r) {
                       series = r.series;
                       return std::optional<Nothing>(Nothing{});
                   });
    TfDoklady list(c, QDate(2026, 3, 1), QDate(2026, 3, 31), false);
    list.FormShow();
    FormDriver d(list);
    list.locateId(receipt);
    // One answer is enough: after No the document stays and no further question follows.
    ui().answers = {Answer::No};
    d.click("StornoBtn");
    EXPECT_TRUE(inJournal("S26000001"));

    // The first Yes confirms the cancelling, the second accepts the setting of the number series.
    ui().answers = {Answer::Yes, Answer::Yes};
    d.click("StornoBtn");
    EXPECT_FALSE(inJournal("S26000001"));
    // The receipt's 500 is taken from the owner's credit. A single refreshCardIndex over both
    // clicks shows that the refused attempt refreshed nothing.
    EXPECT_DOUBLE_EQ(credit(), -500);
    EXPECT_EQ(series, takings::NumberSeries::Cash);
    EXPECT_EQ(numberAt(list), "P26000001");
    EXPECT_EQ(main.calls.count("refreshCardIndex"), 1);

    list.locateId(card);
    // Cleared so that the Cash value left by the receipt can't hide whether the setting was opened
    // again.
    series.reset();
    ui().answers = {Answer::Yes, Answer::No};
    d.click("StornoBtn");
    EXPECT_EQ(ui().lastMessage(), "Doklad byl vystaven s platbou kartou.\r\nZkontrolujte/smažte zaúčtování bank. "
                                  "poplatku v návštěvě, kterou doklad zahrnoval!");
    EXPECT_FALSE(series) << "No to the series question";
    EXPECT_EQ(numberAt(list), "P26000001") << "the new last row";
    EXPECT_EQ(list.count(), 2);
}

// The accountant's actions check the right when they run: a user without it gets nothing from
// them, not even by a call; with it, the paid flag follows the menu and the list stays on its row.
TEST_F(IssuedDocumentsListTest, TheAccountantsActionsCheckTheRight) {
    march();
    // Matters at the end of the test, where column 4 holds the case identifier. In
    // TheMenuItemOpensThePeriod, which doesn't set the option, that column is headed Záloha.
    setOption("IdentNaDokladu", 1);
    loginUser(RightBilling | RightChangeRecentDocuments);
    TfDoklady own(c, QDate(2026, 3, 1), QDate(2026, 3, 31), true);
    own.FormShow();
    addJournal({.number = "F26000009", .form = "převodem", .issued = {2026, 3, 9}, .user = s.CurrentUser.UserId});
    // The row was inserted after FormShow, so the list is read again. It holds this document
    // alone, because march() ran before the login and its documents belong to another user.
    own.openList();
    ASSERT_EQ(own.count(), 1);
    FormDriver d(own);
    EXPECT_FALSE(d.child<QGroupBox>("RadioGroup")->isEnabled());
    EXPECT_FALSE(d.child<QPushButton>("FormyBtn")->isEnabled());
    EXPECT_EQ(own.preparePopup(), nullptr);
    // The handlers are called directly, past the disabled controls, so each has to check the right
    // itself. Without the check, RadioGroupClick(1) would list the three invoices of all users,
    // and UhrazenyVseClick would raise the sum of uhrazeno from 1 to 5.
    own.DuplikatyBtnClick();
    own.FormyBtnClick();
    own.UhrazenyClick();
    own.UhrazenyVseClick();
    own.ExportClick();
    own.RadioGroupClick(1);
    EXPECT_EQ(own.count(), 1);
    EXPECT_TRUE(ui().modalRuns.empty());
    EXPECT_EQ(value("SELECT SUM(uhrazeno) FROM uhrady").toInt(), 1);

    s.CurrentUser.Rights = kAllUserRights;
    TfDoklady list(c, QDate(2026, 3, 1), QDate(2026, 3, 31), false);
    list.FormShow();
    list.locateId(receipt);
    QMenu* popup = list.preparePopup();
    ASSERT_TRUE(popup);
    // The action is fetched once and looked at again after later preparePopup calls, which adjust
    // it to the row selected at that moment.
    auto* paid = popup->findChild<QAction*>("Uhrazeny");
    EXPECT_FALSE(paid->isVisible()) << "not for a cash document";
    list.locateId(card);
    list.preparePopup();
    EXPECT_TRUE(paid->isVisible());
    // The caption names the state the click will set, so a paid document offers "Neuhrazený
    // doklad" and, once triggered, the opposite.
    EXPECT_EQ(paid->text(), "Neuhrazený doklad");
    paid->trigger();
    EXPECT_EQ(value("SELECT uhrazeno FROM uhrady WHERE id = :id", card).toInt(), 0);
    EXPECT_EQ(numberAt(list), "K26000001");
    list.preparePopup();
    EXPECT_EQ(paid->text(), "Uhrazený doklad");

    ui().inputs = {QString("2026/777")};
    popup->findChild<QAction*>("ZmenaPid")->trigger();
    EXPECT_EQ(value("SELECT pid FROM uhrady WHERE id = :id", card).toString(), "2026/777");
    EXPECT_EQ(list.cellText(list.currentRow(), 4), "2026/777");

    bool shown = false;
    AnswerNextModal(ui(), [&shown](FormDriver&) { shown = true; });
    list.FormyBtnClick();
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace karmo
