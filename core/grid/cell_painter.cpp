#include "core/grid/cell_painter.h"

#include <QApplication>
#include <QCache>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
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

// What a cell's text is laid out by.
struct LineKey {
    QString text;
    QFont font;
    int width;
    int alignment;
    Qt::LayoutDirection direction;
    Qt::TextElideMode elide;

    bool operator==(const LineKey&) const = default;
};

size_t qHash(const LineKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.font, key.width, key.alignment, static_cast<int>(key.direction),
                      static_cast<int>(key.elide));
}

// The lines laid out for the cells painted last. Shaping a text is most of what laying it out
// costs, and a list paints the same texts again at each repaint, scroll and opening. The lines go
// with the application, before the fonts they hold.
class LaidOutLines : public QObject {
  public:
    static QCache<LineKey, QTextLayout>& lines() {
        static QPointer<LaidOutLines> kept;
        if (!kept)
            kept = new LaidOutLines(qApp);
        return kept->lines_;
    }

  private:
    explicit LaidOutLines(QObject* parent) : QObject(parent) {}

    // About four screens of a list.
    QCache<LineKey, QTextLayout> lines_{2048};
};

// The cell's text laid out as the style lays it out, elided to `width` when it is wider.
const QTextLayout& laidOutLine(const LineKey& key) {
    auto& lines = LaidOutLines::lines();
    if (QTextLayout* kept = lines.object(key))
        return *kept;
    auto* layout = new QTextLayout(key.text, key.font);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(key.direction);
    textOption.setAlignment(QStyle::visualAlignment(key.direction, Qt::Alignment(key.alignment)));
    layout->setTextOption(textOption);
    // The layout keeps the shaped text it measured for drawing it.
    layout->setCacheEnabled(true);
    const auto layOut = [layout, &key] {
        layout->beginLayout();
        QTextLine line = layout->createLine();
        line.setLineWidth(key.width);
        layout->endLayout();
        return line.naturalTextWidth();
    };
    if (layOut() > key.width) {
        layout->setText(QFontMetricsF(key.font).elidedText(key.text, key.elide, key.width));
        layOut();
    }
    lines.insert(key, layout);
    return *layout;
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
        const QRect line = QStyle::alignedRect(Qt::LayoutDirectionAuto, cell.alignment,
                                               QSize(area.width(), textHeight), area);
        laidOutLine({cell.text, cell.font, area.width(), static_cast<int>(cell.alignment), option.direction,
                     option.textElideMode})
            .draw(painter, QPointF(area.x(), line.top()));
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
