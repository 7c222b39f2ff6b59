#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QString>

#include "clinical/xray_record.h"
#include "testing/practice_fixture.h"

namespace karmo::testing {

// A practice whose windows are the program's own, with helpers for the X-ray book: Petr Dvořák's
// dog Bety with a case and a visit, the clock at 15.3.2026.
class XrayFixture : public PracticeFixture {
  protected:
    XrayFixture() { main.registry.addRegistered(); }

    // A record of the fixture's dog and case, taken by the logged-in user.
    XrayEntry xray(qint64 number, const QString& region = QStringLiteral("hrudník"),
                   const QString& finding = {}, QDate date = QDate(2026, 3, 10)) {
        XrayEntry e;
        e.number = number;
        e.date = date;
        e.ownerId = owner;
        e.patientId = patient;
        e.caseId = caseId;
        e.region = region;
        e.finding = finding;
        e.performedBy = s.CurrentUser.UserId;
        return e;
    }
    void addXray(const XrayEntry& e) { ASSERT_EQ(InsertXrayEntry(s, e, -1), XraySaveResult::Saved); }

    void setXrayCounter(qint64 last) {
        ASSERT_TRUE(db().execute(Sql("UPDATE config SET skiagraf = :n").bind("n", last)));
    }
    qint64 xrayCounter() { return value("SELECT skiagraf FROM config").toLongLong(); }
    int xrayCount() { return value("SELECT COUNT(*) FROM skiagrafie").toInt(); }
};

}  // namespace karmo::testing
