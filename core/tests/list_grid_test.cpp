#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <functional>

#include "core/grid/list_grid.h"

namespace karmo {
namespace {

// A list's grid looks as a plain table view over the same rows: its grid lines in the same pixels
// and colour, its headers as wide and as high, in any part of it painted, scrolled, with hidden
// rows and columns, a selection, a sort indicator, another font or right to left; its headers'
// sections and its scroll bars as the plain view's, whether painted by the style or drawn from a
// picture kept.
TEST(ListGridTest, LooksAsAPlainTableView) {
    QStandardItemModel model(150, 7);
    const QStringList names = {"Novák", "Dvořáková", "Černý", "Šťastná-Vodňanská", "Ťuková", "Lín", ""};
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            model.setItem(row, column,
                          new QStandardItem(column == 0 ? QString::number(row * 37 % 1000)
                                                        : names[(row + column) % names.size()]));
    }
    model.setHorizontalHeaderLabels({"ID", "Příjmení", "Jméno", "Ulice", "Obec", "Telefon", "e-mail"});

    struct Case {
        const char* name;
        std::function<void(QTableView&)> prepare;
        QRegion painted;  // empty: the whole grid
    };
    const QRegion twoParts = QRegion(30, 40, 200, 90) + QRegion(160, 150, 180, 61);
    const Case cases[] = {
        {"whole", {}, {}},
        {"scrolled",
         [](QTableView& v) {
             v.verticalScrollBar()->setValue(57);
             v.horizontalScrollBar()->setValue(v.horizontalScrollBar()->maximum());
         },
         {}},
        {"hidden row and column",
         [](QTableView& v) {
             v.setRowHidden(3, true);
             v.setColumnHidden(2, true);
         },
         {}},
        {"selected row", [](QTableView& v) { v.selectRow(4); }, {}},
        {"two parts painted", {}, twoParts},
        {"a strip of one pixel", {}, QRegion(0, 60, 420, 1) + QRegion(100, 0, 1, 300)},
        {"alternating colours with a hidden row",
         [](QTableView& v) {
             v.setAlternatingRowColors(true);
             v.setRowHidden(1, true);
             v.verticalScrollBar()->setValue(5);
         },
         twoParts},
        {"larger font",
         [](QTableView& v) {
             QFont font = v.font();
             font.setPointSize(font.pointSize() + 5);
             v.setFont(font);
             v.horizontalHeader()->setFont(font);
             v.verticalHeader()->setFont(font);
         },
         {}},
        {"sorted, the sort column's title highlighted",
         [](QTableView& v) {
             v.horizontalHeader()->setSortIndicatorShown(true);
             v.horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
             v.selectColumn(1);
         },
         {}},
        {"right to left", [](QTableView& v) { v.setLayoutDirection(Qt::RightToLeft); }, twoParts},
        {"headers hidden",
         [](QTableView& v) {
             v.horizontalHeader()->hide();
             v.verticalHeader()->hide();
             v.verticalScrollBar()->setValue(3);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto render = [&](QTableView& view) {
            view.setModel(&model);
            view.setSelectionBehavior(QAbstractItemView::SelectRows);
            view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 4);
            for (int column = 0; column < model.columnCount(); ++column)
                view.setColumnWidth(column, 40 + 13 * column);
            view.resize(420, 300);
            view.show();
            if (c.prepare)
                c.prepare(view);
            QApplication::processEvents();
            QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::magenta);
            if (c.painted.isEmpty())
                view.render(&image);
            else
                view.render(&image, QPoint(), c.painted);
            view.hide();
            return image;
        };
        QTableView plain;
        ListGrid grid;
        // Twice: the second time its sections and scroll bars are drawn from the pictures kept the
        // first time.
        for (const int time : {1, 2}) {
            SCOPED_TRACE(time);
            const QImage expected = render(plain);
            const QImage shown = render(grid);
            ASSERT_EQ(shown.size(), expected.size());
            int differing = 0;
            QPoint first(-1, -1);
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    if (shown.pixel(x, y) != expected.pixel(x, y)) {
                        if (differing++ == 0)
                            first = {x, y};
                    }
                }
            }
            EXPECT_EQ(differing, 0) << "first at " << first.x() << ',' << first.y();
        }
        EXPECT_EQ(grid.verticalHeader()->width(), plain.verticalHeader()->width());
        EXPECT_EQ(grid.horizontalHeader()->height(), plain.horizontalHeader()->height());
    }
}

}  // namespace
}  // namespace karmo
