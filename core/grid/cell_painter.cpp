#include "core/grid/cell_painter.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QWidget>

namespace karmo {

namespace {

// Whether the style lays the text out as one line of the text itself: no line or paragraph breaks,
// no tabs (the layout's tab stops) and none of the separators of a text's length variants, which
// the font metrics measure differently.
bool plainLine(const QString& text) {
    for (const QChar c : text) {
        switch (c.unicode()) {
            case u'\t':
            case u'\n':
            case u'\r':
            case u'\x9c':
            case QChar::LineSeparator:
            case QChar::ParagraphSeparator:
                return false;
            default:
                break;
        }
    }
    return true;
}

}  // namespace

void PaintTextCell(QPainter* painter, const QStyleOptionViewItem& viewOption, const QModelIndex& index,
                   const CellText& cell) {
    const QWidget* widget = viewOption.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const bool selected = viewOption.state & QStyle::State_Selected;
    const bool focused = viewOption.state & QStyle::State_HasFocus;

    QStyleOptionViewItem option(viewOption);
    option.index = index;
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = cell.text;
    option.displayAlignment = cell.alignment;
    option.font = cell.font;
    option.fontMetrics = QFontMetrics(cell.font);

    const QFontMetricsF metrics(cell.font);
    const int textHeight = qCeil(metrics.ascent() + metrics.descent());
    const bool ownLayout =
        option.direction == Qt::RightToLeft || (option.features & QStyleOptionViewItem::WrapText) ||
        option.textElideMode == Qt::ElideNone || textHeight > option.rect.height() || !plainLine(cell.text);
    // The row's colour reaches what the style draws from the palette: the selection and the focus
    // frame, or the whole cell when the style lays the text out (a palette of its own per cell costs).
    if (cell.colour && (selected || focused || ownLayout)) {
        option.palette.setColor(QPalette::Text, *cell.colour);
        option.palette.setColor(QPalette::HighlightedText, *cell.colour);
    }
    if (ownLayout) {
        style->drawControl(QStyle::CE_ItemViewItem, &option, painter, widget);
        return;
    }

    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);

    if (!cell.text.isEmpty()) {
        QPalette::ColorGroup group =
            (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(
            cell.colour ? *cell.colour
                        : option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(cell.font);

        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
        // Laid out as the style lays it out, once: the layout keeps the shaped text it measured
        // for drawing it.
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(option.direction);
        textOption.setAlignment(QStyle::visualAlignment(option.direction, cell.alignment));
        QTextLayout layout(cell.text, cell.font);
        layout.setTextOption(textOption);
        layout.setCacheEnabled(true);
        const auto layOut = [&layout, &area] {
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(area.width());
            layout.endLayout();
            return line.naturalTextWidth();
        };
        if (layOut() > area.width()) {
            layout.setText(metrics.elidedText(cell.text, option.textElideMode, area.width()));
            layOut();
        }
        const QRect line = QStyle::alignedRect(Qt::LayoutDirectionAuto, cell.alignment,
                                               QSize(area.width(), textHeight), area);
        layout.draw(painter, QPointF(area.x(), line.top()));
    }

    if (focused) {
        QStyleOptionFocusRect frame;
        frame.QStyleOption::operator=(option);
        frame.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &option, widget);
        frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup group =
            (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        frame.backgroundColor =
            option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, widget);
    }
}

}  // namespace karmo
