#pragma once

#include <QDateTime>
#include <QString>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/users/user_rights.h"
#include "testing/fixed_clock.h"
#include "testing/practice_fixture.h"

namespace karmo::testing {

// A journal row as the list of issued documents reads it.
struct JournalDocument {
    QString number;
    QString kind = QStringLiteral("F");
    QString form = QStringLiteral("hotově");
    QDate issued{2026, 3, 10};
    int owner = 0;              // 0: the fixture's owner
    std::optional<int> patient;  // unset: the fixture's dog; 0: none
    int user = 0;               // 0: the administrator
    double toPay = 0, paid = 0, advance = 0;
    double reducedRate = 0, standardRate = 0;  // DPHL, DPHH: both 0 for a non-payer's document
    double rate = 0;                           // kurs
    int discount = 0;                          // sleva
    bool paidFlag = false;                     // uhrazeno
    QString statePays{};                       // platistat "1" with `payer` the administration
    int payer = 0;
    QString pid{};
    QString note{};
};

// A practice whose journal the list of issued documents reads: the fixture's owner and dog, the
// date fixed at 20.3.2026.
class IssuedDocumentsFixture : public PracticeFixture {
  protected:
    IssuedDocumentsFixture() : PracticeFixture({.withVisit = false}) {
        t.clock().set(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
    }

    int addJournal(const JournalDocument& d) {
        const auto id = db().insertReturningId(
            Sql("INSERT INTO uhrady (doklad, typ, forma, datum1, datum2, datum3, cas, majitel, pacient, userID, "
                "kuhrade, uhrada, zaloha, zaklad, cdph, DPHL, DPHH, kurs, sleva, uhrazeno, platistat, platce, "
                "pid, pozn) VALUES (:doklad, :typ, :forma, :d, :d, :d, :cas, :majitel, :pacient, :user, :kuhrade, "
                ":uhrada, :zaloha, :kuhrade, 0, :dphl, :dphh, :kurs, :sleva, :uhrazeno, :platistat, :platce, :pid, "
                ":pozn) RETURNING id")
                .bind("doklad", d.number)
                .bind("typ", d.kind)
                .bind("forma", d.form)
                .bind("d", QDateTime(d.issued, QTime(0, 0)))
                .bind("cas", QDateTime(d.issued, QTime(9, 30)))
                .bind("majitel", d.owner ? d.owner : owner)
                .bind("pacient", d.patient ? (*d.patient ? QVariant(*d.patient) : QVariant()) : QVariant(patient))
                .bind("user", d.user ? d.user : s.CurrentUser.UserId)
                .bind("kuhrade", d.toPay)
                .bind("uhrada", d.paid)
                .bind("zaloha", d.advance)
                .bind("dphl", d.reducedRate)
                .bind("dphh", d.standardRate)
                .bind("kurs", d.rate)
                .bind("sleva", d.discount)
                .bind("uhrazeno", d.paidFlag ? 1 : 0)
                .bind("platistat", d.statePays.isEmpty() ? QStringLiteral("0") : d.statePays)
                .bind("platce", d.payer)
                .bind("pid", d.pid)
                .bind("pozn", d.note));
        EXPECT_TRUE(id);
        return id ? int(*id) : 0;
    }

    // Logs in a user of these rights (documents he issues carry his id).
    int loginUser(int rights, int docLimit = 0, const QString& name = QStringLiteral("Jana Malá")) {
        const int id = AddUser(s, {.name = name, .rights = rights, .docLimit = docLimit});
        s.CurrentUser.UserId = id;
        s.CurrentUser.UserName = name;
        s.CurrentUser.Rights = rights;
        s.CurrentUser.DocListLimit = docLimit;
        return id;
    }

    double credit(int ownerId = 0) {
        return value("SELECT kredit FROM majitel WHERE id = :id", ownerId ? ownerId : owner).toDouble();
    }
    bool inJournal(const QString& number) {
        return db().selectFirst(Sql("SELECT id FROM uhrady WHERE doklad = :d").bind("d", number))->has_value();
    }
};

}  // namespace karmo::testing
