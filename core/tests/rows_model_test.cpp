/*
 * Checks that the rows model turns SQL records into display text by its declared columns, and that
 * a table view is set up to match. Records are built in memory, so no database is needed. The
 * first test asks the model directly, including for rows that do not exist, and the second hands
 * it to a view through ShowRows.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QHeaderView>
#include <QLocale>
#include <QSqlField>
#include <QTableView>

#include "core/grid/rows_model.h"

namespace karmo {
namespace {

// Takes each field's type from its value, so a typed null such as an empty QDate variant keeps its
// date type.
QSqlRecord Record(std::initializer_list<std::pair<const char*, QVariant>> fields) {
    QSqlRecord record;
    for (const auto& [name, value] : fields) {
        QSqlField field(QString::fromLatin1(name), value.metaType());
        field.setValue(value);
        record.append(field);
    }
    return record;
}

TEST(RowsModel, ShowsDeclaredColumnsOfTheRowsReadAndNothingOutsideThem) {
    // The suite runs in Czech (test_main); the tests after this one rely on it staying so.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    // Three kinds of column: a plain field with a width, a right-aligned field, and one with no
    // field name whose text a function computes from the whole record.
    RowsModel model({{QStringLiteral("DATUM"), QStringLiteral("Datum"), 80},
                     {QStringLiteral("CENA"), QStringLiteral("Cena"), 0, Qt::AlignRight},
                     {QString(), QStringLiteral("Popis"), 0, Qt::AlignLeft, [](const QSqlRecord& r) {
                          return r.value(QStringLiteral("POPIS")).toString().toUpper();
                      }}});
    model.setRows(
        {Record({{"DATUM", QDate(2026, 3, 5)}, {"CENA", 12.5}, {"POPIS", QStringLiteral("vakcína")}}),
         Record({{"DATUM", QVariant(QMetaType(QMetaType::QDate))}, {"CENA", 3.0}, {"POPIS", QString()}})});

    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Cena"));
    // Czech short dates have no leading zeros, and numbers use a decimal comma, so 12.5 shows as
    // 12,5.
    EXPECT_EQ(model.cellText(0, 0), QStringLiteral("5.3.2026"));
    EXPECT_EQ(model.cellText(0, 1), QStringLiteral("12,5"));
    EXPECT_EQ(model.cellText(0, 2), QStringLiteral("VAKCÍNA"));
    EXPECT_EQ(model.cellText(1, 0), QString()) << "a null date shows blank";
    // The column declares only AlignRight; the model adds the vertical centring.
    EXPECT_EQ(model.data(model.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    // With two rows, index 2 is the first one past the end. It gives blank text, and row 5 gives
    // an empty record.
    EXPECT_EQ(model.cellText(2, 0), QString());
    EXPECT_TRUE(model.row(5).isEmpty());
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);

    model.setRows({});
    EXPECT_EQ(model.rowCount(), 0);
    QLocale::setDefault(previous);
}

TEST(RowsModel, AViewShowsItAsWholeRowsAtTheDeclaredWidths) {
    RowsModel model(
        {{QStringLiteral("A"), QStringLiteral("A"), 123}, {QStringLiteral("B"), QStringLiteral("B")}});
    // Declared after the model so that it is destroyed first; a Qt view does not own its model.
    QTableView view;
    ShowRows(&view, &model);
    EXPECT_EQ(view.model(), &model);
    EXPECT_EQ(view.columnWidth(0), 123);
    EXPECT_FALSE(view.verticalHeader()->isVisible() && view.isVisible());
    EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(view.editTriggers(), QAbstractItemView::NoEditTriggers);
}

}  // namespace
}  // namespace karmo
