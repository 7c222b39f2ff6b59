#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

#include <QStyle>

class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class QWidget;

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

// Whether the style paints anything as `element`, the panel under an item view's cell or row, for
// `option`. The usual styles paint it for a selected cell, one under the mouse or a row of another
// colour only, yet Fusion works out its frame colours at each call before it looks, and a screen of
// a list asks for a panel or two per cell. So each style is asked once per element and state, on a
// small picture; an option with a background of its own always has it painted.
bool ItemPanelShows(const QStyle* style, QStyle::PrimitiveElement element, const QStyleOptionViewItem& option,
                    const QWidget* widget);

}  // namespace karmo
