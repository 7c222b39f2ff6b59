#include <gtest/gtest.h>

#include <QDialog>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/plugin/commands.h"
#include "core/report/preview_form.h"
#include "invoicing/windows.h"
#include "testing/recording_main_window.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AddCase;
using testing::AddDrugLine;
using testing::AddHerd;
using testing::AddMaterialLine;
using testing::AddOwner;
using testing::AddServiceLine;
using testing::AddVisit;

QDateTime At(int month, int day, QTime time = QTime(10, 0)) {
    return QDateTime(QDate(2026, month, day), time);
}

// A herd in a state-order case, its breeder and the practice; March 2026 is the period.
class StateOrderStatementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        main.registry.addRegistered();
        const int owner = AddOwner(s(), {.title = "MVDr.", .companyId = "12345678", .vatId = "CZ12345678"});
        herd = AddHerd(s(), {.owner = owner, .registrationNo = "CZ555"});
        caseId = AddCase(s(), {.patient = herd, .kind = "S"});
        ASSERT_TRUE(t.db().execute(Sql("UPDATE chovy SET kodstaj = 'S1', kodKU = '612', jmenoKU = 'Lhota', "
                                       "druh2 = 'prasata', pocet2 = 0 WHERE pacient = :p")
                                       .bind("p", herd)));
        ASSERT_TRUE(t.db().execute(
            Sql("UPDATE users SET regcislo = 7 WHERE id = :id").bind("id", testing::AdministratorId(s()))));
        vet = (*t.db().selectFirst(
                   Sql("SELECT jmeno FROM users WHERE id = :id").bind("id", testing::AdministratorId(s()))))
                  ->value(0)
                  .toString();

        s().LoggedIn = true;
        s().ReportImprint = "Karmo";
        tuser& u = s().CurrentUser;
        u.PracticeName = "Veterina Brno";
        u.PracticeRegNo = 42;
        u.PracticeStreet = "Lesní 1";
        u.PracticeTown = "Brno";
        u.PracticeVatPayer = true;
        tmajitel& o = s().CurrentOwner;
        o.Id = owner;
        o.Title = "MVDr.";
        o.FirstName = "Jan";
        o.Surname = "Novák";
        o.Street = "Dlouhá";
        o.HouseNo = "12";
        o.PostCode = "602 00";
        o.Town = "Brno";
        o.CompanyId = "12345678";
        o.VatId = "CZ12345678";
        tpacient& p = s().CurrentPatient;
        p.Id = herd;
        p.OwnerId = owner;
        p.Species = "chov";
        p.Rfid = "CZ555";
    }

    void addAgenda(bool payer, double reduced, double standard) {
        ASSERT_TRUE(t.db().execute(
            Sql("INSERT INTO agendy (rok, od, platce, dph_L, dph_H) VALUES (2026, 1, :p, :l, :h)")
                .bind("p", payer ? 1 : 0)
                .bind("l", reduced)
                .bind("h", standard)));
    }

    // Opens the statement of March as the case card does; the previewed pages, or nothing when
    // no preview was shown.
    std::optional<ReportDocument> statement(QDate from = QDate(2026, 3, 1), QDate to = QDate(2026, 3, 31)) {
        std::optional<ReportDocument> shown;
        t.ui().modalRuns.push_back([&](QDialog& dialog) {
            if (auto* preview = qobject_cast<TPrevForm*>(&dialog))
                shown = preview->document();
            return int(QDialog::Rejected);
        });
        const auto opened = c.windows.open(invoicing::StateOrderStatement, c, {caseId, from, to});
        EXPECT_EQ(opened.has_value(), shown.has_value());
        t.ui().modalRuns.clear();
        return shown;
    }

    Session& s() { return t.session(); }

    testing::TestDatabase t;
    testing::RecordingMainWindow main;
    CommandContext c{t.session(), nullptr, main};
    int herd = 0;
    int caseId = 0;
    QString vet;
};

QString Text(const ReportDocument& doc, const char* name) {
    const ReportElement* e = doc.find(QString::fromLatin1(name));
    return e ? e->text : QStringLiteral("<none>");
}

