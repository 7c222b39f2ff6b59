#include <future>
#include <thread>

#include "clinical/xray_record.h"
#include "core/tests/workstations/workstation_fixture.h"
#include "testing/row_builders.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

class XrayNumbersOnSeveralWorkstations : public WorkstationTest {};

// Two workstations that opened the X-ray record at the same moment are offered the same picture
// number and save it at once, each in a thread of its own as its dialog does: the check, then the
// record with the counter in one unit of work. Whichever refuses the second, nothing of it is
// written and its user gets the duplicate message.
TEST_F(XrayNumbersOnSeveralWorkstations, OneProposedNumberSavedAtOnceIsStoredOnce) {
    constexpr int kRounds = 8;
    int owner = 0, patient = 0;
    {
        Workstation setup(database, QStringLiteral("10.0.0.9"));
        patient = karmo::testing::AddPatient(setup.session());
        owner =
            value(setup.db(), Sql("SELECT majitel FROM pacient WHERE id = :id").bind("id", patient)).toInt();
        ASSERT_TRUE(setup.db().execute(Sql("UPDATE config SET skiagraf = 41")));
    }
    const QString folder = database.dataFolder();
    const DatabaseLogin login = database.login();
    for (int round = 0; round < kRounds; ++round) {
        const qint64 proposed = 42 + round;
        struct Outcome {
            XraySaveResult result = XraySaveResult::Failed;
            QStringList messages;
        };
        Outcome outcomes[2];
        std::promise<void> go;
        std::shared_future<void> started = go.get_future().share();
        std::vector<std::thread> threads;
        for (int w = 0; w < 2; ++w) {
            threads.emplace_back([&, w] {
                Outcome& out = outcomes[w];
                try {
                    Workstation ws(folder, login, QStringLiteral("10.0.0.%1").arg(w + 1));
                    XrayEntry e;
                    e.number = proposed;
                    e.date = QDate(2026, 3, 10);
                    e.ownerId = owner;
                    e.patientId = patient;
                    e.region = QStringLiteral("krajina %1").arg(w);
                    started.wait();
                    // Odd rounds leave the check out: then only the key stands between the two.
                    const bool check = round % 2 == 0;
                    out.result = check && IsXrayNumberUsed(ws.session(), proposed)
                                     ? XraySaveResult::Duplicate
                                     : InsertXrayEntry(ws.session(), e, proposed);
                    out.messages = ws.ui().messageTexts();
                } catch (const std::exception& e) {
                    out.messages.append(QString::fromUtf8(e.what()));
                }
            });
        }
        go.set_value();
        for (std::thread& t : threads)
            t.join();

        const int saved = outcomes[0].result == XraySaveResult::Saved ? 0 : 1;
        const Outcome& winner = outcomes[saved];
        const Outcome& loser = outcomes[1 - saved];
        ASSERT_EQ(winner.result, XraySaveResult::Saved) << round;
        EXPECT_TRUE(winner.messages.isEmpty()) << winner.messages.join('\n').toStdString();
        EXPECT_EQ(loser.result, XraySaveResult::Duplicate) << loser.messages.join('\n').toStdString();
        EXPECT_EQ(loser.messages,
                  QStringList{QStringLiteral("Snímek s číslem %1 už existuje.\r\nOpravte!").arg(proposed)});

        Workstation check(database, QStringLiteral("10.0.0.9"));
        EXPECT_EQ(
            value(check.db(), Sql("SELECT COUNT(*) FROM skiagrafie WHERE id = :id").bind("id", proposed))
                .toInt(),
            1);
        EXPECT_EQ(value(check.db(), Sql("SELECT krajina FROM skiagrafie WHERE id = :id").bind("id", proposed))
                      .toString(),
                  QStringLiteral("krajina %1").arg(saved));
        EXPECT_EQ(value(check.db(), Sql("SELECT skiagraf FROM config")).toLongLong(), proposed);
    }
}

}  // namespace
}  // namespace karmo::workstations
