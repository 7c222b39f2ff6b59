#include "core/grid/cell_painter.h"

#include <QApplication>
#include <QCache>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <optional>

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

bool ItemPanelShows(const QStyle* style, QStyle::PrimitiveElement element, const QStyleOptionViewItem& option,
                    const QWidget* widget) {
    if (option.backgroundBrush.style() != Qt::NoBrush)
        return true;
    struct Answers {
        QPointer<const QStyle> style;
        QHash<quint64, bool> shows;  // by element, alternate row and state
    };
    static QList<Answers> styles;
    auto answers =
        std::find_if(styles.begin(), styles.end(), [style](const Answers& a) { return a.style == style; });
    if (answers == styles.end()) {
        styles.removeIf([](const Answers& a) { return a.style.isNull(); });
        styles.append(Answers{style, {}});
        answers = styles.end() - 1;
    }
    const bool alternate = option.features & QStyleOptionViewItem::Alternate;
    const quint64 key = (quint64(element) << 33) | (quint64(alternate) << 32) | quint32(option.state);
    if (const auto known = answers->shows.constFind(key); known != answers->shows.cend())
        return *known;
    QImage picture(8, 8, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        QStyleOptionViewItem probe(option);
        probe.rect = picture.rect();
        style->drawPrimitive(element, &probe, &painter, widget);
    }
    bool shows = false;
    for (int y = 0; y < picture.height() && !shows; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        shows = std::any_of(line, line + picture.width(), [](QRgb pixel) { return pixel != 0; });
    }
    answers->shows.insert(key, shows);
    return shows;
}

void PaintTextCell(QPainter* painter, const QStyleOptionViewItem& viewOption, const QModelIndex& index,
                   const CellText& cell) {
    const QWidget* widget = viewOption.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const bool selected = viewOption.state & QStyle::State_Selected;
    const bool focused = viewOption.state & QStyle::State_HasFocus;

    const QFontMetricsF metrics(cell.font);
    const int textHeight = qCeil(metrics.ascent() + metrics.descent());
    const bool ownLayout = viewOption.direction == Qt::RightToLeft ||
                           (viewOption.features & QStyleOptionViewItem::WrapText) ||
                           viewOption.textElideMode == Qt::ElideNone ||
                           textHeight > viewOption.rect.height() || !plainLine(cell.text);

    // The option the style draws from, made only where the style is asked to draw.
    std::optional<QStyleOptionViewItem> styled;
    const auto option = [&]() -> const QStyleOptionViewItem& {
        if (styled)
            return *styled;
        styled.emplace(viewOption);
        styled->index = index;
        styled->features |= QStyleOptionViewItem::HasDisplay;
        styled->text = cell.text;
        styled->displayAlignment = cell.alignment;
        styled->font = cell.font;
        styled->fontMetrics = QFontMetrics(cell.font);
        // The row's colour reaches what the style draws from the palette: the selection and the
        // focus frame, or the whole cell when the style lays the text out (a palette of its own per
        // cell costs).
        if (cell.colour && (selected || focused || ownLayout)) {
            styled->palette.setColor(QPalette::Text, *cell.colour);
            styled->palette.setColor(QPalette::HighlightedText, *cell.colour);
        }
        return *styled;
    };
    if (ownLayout) {
        style->drawControl(QStyle::CE_ItemViewItem, &option(), painter, widget);
        return;
    }

    if (ItemPanelShows(style, QStyle::PE_PanelItemViewItem, viewOption, widget))
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option(), painter, widget);

    if (!cell.text.isEmpty()) {
        QPalette::ColorGroup group =
            (viewOption.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(viewOption.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(cell.colour ? *cell.colour
                                    : viewOption.palette.color(
                                          group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(cell.font);

        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect area = viewOption.rect.adjusted(margin, 0, -margin, 0);
        const QRect line = QStyle::alignedRect(Qt::LayoutDirectionAuto, cell.alignment,
                                               QSize(area.width(), textHeight), area);
        laidOutLine({cell.text, cell.font, area.width(), static_cast<int>(cell.alignment),
                     viewOption.direction, viewOption.textElideMode})
            .draw(painter, QPointF(area.x(), line.top()));
    }

    if (focused) {
        QStyleOptionFocusRect frame;
        frame.QStyleOption::operator=(option());
        frame.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &option(), widget);
        frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup group =
            (viewOption.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        frame.backgroundColor =
            option().palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, widget);
    }
}

}  // namespace karmo
