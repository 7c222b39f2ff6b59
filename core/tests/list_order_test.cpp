#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>
#include <numeric>

#include "core/grid/list_order.h"

namespace karmo {
namespace {

// Rows of whole numbers (some empty) sorted by every term and then the id, each in its direction:
// what ORDER BY gives, empty values first in an ascending term and last in a descending one.
QList<int> expectedPlaces(const FieldValues& values, const QList<bool>& descending, bool idDescending) {
    QList<int> places(values[0].size());
    std::iota(places.begin(), places.end(), 0);
    auto before = [](const QVariant& a, const QVariant& b, bool down) {
        if (a.isNull() != b.isNull())
            return down ? b.isNull() : a.isNull();
        if (a.isNull())
            return false;
        return down ? a.toLongLong() > b.toLongLong() : a.toLongLong() < b.toLongLong();
    };
    std::stable_sort(places.begin(), places.end(), [&](int a, int b) {
        for (qsizetype term = 0; term < descending.size(); ++term) {
            const QVariant& va = values[size_t(term + 1)].at(a);
            const QVariant& vb = values[size_t(term + 1)].at(b);
            if (before(va, vb, descending.at(term)))
                return true;
            if (before(vb, va, descending.at(term)))
                return false;
        }
        return before(values[0].at(a), values[0].at(b), idDescending);
    });
    return places;
}

// The rows' ranks go into one number while they fit 128 bits; more terms of many values each are
// compared term by term. Both give the engine's order, in each direction, with empty values.
TEST(EngineSortedPlaces, OrdersRowsByEveryTermAndTheIdWhetherTheirRanksFitOneNumberOrNot) {
    struct Case {
        const char* what;
        int terms;
        int distinct;  // values of each term
    };
    const Case cases[] = {
        {"three terms of few values", 3, 4},
        {"one term of many values", 1, 3000},
        {"fourteen terms of a thousand values: more than 128 bits", 14, 1000},
    };
    QRandomGenerator random(7);
    for (const Case& c : cases) {
        for (const bool down : {false, true}) {
            const int rows = 3000;
            FieldValues values(size_t(c.terms) + 1);
            QList<EngineValueOrder> orders;
            QList<bool> descending;
            for (int row = 0; row < rows; ++row)
                values[0] << QVariant(qint64(rows - row) * 3);  // ids, not in the rows' order
            for (int term = 1; term <= c.terms; ++term) {
                orders << EngineValueOrder::Value;
                descending << (down ? term % 2 == 1 : term % 2 == 0);
                for (int row = 0; row < rows; ++row) {
                    const int value = int(random.bounded(c.distinct + 1)) - c.distinct / 2;
                    values[size_t(term)]
                        << (value == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(value));
                }
            }
            const auto places = EngineSortedPlaces(SortFieldsOf(values), orders, descending, down);
            ASSERT_TRUE(places) << c.what;
            EXPECT_EQ(*places, expectedPlaces(values, descending, down))
                << c.what << (down ? " down" : " up");
        }
    }
}

}  // namespace
}  // namespace karmo