// The visits of the period from 00:00 of its first day to 23:59:59 of its last; the state's lines
// add up by the period's rates, the breeder's visit shows only its amounts with VAT.
TEST_F(StateOrderStatementTest, StatePaidAndBreederPaidVisitsOfThePeriod) {
    addAgenda(true, 12, 21);
    const int first =
        AddVisit(s(), {.caseId = caseId, .at = At(3, 1, QTime(0, 0)), .weight = 0, .record = "Odběry krve"});
    AddServiceLine(s(),
                   {.visit = first, .name = "Vyšetření", .code = "V1", .count = 2, .price = 100, .vat = 21});
    AddDrugLine(s(), {.visit = first, .name = "Ivomec", .count = 1.5, .price = 20, .vat = 12});
    AddMaterialLine(s(), {.visit = first, .name = "Stříkačka", .count = 1, .price = 10.04});
    AddMaterialLine(s(), {.visit = first, .name = "Jehla", .count = 1, .price = 10.04});
    // A rate that is none of the period's: with VAT in the total, not in the net.
    AddServiceLine(s(), {.visit = first, .name = "Odběr", .code = "O1", .price = 10, .vat = 15});
    const int last = AddVisit(s(), {.caseId = caseId, .at = At(3, 31, QTime(23, 59, 59)), .weight = 1});
    AddServiceLine(s(), {.visit = last, .name = "Ošetření", .price = 500, .vat = 21});
    AddMaterialLine(s(), {.visit = last, .name = "Obvaz", .price = 40, .vat = 21});
    AddVisit(s(), {.caseId = caseId, .at = At(2, 28, QTime(23, 59, 59)), .record = "před obdobím"});
    AddVisit(s(), {.caseId = caseId, .at = At(4, 1, QTime(0, 0)), .record = "po období"});

    const auto doc = statement();
    ASSERT_TRUE(doc);
    const QStringList texts = doc->texts();
    EXPECT_EQ(Text(*doc, "obdobi"), "od 01.03.2026 do 31.03.2026");
    EXPECT_EQ(Text(*doc, "user1"), "Veterina Brno, reg.č.: 0042");
    EXPECT_EQ(Text(*doc, "owner1"), "MVDr. Jan Novák");
    EXPECT_EQ(Text(*doc, "owner3"), "602 00  Brno");
    EXPECT_EQ(Text(*doc, "owner4"), "IČ: 12345678   DIČ: CZ12345678");
    EXPECT_EQ(Text(*doc, "farma"), "Farma Dolní Lhota, reg.č.: CZ555");
    EXPECT_EQ(Text(*doc, "staj"), "S1   Stáj u lesa");
    EXPECT_EQ(Text(*doc, "ku"), "612   Lhota");
    // A head count of 0 prints empty beside its species.
    EXPECT_EQ(Text(*doc, "druh2"), "prasata");
    EXPECT_EQ(Text(*doc, "pocet1"), "20");
    EXPECT_EQ(Text(*doc, "pocet2"), "");

    // Only the two visits inside the bounds, in time order, each with its worker and payer.
    EXPECT_EQ(texts.count("01.03.2026"), 1);
    EXPECT_EQ(texts.count("31.03.2026"), 1);
    EXPECT_FALSE(texts.contains("28.02.2026"));
    EXPECT_FALSE(texts.contains("01.04.2026"));
    EXPECT_FALSE(texts.contains("před obdobím"));
    EXPECT_FALSE(texts.contains("po období"));
    EXPECT_TRUE(texts.contains("Odběry krve"));
    EXPECT_LT(texts.indexOf("Placeno státem"), texts.indexOf("Placeno chovatelem"));
    EXPECT_EQ(texts.count(vet + ", reg.č.: 0007"), 2);

    // The state's service: code, name, count, price, total, rate and total with VAT, in a row.
    const qsizetype service = texts.indexOf("Vyšetření");
    ASSERT_GE(service, 1);
    EXPECT_EQ(texts.mid(service - 1, 7),
              QStringList({"V1", "Vyšetření", "2", "100,00", "200,00", "21", "242,00"}));
    EXPECT_EQ(texts.mid(texts.indexOf("Ivomec"), 6),
              QStringList({"Ivomec", "1,5", "20,00", "30,00", "12", "33,60"}));
    // The heading of drugs comes with the first visit's drug only: the breeder's visit has material.
    EXPECT_EQ(texts.count("Aplikované léky a použitý materiál"), 1);
    // The breeder's lines: count and total with VAT, no price, total or rate.
    EXPECT_EQ(texts.mid(texts.indexOf("Ošetření"), 3), QStringList({"Ošetření", "1", "605,00"}));
    EXPECT_FALSE(texts.contains("500,00"));
    EXPECT_EQ(texts.mid(texts.indexOf("Obvaz"), 3), QStringList({"Obvaz", "1", "48,40"}));

    // Net: 200 + 30 + 2 × 10.04 (the 15 % line counts in no rate); with VAT: the rounded line
    // amounts 242 + 33.6 + 2 × 10.04 + 11.5 = 307.18, rounded to tenths.
    EXPECT_EQ(Text(*doc, "celkem").trimmed(), "250,08");
    EXPECT_EQ(Text(*doc, "celkemDPH").trimmed(), "307,20");
    EXPECT_EQ(doc->pageCount(), 1);
}

