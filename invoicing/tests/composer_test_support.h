#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

#include "core/base/session.h"
#include "core/db/database.h"
#include "invoicing/windows.h"
#include "testing/practice_fixture.h"

namespace karmo::testing {

// A practice registered as a VAT payer with the agenda of 2026 (12 % and 21 % from January), the
// clock on 15.3.2026 10:30, and the dog's case with two unbilled visits:
// - `first` (2.3.2026 9:00, the fixture's visit): "vyšetření" 1000 at 21 %, a drug 100 at 12 %,
//   "obvaz" 200 at 21 %; 1564 with VAT;
// - `second` (3.3.2026 9:00): "ošetření" 500 at 21 %; 605 with VAT.
// The practice's card fee is 2 % named "poplatek kartou", materials are at 21 %.
class ComposerPractice : public PracticeFixture {
  public:
    ComposerPractice() : PracticeFixture({.visitAt = QDateTime(QDate(2026, 3, 2), QTime(9, 0))}) {
        addAgenda(2026, 1, true, 12, 21);
        s.CurrentUser.PracticeVatPayer = true;
        s.Settings.VatRateMaterials = 21;
        s.Settings.CardFeePercent = 2;
        s.Settings.CardFeeText = QStringLiteral("poplatek kartou");
        first = visit;
        exec(QStringLiteral("UPDATE navsteva SET c_vykony = 1000, c_leky = 100, c_pzt = 200, c_celkem = 1300 "
                            "WHERE id = %1")
                 .arg(first));
        AddServiceLine(s, {.visit = first, .price = 1000, .vat = 21});
        AddDrugLine(s, {.visit = first, .price = 100, .vat = 12});
        AddMaterialLine(s, {.visit = first, .price = 200, .vat = 21});
        second = AddVisit(s, {.caseId = caseId,
                              .at = QDateTime(QDate(2026, 3, 3), QTime(9, 0)),
                              .services = 500,
                              .total = 500});
        AddServiceLine(s, {.visit = second, .name = QStringLiteral("ošetření"), .price = 500, .vat = 21});
    }

    // A statement without values, written by the test itself.
    void exec(const QString& sql) { ASSERT_TRUE(db().executeRaw(sql, nullptr)) << sql.toStdString(); }
    // A statement of a fixture row by its id, the id bound.
    void execOn(const QString& sql, int id) {
        ASSERT_TRUE(db().execute(Sql(sql).bind("id", id))) << sql.toStdString();
    }

    void addAgenda(int year, int month, bool payer, double reduced, double standard) {
        ASSERT_TRUE(db().execute(
            Sql("INSERT INTO agendy (rok, od, platce, dph_L, dph_H) VALUES (:rok, :od, :platce, :l, :h)")
                .bind("rok", year)
                .bind("od", month)
                .bind("platce", payer ? 1 : 0)
                .bind("l", reduced)
                .bind("h", standard)));
    }

    // The four address lines of the administration `id`, written over any that has that id.
    void setAdministration(int id, const QStringList& lines) {
        ASSERT_TRUE(db().execute(Sql("UPDATE OR INSERT INTO ovs (id, a1, a2, a3, a4) VALUES (:id, :a1, :a2, "
                                     ":a3, :a4) MATCHING (id)")
                                     .bind("id", id)
                                     .bind("a1", lines.value(0))
                                     .bind("a2", lines.value(1))
                                     .bind("a3", lines.value(2))
                                     .bind("a4", lines.value(3))));
    }

    // "&Učtenka" on the visit: the stored document when `billed` names one.
    invoicing::ComposeRequest visitRequest(int visitId, const QString& billed = {}) const {
        return {.mode = invoicing::ComposeMode::Visit,
                .ownerId = owner,
                .patientId = patient,
                .caseId = caseId,
                .visitId = visitId,
                .billedNumber = billed};
    }
    // "&Doúčtování" from the first visit.
    invoicing::ComposeRequest caseRequest() const {
        return {.mode = invoicing::ComposeMode::Case,
                .ownerId = owner,
                .patientId = patient,
                .caseId = caseId,
                .visitId = first};
    }

    // The rate and total of every item line and the totals of every visit: what the composer must
    // leave as it found it.
    QStringList storedRows() {
        QStringList out;
        for (const char* sql : {"SELECT cis, dph, celkem, doklad FROM vykony ORDER BY cis",
                                "SELECT cis, dph, celkem, doklad FROM pzt ORDER BY cis",
                                "SELECT cis, dph, celkem, doklad FROM leky ORDER BY cis",
                                "SELECT id, c_pzt, c_celkem, doklad FROM navsteva ORDER BY id"}) {
            for (const Row& r : rows(QString::fromLatin1(sql))) {
                QStringList values;
                for (int i = 0; i < r.count(); ++i)
                    values << r.value(i).toString();
                out << QString::fromLatin1(sql).section(u' ', 6, 6) + u':' + values.join(u':');
            }
        }
        return out;
    }

    int first = 0;
    int second = 0;
};

}  // namespace karmo::testing
