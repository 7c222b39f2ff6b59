#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QModelIndex;
class QPainter;
class QStyleOptionViewItem;

namespace karmo {

// What a grid's cell shows: one line of text in a font, aligned in the cell, and the row's own text
// colour (selected or not) when it has one.
struct CellText {
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QFont font;
    std::optional<QColor> colour;
};

// Paints a cell of an item view as the style paints an item of text alone (its panel and
// selection, the text elided to the cell and the focus frame), with `option` as the view gives it.
// The style lays a cell's text out three times with QTextLayout; the text is measured and drawn
// once here, which is most of the cost of painting a screen of a list. A text the style would lay
// out otherwise (several lines, tabs, right-to-left) is painted by the style.
void PaintTextCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const CellText& cell);

}  // namespace karmo
