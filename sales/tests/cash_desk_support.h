#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

#include "core/base/paths.h"
#include "core/db/database.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/test_files.h"

namespace karmo::cashdesk {

// A practice at 15.3.2026 10:30 whose administrator is "Pokladní" of "Veterina Brno", with the
// cash book and the journal empty.
class CashDeskTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    CashDeskTest() : PracticeFixture({.withVisit = false}) {
        s.CurrentUser.UserName = QStringLiteral("Pokladní");
        s.CurrentUser.PracticeName = QStringLiteral("Veterina Brno");
        admin = s.CurrentUser.UserId;
        EXPECT_TRUE(db().execute(
            Sql("UPDATE users SET jmeno = :n WHERE id = :id").bind("n", "Pokladní").bind("id", admin)));
    }

    // A document of `user` paid `amount` in cash (or by `form`), posted at `at`, issued that day.
    void cashDocument(int user, double amount, const QDateTime& at,
                      const QString& form = QStringLiteral("hotově")) {
        EXPECT_NE(testing::AddDocument(
                      s, {.paymentForm = form, .issued = at, .owner = owner, .total = amount, .user = user}),
                  0);
    }

    // A row of the cash book: `fromId` > 0 makes it a takings row of that user.
    int cashRow(const QDateTime& at, const QString& text, double income, double expense, int fromId = 0,
                int recorder = 0) {
        const auto id = db().insertReturningId(
            Sql("INSERT INTO pokladna (datum, polozka, prijem, vydaj, trzba, fromid, userid) "
                "VALUES (:d, :p, :i, :e, :t, :f, :u) RETURNING id")
                .bind("d", at)
                .bind("p", text)
                .bind("i", income)
                .bind("e", expense)
                .bind("t", fromId > 0 ? 1 : 0)
                .bind("f", fromId)
                .bind("u", recorder ? recorder : admin));
        EXPECT_TRUE(id);
        return id ? int(*id) : 0;
    }

    // Every row of the cash book in its order: "dd.MM.yyyy hh:mm|text|income|expense|trzba|fromid|userid".
    QStringList book() {
        QStringList lines;
        for (const Row& r : rows("SELECT datum, polozka, prijem, vydaj, trzba, fromid, userid FROM pokladna "
                                 "ORDER BY datum, id"))
            lines << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                         .arg(r.value(0).toDateTime().toString("dd.MM.yyyy hh:mm"), r.value(1).toString())
                         .arg(r.value(2).toDouble())
                         .arg(r.value(3).toDouble())
                         .arg(r.value(4).toInt())
                         .arg(r.value(5).toInt())
                         .arg(r.value(6).toInt());
        return lines;
    }

    double balance() { return value("SELECT SUM(prijem) - SUM(vydaj) FROM pokladna").toDouble(); }

    // The text file the reports write, as its bytes.
    QByteArray reportFile() { return testing::ReadAll(t.paths().tempFolder() + "sestava.txt"); }

    // Lines joined as the text files end them.
    static QByteArray crlf(const QStringList& lines) { return (lines.join("\r\n") + "\r\n").toUtf8(); }

    // Makes every insert into the cash book whose text begins with `prefix` fail, as a write the
    // database refuses.
    void refuseCashRowsStartingWith(const QString& prefix) {
        ASSERT_TRUE(db().executeRaw("CREATE EXCEPTION cash_refused 'refused'", nullptr));
        ASSERT_TRUE(db().executeRaw(
            QStringLiteral("CREATE TRIGGER cash_refuse FOR pokladna BEFORE INSERT AS BEGIN "
                           "IF (NEW.polozka STARTING WITH '%1') THEN EXCEPTION cash_refused; END")
                .arg(prefix),
            nullptr));
    }

    // Answers the next period dialog with times.
    void answerPeriodTimes(const QString& date1, const QString& time1, const QString& date2,
                           const QString& time2) {
        testing::AnswerNextModal(ui(), [=](testing::FormDriver& d) {
            d.type("Datum1", date1);
            d.type("cas1", time1);
            d.type("Datum2", date2);
            d.type("cas2", time2);
            d.click("OKBtn");
        });
    }
    // Answers the next period dialog.
    void answerPeriod(const QString& from, const QString& to) {
        testing::AnswerNextModal(ui(), [=](testing::FormDriver& d) {
            d.type("Edit1", from);
            d.type("Edit2", to);
            d.click("OKBtn");
        });
    }
    // Answers the next choice with the item `text`.
    void answerChoice(const QString& text) {
        testing::AnswerNextModal(ui(), [=](testing::FormDriver& d) {
            auto* list = d.child<QComboBox>("ComboBox1");
            EXPECT_GE(list->findText(text), 0) << text.toStdString();
            list->setCurrentIndex(list->findText(text));
            d.click("Button1");
        });
    }
    // Answers the next password box: typed and confirmed, or cancelled.
    void answerPassword(const QString& typed, bool confirmed = true) {
        testing::AnswerNextModal(ui(), [=](testing::FormDriver& d) {
            d.type("edit1", typed);
            d.click(confirmed ? "OKBtn" : "StornoBtn");
        });
    }

    int admin = 0;
};

}  // namespace karmo::cashdesk