// A practice that is no VAT payer prints no rates and no total with VAT; its lines at 0 % count
// once even though both rates of its regime are 0. A herd without its record prints an empty
// block; a period without visits gives the head and no totals.
TEST_F(StateOrderStatementTest, ANonPayerPracticeAndAHerdWithoutItsRecord) {
    addAgenda(false, 0, 0);
    s().CurrentUser.PracticeVatPayer = false;
    ASSERT_TRUE(t.db().execute(Sql("DELETE FROM chovy WHERE pacient = :p").bind("p", herd)));
    const int visit = AddVisit(s(), {.caseId = caseId, .at = At(3, 10)});
    AddServiceLine(s(), {.visit = visit, .name = "Vyšetření", .code = "V1", .price = 300});

    const auto doc = statement();
    ASSERT_TRUE(doc);
    const QStringList texts = doc->texts();
    EXPECT_EQ(texts.mid(texts.indexOf("Vyšetření") - 1, 6),
              QStringList({"V1", "Vyšetření", "1", "300,00", "300,00", "300,00"}));
    EXPECT_FALSE(texts.contains("DPH%"));
    EXPECT_TRUE(texts.contains("celk.s DPH"));
    EXPECT_EQ(Text(*doc, "celkem").trimmed(), "300,00");
    EXPECT_EQ(Text(*doc, "celkemDPH"), "<none>");
    for (const char* field : {"farma", "staj", "ku", "druh1", "pocet1"})
        EXPECT_EQ(Text(*doc, field), "") << field;

    const auto empty = statement(QDate(2026, 5, 1), QDate(2026, 5, 31));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->pageCount(), 1);
    EXPECT_EQ(Text(*empty, "obdobi"), "od 01.05.2026 do 31.05.2026");
    EXPECT_EQ(Text(*empty, "datum"), "<none>");
    EXPECT_EQ(Text(*empty, "celkem"), "<none>");
}

// A visit query that fails is reported and no preview is shown; a period spanning two VAT
// regimes is refused before anything is read.
TEST_F(StateOrderStatementTest, AFailedVisitQueryOrAPeriodOfTwoRegimesShowsNoPage) {
    addAgenda(true, 12, 21);
    AddVisit(s(), {.caseId = caseId, .at = At(3, 10)});
    ASSERT_TRUE(t.db().execute(Sql("ALTER TABLE users DROP regcislo")));
    EXPECT_FALSE(statement());
    EXPECT_TRUE(t.ui().messageTexts().join('\n').contains("REGCISLO", Qt::CaseInsensitive));
    EXPECT_TRUE(t.ui().unexpected.isEmpty());

    t.ui().messages.clear();
    ASSERT_TRUE(t.db().execute(
        Sql("INSERT INTO agendy (rok, od, platce, dph_L, dph_H) VALUES (2026, 4, 1, 12, 23)")));
    EXPECT_FALSE(statement(QDate(2026, 3, 1), QDate(2026, 4, 30)));
    EXPECT_EQ(t.ui().messages.size(), 1);
}

}  // namespace
}  // namespace karmo
