#include "core/grid/list_grid.h"

#include <QApplication>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionHeaderV2>
#include <QStyleOptionSlider>
#include <QStyleOptionViewItem>

#include "core/grid/cell_painter.h"

namespace karmo {

namespace {

// Everything a header section's picture is painted by: one painted in the same look is drawn
// again from its picture.
struct SectionLook {
    quintptr style;
    QSize size;
    qreal ratio;
    int state;
    int direction;
    int orientation;
    int position;
    int selectedPosition;
    int sortIndicator;
    int textAlignment;
    int textElideMode;
    bool dragTarget;
    qint64 palette;
    QRgb background;
    QFont font;
    QString text;

    bool operator==(const SectionLook&) const = default;
};

size_t qHash(const SectionLook& look, size_t seed = 0) {
    return qHashMulti(seed, look.style, look.size.width(), look.size.height(), look.state, look.position,
                      look.sortIndicator, look.palette, look.text);
}

// The pictures of the sections painted last, and the looks whose title overflows its section. They
// go with the application, before the fonts and pictures they hold.
class SectionPictures : public QObject {
  public:
    static SectionPictures& kept() {
        static QPointer<SectionPictures> pictures;
        if (!pictures)
            pictures = new SectionPictures(qApp);
        return *pictures;
    }

    // Several screens of lists' titles and row numbers; all forgotten when there are more.
    template <typename Store, typename... Value>
    void remember(Store& store, const SectionLook& look, const Value&... value) {
        if (store.size() >= 1024)
            store.clear();
        store.insert(look, value...);
    }

    QHash<SectionLook, QPixmap> pictures;
    QSet<SectionLook> overflowing;

  private:
    explicit SectionPictures(QObject* parent) : QObject(parent) {}
};

// The sizes of section texts as QHeaderView measures them, for one font and style (the lists'
// headers all share them). Another font or style starts them anew.
struct TextSizes {
    QFont font;
    const QStyle* style = nullptr;
    QHash<QString, QSize> sizes[2][2];  // by orientation (horizontal, vertical), sort indicator shown

    QHash<QString, QSize>& of(const QHeaderView& header) {
        if (header.style() != style || header.font() != font) {
            for (auto& byOrientation : sizes)
                for (auto& bySort : byOrientation)
                    bySort.clear();
            style = header.style();
            font = header.font();
        }
        auto& kept =
            sizes[header.orientation() == Qt::Horizontal ? 0 : 1][header.isSortIndicatorShown() ? 1 : 0];
        // Row numbers of a long list scrolled far would only grow it.
        if (kept.size() > 4096)
            kept.clear();
        return kept;
    }
};

TextSizes& textSizes() {
    static TextSizes sizes;
    return sizes;
}

// The style of a list's grid: the application's, but the panel under a cell or a row is not asked
// for where the style paints nothing there (ItemPanelShows): the view asks for the row's panel under
// every cell it paints.
class GridStyle : public QProxyStyle {
  public:
    explicit GridStyle(QStyle* base) : QProxyStyle(base), of_(QApplication::style()) {}

    // Whether this is the style of grids under the application's style as it is now.
    bool servesApplication() const { return of_ == QApplication::style(); }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelItemViewRow || element == PE_PanelItemViewItem) {
            const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            if (item && !ItemPanelShows(baseStyle(), element, *item, widget))
                return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

  private:
    QPointer<QStyle> of_;
};

// The grids' style, shared by every grid made under the same application style; nullptr where the
// application's style is not one the style factory makes again.
GridStyle* sharedGridStyle() {
    static QPointer<GridStyle> kept;
    if (!kept || !kept->servesApplication()) {
        QStyle* base = QStyleFactory::create(QApplication::style()->name());
        kept = base ? new GridStyle(base) : nullptr;
        if (kept)
            kept->setParent(qApp);
    }
    return kept;
}

}  // namespace

ListHeader::ListHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

bool ListHeader::plainSection(int logicalIndex, bool sized) const {
    const QAbstractItemModel* m = model();
    if (!m || logicalIndex < 0)
        return false;
    const Qt::Orientation o = orientation();
    static const QList<int> sizing = {Qt::SizeHintRole, Qt::FontRole, Qt::DecorationRole};
    static const QList<int> painting = {Qt::FontRole, Qt::DecorationRole, Qt::ForegroundRole,
                                        Qt::BackgroundRole};
    for (const int role : sized ? sizing : painting) {
        if (m->headerData(logicalIndex, o, role).isValid())
            return false;
    }
    return true;
}

QSize ListHeader::sectionSizeFromContents(int logicalIndex) const {
    if (!plainSection(logicalIndex, true))
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    // The style and font the sizes were kept for are the header's once it is polished.
    ensurePolished();
    const QString text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    QHash<QString, QSize>& sizes = textSizes().of(*this);
    const auto kept = sizes.constFind(text);
    if (kept != sizes.constEnd())
        return *kept;
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    sizes.insert(text, size);
    return size;
}

bool ListHeader::textOverflows(const QStyleOptionHeaderV2& option, QFont font) const {
    // As the style draws a section's title: bold in a highlighted section, elided with the
    // header's own font where the header elides.
    if (option.state & QStyle::State_On)
        font.setBold(true);
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    const QString text =
        option.textElideMode == Qt::ElideNone
            ? option.text
            : option.fontMetrics.elidedText(option.text, option.textElideMode, label.width());
    return QFontMetrics(font).boundingRect(text).width() > label.width();
}

void ListHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    // The picture is filled with the background first, so that it is what the section painted on
    // the header shows, to the pixel.
    const QBrush background = viewport()->palette().brush(viewport()->backgroundRole());
    const QPalette& colours = palette();
    if (!rect.isValid() || style() != QApplication::style() || !qApp->styleSheet().isEmpty() ||
        background.style() != Qt::SolidPattern || colours.button().style() != Qt::SolidPattern ||
        colours.window().style() != Qt::SolidPattern || !plainSection(logicalIndex, false)) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    if (!option.icon.isNull()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    const SectionLook look{quintptr(style()),
                           rect.size(),
                           ratio,
                           int(option.state),
                           int(option.direction),
                           int(option.orientation),
                           int(option.position),
                           int(option.selectedPosition),
                           int(option.sortIndicator),
                           int(option.textAlignment),
                           int(option.textElideMode),
                           option.isSectionDragTarget,
                           option.palette.cacheKey(),
                           background.color().rgba(),
                           painter->font(),
                           option.text};
    SectionPictures& pictures = SectionPictures::kept();
    // A title wider than its section runs over its neighbours, which a picture would cut off.
    if (pictures.overflowing.contains(look)) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    QPixmap picture = pictures.pictures.value(look);
    if (picture.isNull()) {
        option.rect = QRect(QPoint(0, 0), rect.size());
        if (textOverflows(option, painter->font())) {
            pictures.remember(pictures.overflowing, look);
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        picture = QPixmap(rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(background.color());
        {
            QPainter onPicture(&picture);
            onPicture.setFont(painter->font());
            onPicture.setPen(painter->pen());
            onPicture.setLayoutDirection(painter->layoutDirection());
            QHeaderView::paintSection(&onPicture, QRect(QPoint(0, 0), rect.size()), logicalIndex);
        }
        pictures.remember(pictures.pictures, look, picture);
    }
    painter->drawPixmap(rect.topLeft(), picture);
}

PictureScrollBar::PictureScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

void PictureScrollBar::paintEvent(QPaintEvent* event) {
    // Under the mouse or pressed, the style draws the part hovered or pressed (which only the
    // scroll bar itself knows); a style sheet may style this scroll bar alone.
    if (underMouse() || isSliderDown() || QWidget::mouseGrabber() == this ||
        style() != QApplication::style() || !qApp->styleSheet().isEmpty()) {
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const qreal ratio = devicePixelRatio();
    const QString key = QStringLiteral("karmo-scrollbar %1 %2x%3 %4 %5 %6 %7-%8 %9 %10 %11 %12 %13 %14")
                            .arg(quintptr(style()))
                            .arg(option.rect.width())
                            .arg(option.rect.height())
                            .arg(ratio)
                            .arg(int(option.state))
                            .arg(int(option.direction))
                            .arg(option.minimum)
                            .arg(option.maximum)
                            .arg(option.sliderPosition)
                            .arg(option.pageStep)
                            .arg(option.singleStep)
                            .arg(int(option.orientation))
                            .arg(option.upsideDown)
                            .arg(option.palette.cacheKey());
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(option.rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        }
        QPixmapCache::insert(key, picture);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}

ListGrid::ListGrid(QWidget* parent) : QTableView(parent) {
    // As the view configures its own headers.
    auto* horizontal = new ListHeader(Qt::Horizontal, this);
    horizontal->setSectionsClickable(true);
    horizontal->setHighlightSections(true);
    setHorizontalHeader(horizontal);
    auto* vertical = new ListHeader(Qt::Vertical, this);
    vertical->setSectionsClickable(true);
    vertical->setHighlightSections(true);
    setVerticalHeader(vertical);
    setVerticalScrollBar(new PictureScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new PictureScrollBar(Qt::Horizontal, this));
    // The view lays its cells out for the grid and draws no lines: they are filled here.
    setGridStyle(Qt::NoPen);
    // A style sheet styles the grid through a style of its own.
    if (qApp->styleSheet().isEmpty()) {
        if (GridStyle* style = sharedGridStyle())
            setStyle(style);
    }
}

void ListGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (showGrid())
        paintGridLines(event->region());
}

// The lines QTableView::paintEvent draws, rectangle by rectangle of the painted region, in the
// same places and colour: a line from a to b through pixel centres covers the pixels a to b.
void ListGrid::paintGridLines(const QRegion& region) {
    const QHeaderView* vertical = verticalHeader();
    const QHeaderView* horizontal = horizontalHeader();
    if (horizontal->count() == 0 || vertical->count() == 0 || !itemDelegate())
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor colour = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool rightToLeft = isRightToLeft();
    QPainter painter(viewport());
    painter.setPen(QPen(colour, 1, Qt::SolidLine));
    // A line of one pixel is left to the stroker, which places it a pixel off its point.
    const auto line = [&](int x1, int y1, int x2, int y2) {
        if (x1 == x2 && y1 == y2)
            painter.drawLine(QLineF(x1, y1, x2, y2).translated(0.5, 0.5));
        else
            painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized(), colour);
    };

    const int x = horizontal->length() - horizontal->offset() - (rightToLeft ? 0 : 1);
    const int y = vertical->length() - vertical->offset() - 1;
    for (QRect dirty : region) {
        dirty.setBottom(qMin(dirty.bottom(), y));
        if (rightToLeft)
            dirty.setLeft(qMax(dirty.left(), viewport()->width() - x));
        else
            dirty.setRight(qMin(dirty.right(), x));
        if (!dirty.isValid())
            continue;

        int left = horizontal->visualIndexAt(dirty.left());
        int right = horizontal->visualIndexAt(dirty.right());
        if (rightToLeft)
            qSwap(left, right);
        if (left == -1)
            left = 0;
        if (right == -1)
            right = horizontal->count() - 1;
        int bottom = vertical->visualIndexAt(dirty.bottom());
        if (bottom == -1)
            bottom = vertical->count() - 1;
        int top = 0;
        if (alternatingRowColors() && vertical->sectionsHidden()) {
            const int verticalOffset = vertical->offset();
            for (int at = 0; ((at += vertical->sectionSize(top)) <= verticalOffset) && (top < bottom);
                 ++top) {
            }
        } else {
            top = vertical->visualIndexAt(dirty.top());
        }
        if (top == -1 || top > bottom)
            continue;
        while (vertical->isSectionHidden(vertical->logicalIndex(bottom)))
            --bottom;

        for (int visual = top; visual <= bottom; ++visual) {
            const int row = vertical->logicalIndex(visual);
            if (vertical->isSectionHidden(row))
                continue;
            const int at = rowViewportPosition(row) + rowHeight(row) - 1;
            line(dirty.left(), at, dirty.right(), at);
        }
        for (int visual = left; visual <= right; ++visual) {
            const int column = horizontal->logicalIndex(visual);
            if (horizontal->isSectionHidden(column))
                continue;
            int at = columnViewportPosition(column);
            if (!rightToLeft)
                at += columnWidth(column) - 1;
            line(at, dirty.top(), at, dirty.bottom());
        }
        const bool drawWhenHidden =
            style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
        if (drawWhenHidden && horizontal->isHidden()) {
            const int row = vertical->logicalIndex(top);
            if (!vertical->isSectionHidden(row)) {
                const int rowY = rowViewportPosition(row);
                if (rowY == dirty.top())
                    painter.drawLine(dirty.left(), rowY, dirty.right(), rowY);
            }
        }
        if (drawWhenHidden && vertical->isHidden()) {
            const int column = horizontal->logicalIndex(left);
            if (!horizontal->isSectionHidden(column)) {
                int columnX = columnViewportPosition(column);
                if (!isLeftToRight())
                    columnX += columnWidth(left) - 1;
                if ((isLeftToRight() && columnX == dirty.left()) ||
                    (!isLeftToRight() && columnX == dirty.right()))
                    painter.drawLine(columnX, dirty.top(), columnX, dirty.bottom());
            }
        }
    }
}

}  // namespace karmo
