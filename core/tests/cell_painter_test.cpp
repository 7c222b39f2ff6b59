/*
 * Compares recorded paint calls, not pixels, to check that PaintTextCell draws a table cell as the
 * widget style draws it. A Recording is a paint device whose RecordingEngine turns texts and
 * shapes into a list of Drawn in device coordinates. Painted sends one cell through the style and
 * through PaintTextCell into two such devices, and the tests compare the lists in drawing order,
 * so an extra, missing or reordered call fails too. The last test renders a real list window's
 * grid into one Recording and checks the texts against the grid's own geometry.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTextItem>
#include <optional>

#include "core/dialogs/list_window.h"
#include "core/grid/cell_painter.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

// What was painted: a text with where its base line starts, or a filled or outlined shape by its
// bounds; with the pen's colour and the brush's, and the text's font.
struct Drawn {
    QString text;  // empty for a shape
    // Stays at the origin for a shape.
    QPointF at;
    QRectF bounds;
    // Invalid for a shape without an outline, so that it differs from one outlined in black.
    QColor pen;
    QColor brush;
    // Family, size, then underline and italic in that order, as one string; empty for a shape.
    QString font;

    // Compares all the fields; the points and rectangles compare with Qt's small tolerance for
    // floating-point error.
    bool operator==(const Drawn&) const = default;
};

// Lets gtest print a differing Drawn readably. An invalid colour prints as #000000, so an entry
// without a pen and one with a black pen look the same here though they compare unequal.
std::ostream& operator<<(std::ostream& out, const Drawn& d) {
    return out << '"' << d.text.toStdString() << "\" at " << d.at.x() << ',' << d.at.y() << " bounds "
               << d.bounds.x() << ',' << d.bounds.y() << ' ' << d.bounds.width() << 'x' << d.bounds.height()
               << " pen " << d.pen.name().toStdString() << " brush " << d.brush.name().toStdString() << ' '
               << d.font.toStdString();
}

// Records what a painter draws, mapped to the device; it draws nothing.
class RecordingEngine : public QPaintEngine {
  public:
    // Claiming every feature keeps QPainter from emulating transforms and the like itself. The
    // calls then arrive in logical coordinates, and the engine has to map them.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    // QPainter calls this before drawing, with flags for what has changed. Only the flagged parts
    // are copied; the others keep their values from earlier updates.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen)
            pen_ = state.pen();
        if (state.state() & DirtyBrush)
            brush_ = state.brush();
        if (state.state() & DirtyTransform)
            transform_ = state.transform();
    }
    // The point is where the base line starts, before the transform. Mapping it makes a text drawn
    // by a translated painter equal to one drawn at the final place directly.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QFont font = item.font();
        // The values go in the order of Drawn's fields, with bounds and brush left empty.
        // pixelSize() is -1 for a font set in points, and the point size is written then.
        drawn.append({item.text(),
                      transform_.map(p),
                      {},
                      pen_.color(),
                      {},
                      QStringLiteral("%1 %2px%3%4")
                          .arg(font.family())
                          .arg(font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF())
                          .arg(font.underline() ? QStringLiteral(" underline") : QString())
                          .arg(font.italic() ? QStringLiteral(" italic") : QString())});
    }
    // One entry for each rectangle, so a call with two rectangles records the same as two calls
    // with one.
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i)
            shape(rects[i]);
    }
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i)
            shape(QRectF(rects[i]));
    }
    // Only the bounds are kept, so paths of different form within the same rectangle compare
    // equal.
    void drawPath(const QPainterPath& path) override { shape(path.boundingRect()); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        shape(QPolygonF(QList<QPointF>(points, points + count)).boundingRect());
    }
    // The normalizing makes the direction of a line irrelevant: from (10,5) to (2,5) the width
    // would be -8, and it becomes x 2 with width 8.
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i)
            shape(QRectF(lines[i].p1(), lines[i].p2()).normalized());
    }
    // Records where the pixmap goes, not what it shows.
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { shape(r); }

    QList<Drawn> drawn;

  private:
    // A pen or brush that does not draw is recorded as an invalid colour. The colour left over on
    // it may differ between two painters without any difference on the screen.
    void shape(const QRectF& bounds) {
        drawn.append({{},
                      {},
                      transform_.mapRect(bounds),
                      pen_.style() == Qt::NoPen ? QColor() : pen_.color(),
                      brush_.style() == Qt::NoBrush ? QColor() : brush_.color(),
                      {}});
    }

    QPen pen_;
    QBrush brush_;
    QTransform transform_;
};

// A device of a screen's size and resolution whose painter records what it draws.
class Recording : public QPaintDevice {
  public:
    // The image is not painted on. It only answers the questions about size and resolution in
    // metric().
    Recording() : like_(1000, 700, QImage::Format_ARGB32_Premultiplied) {}

    QPaintEngine* paintEngine() const override { return &engine_; }
    const QList<Drawn>& drawn() const { return engine_.drawn; }
    // The texts alone, in the order they were drawn.
    QStringList texts() const {
        QStringList list;
        for (const Drawn& d : engine_.drawn) {
            if (!d.text.isEmpty())
                list.append(d.text);
        }
        return list;
    }

  protected:
    // A font set in points gets its pixel size from the device's resolution, so these answers
    // affect how wide texts are and where they are elided.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return like_.width();
            case PdmHeight:
                return like_.height();
            case PdmWidthMM:
                return like_.widthMM();
            case PdmHeightMM:
                return like_.heightMM();
            case PdmNumColors:
                return like_.colorCount();
            case PdmDepth:
                return like_.depth();
            case PdmDpiX:
                return like_.logicalDpiX();
            case PdmDpiY:
                return like_.logicalDpiY();
            case PdmPhysicalDpiX:
                return like_.physicalDpiX();
            case PdmPhysicalDpiY:
                return like_.physicalDpiY();
            case PdmDevicePixelRatio:
                return 1;
            // The same ratio of 1 in Qt's fixed-point form, where 1.0 is 65536.
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            default:
                return QPaintDevice::metric(metric);
        }
    }

  private:
    QImage like_;
    // Mutable because paintEngine() is const, yet must hand out an engine that the painter can
    // change.
    mutable RecordingEngine engine_;
};

// The cell as the style paints an item of a view: its option filled from the cell as the item
// delegate fills it from the model's roles.
void paintByTheStyle(QPainter& painter, QStyleOptionViewItem option, const CellText& cell) {
    // Tells the style that the item carries a text to lay out.
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = cell.text;
    option.displayAlignment = cell.alignment;
    option.font = cell.font;
    // The option came with the metrics of the view's font, which need not be the cell's.
    option.fontMetrics = QFontMetrics(cell.font);
    // The style picks Text or HighlightedText by whether the item is selected, so both are set.
    // Without a group given, setColor covers active, inactive and disabled alike.
    if (cell.colour) {
        option.palette.setColor(QPalette::Text, *cell.colour);
        option.palette.setColor(QPalette::HighlightedText, *cell.colour);
    }
    // The style is the widget's own, so option.widget must be set; cellOption() sets it.
    option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, option.widget);
}

// A cell of `view` as the view gives it to its delegate: `width` wide, as high as a list's row.
QStyleOptionViewItem cellOption(QWidget& view, QStyle::State state, int width) {
    QStyleOptionViewItem option;
    // Has to come first: initFrom() fills the state and the rectangle from the view, and both are
    // replaced below.
    option.initFrom(&view);
    option.widget = &view;
    option.state = state;
    // Away from the origin, so that painting relative to the device instead of to the cell would
    // show in the comparison.
    option.rect = QRect(40, 60, width, view.fontMetrics().height() + 4);
    option.showDecorationSelected = true;
    option.textElideMode = Qt::ElideRight;
    option.font = view.font();
    return option;
}

// What the style draws for the cell, and what PaintTextCell draws for it.
struct Painted {
    Recording byStyle;
    Recording ours;

    // Paints both ways at once; both painters have ended when the constructor returns, and the
    // lists can be read.
    Painted(const QStyleOptionViewItem& option, const CellText& cell) {
        {
            QPainter painter(&byStyle);
            // Fills its own copy of the option, so PaintTextCell below gets the option as the view
            // would give it, without the cell's text.
            paintByTheStyle(painter, option, cell);
        }
        QPainter painter(&ours);
        // There is no model behind the cell, hence the empty index; the content comes in `cell`.
        PaintTextCell(&painter, option, QModelIndex(), cell);
    }
};

// Equality with the style alone would also hold if neither drew anything, so the test goes on to
// check that the text is there and is elided when it should be.
TEST(CellPainterTest, PaintsACellAsTheStyleDoes) {
    QTableView view;
    QFont underlined = view.font();
    underlined.setUnderline(true);
    QFont italic = view.font();
    italic.setItalic(true);
    const QStyle::State shown = QStyle::State_Enabled | QStyle::State_Active;
    // The current cell of a selected row, in a view that has the focus.
    const QStyle::State current = shown | QStyle::State_Selected | QStyle::State_HasFocus;
    struct Case {
        const char* name;
        QString text;
        Qt::Alignment alignment;
        int width;
        QFont font;
        std::optional<QColor> colour;
        QStyle::State state;
    };
    // Some texts recur with one thing changed, such as "Veselý" at width 95 underlined, plain and
    // aligned right. A line kept from one case and wrongly used for another would then differ from
    // the style's.
    const QList<Case> cases = {
        {"left", "Novák", Qt::AlignLeft, 135, view.font(), {}, shown},
        {"right", "1250,50", Qt::AlignRight, 60, view.font(), {}, shown},
        {"centred", "ano", Qt::AlignHCenter, 51, view.font(), {}, shown},
        {"centred, odd free width", "Dvořák", Qt::AlignHCenter, 87, view.font(), {}, shown},
        {"elided", "Vodňanská 1234/56, Horní Počernice", Qt::AlignLeft, 99, view.font(), {}, shown},
        {"the same text in a wider cell",
         "Vodňanská 1234/56, Horní Počernice",
         Qt::AlignLeft,
         400,
         view.font(),
         {},
         shown},
        {"elided right", "123456789012345", Qt::AlignRight, 40, view.font(), {}, shown},
        {"trailing blanks", "pes   ", Qt::AlignRight, 60, view.font(), {}, shown},
        {"trailing blanks past the cell", "abcdef            ", Qt::AlignRight, 60, view.font(), {}, shown},
        {"leading blanks", "  kočka", Qt::AlignLeft, 60, view.font(), {}, shown},
        {"row's colour", "Malá", Qt::AlignLeft, 95, view.font(), QColor(Qt::red), shown},
        {"underlined", "Veselý", Qt::AlignLeft, 95, underlined, QColor(Qt::blue), shown},
        {"underlined with trailing blanks", "Veselý  ", Qt::AlignLeft, 95, underlined, {}, shown},
        {"the same text in the plain font", "Veselý", Qt::AlignLeft, 95, view.font(), {}, shown},
        {"the same text aligned right", "Veselý", Qt::AlignRight, 95, view.font(), {}, shown},
        {"italic elided", "Nejdelšíjménokteréseneveslo", Qt::AlignLeft, 60, italic, {}, shown},
        {"selected with focus", "Nová", Qt::AlignLeft, 95, view.font(), {}, current},
        {"selected in the row's colour", "Nová", Qt::AlignRight, 95, view.font(), QColor(Qt::darkGreen),
         current},
        {"selected, window inactive",
         "Nová",
         Qt::AlignLeft,
         95,
         view.font(),
         {},
         QStyle::State_Enabled | QStyle::State_Selected},
        {"disabled", "Nová", Qt::AlignLeft, 95, view.font(), {}, QStyle::State_Active},
        {"empty", "", Qt::AlignLeft, 95, view.font(), {}, current},
        {"two lines", "první\ndruhý", Qt::AlignLeft, 95, view.font(), {}, shown},
        {"tab", "a\tb", Qt::AlignLeft, 95, view.font(), {}, shown},
    };
    // Twice: a text painted again is drawn from the line laid out for it the first time.
    for (const Case& c : cases + cases) {
        SCOPED_TRACE(c.name);
        // The cases name only the horizontal alignment; the vertical one is centred for them all.
        const Painted painted(cellOption(view, c.state, c.width),
                              {c.text, c.alignment | Qt::AlignVCenter, c.font, c.colour});
        const Recording& ours = painted.ours;
        EXPECT_EQ(ours.drawn(), painted.byStyle.drawn());
        // A line break or a tab may split the text into several drawn pieces, so the check for a
        // single text does not apply; these cases are only compared with the style.
        if (c.text.contains(u'\n') || c.text.contains(u'\t'))
            continue;
        // The text is drawn, elided when it is wider than the cell.
        ASSERT_EQ(ours.texts().size(), c.text.isEmpty() ? 0 : 1);
        // Of a cell 99 wide the text may take 93: one wider than that must end in an ellipsis, one
        // of exactly 93 must not. Trailing blanks count, since horizontalAdvance() measures them.
        if (!c.text.isEmpty()) {
            EXPECT_EQ(ours.texts().first().endsWith(QChar(0x2026)),
                      QFontMetricsF(c.font).horizontalAdvance(c.text) > c.width - 6)
                << ours.texts().first().toStdString();
        }
    }
}

// A style that paints under every cell (here a pale fill) has it painted under a plain cell too,
// also after the cells of another style that paints nothing there were painted without it.
TEST(CellPainterTest, APanelTheStylePaintsUnderEveryCellIsPainted) {
    class FilledCells : public QProxyStyle {
      public:
        void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const override {
            // Filled before the base style draws, so that whatever it paints for the panel lies on
            // top.
            if (element == PE_PanelItemViewItem)
                painter->fillRect(option->rect, QColor(250, 250, 210));
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    };
    QTableView plain;
    QTableView filled;
    auto* style = new FilledCells;
    // setStyle() does not take ownership, so the view is made the parent and deletes the style.
    style->setParent(&filled);
    filled.setStyle(style);
    for (QTableView* view : {&plain, &filled}) {
        SCOPED_TRACE(view == &plain ? "the application's style" : "a style that fills every cell");
        const QStyleOptionViewItem option =
            cellOption(*view, QStyle::State_Enabled | QStyle::State_Active, 120);
        const CellText cell{"Novák", Qt::AlignLeft | Qt::AlignVCenter, view->font(), {}};
        // The second round paints with whatever the first one left behind for this style and text.
        for (int twice = 0; twice < 2; ++twice) {
            const Painted painted(option, cell);
            EXPECT_EQ(painted.ours.drawn(), painted.byStyle.drawn());
            // The text alone in the plain view; the fill and the text in the other.
            EXPECT_EQ(painted.ours.drawn().size(), view == &plain ? 1 : 2);
        }
    }
}

// The list's grid paints each row's cells in the row's colour and font, aligned as its column
// says and elided to the column.
TEST(CellPainterTest, AListPaintsItsRowsInTheirLook) {
    testing::TestDatabase t;
    for (const auto& [name, store] :
         {std::pair{"Novák", 1}, std::pair{"Adámek-Vodňanský z Vysokého Mýta", 22}})
        ASSERT_TRUE(t.db().execute(Sql("INSERT INTO users (jmeno, sklad) VALUES (:j, :s)")
                                       .bind("j", QString(name))
                                       .bind("s", store)));
    ListDefinition list;
    list.objectName = "fUsers";
    list.select = "SELECT id, jmeno, sklad FROM users";
    // Keeps the list to the two rows added here, as the test database has a user of its own.
    list.where = "jmeno IN (:a, :b)";
    list.values = {{"a", QString("Novák")}, {"b", QString("Adámek-Vodňanský z Vysokého Mýta")}};
    // Puts "Adámek" in the first row although it was added second; the indexes into the texts
    // below rely on this.
    list.initialOrder = {"jmeno"};
    list.columns = {{"jmeno", "Jméno", 120, Qt::AlignLeft, {}, {}, {}},
                    {"sklad", "Sklad", 60, Qt::AlignRight, {}, {}, {}}};
    // Gives the two rows different looks: 22 is above 1 and gets a colour of its own, while 1
    // keeps the grid's and only "Novák" is underlined.
    list.rowLook = [](const QSqlRecord& r, bool highlighted, ListRowLook& look) {
        if (r.value("sklad").toInt() > 1)
            look.text = highlighted ? QColor(Qt::yellow) : QColor(Qt::red);
        look.font.setUnderline(r.value("jmeno").toString() == "Novák");
    };
    ListWindow window(t.session(), list);
    window.FormShow();
    window.resize(400, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    window.grid()->setFocus();
    // Delivers the pending show, activation and focus events; the highlighted colour checked below
    // depends on them.
    QApplication::processEvents();
    ASSERT_TRUE(window.grid()->hasFocus());

    Recording recording;
    {
        QPainter painter(&recording);
        // Only the viewport is rendered, so the headers' texts stay out and the positions are in
        // the coordinates visualRect() uses.
        window.grid()->viewport()->render(&painter);
    }
    QTableView* grid = window.grid();
    // The space the style leaves at either side of an item's text.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    QList<Drawn> texts;
    for (const Drawn& d : recording.drawn()) {
        if (!d.text.isEmpty())
            texts.append(d);
    }
    // Two rows of two columns, painted row by row: 0 and 1 are the first row's name and number, 2
    // and 3 the second's.
    ASSERT_EQ(texts.size(), 4);
    const QFontMetricsF metrics(grid->font());
    const auto cell = [&](int row, int column) {
        return grid->visualRect(grid->model()->index(row, column));
    };
    // The first row (current, selected with the focus in the grid) in its highlighted colour, its
    // name elided to the column, its number at the column's right.
    EXPECT_TRUE(texts[0].text.startsWith("Adámek-") && texts[0].text.endsWith(QChar(0x2026))) << texts[0];
    // With a margin of 3 the name may take 114 of the column's 120.
    EXPECT_LE(metrics.horizontalAdvance(texts[0].text), 120 - 2 * margin);
    EXPECT_EQ(texts[0].pen, QColor(Qt::yellow));
    EXPECT_FALSE(texts[0].font.endsWith(" underline")) << texts[0];
    EXPECT_EQ(texts[0].at.x(), cell(0, 0).left() + margin);
    EXPECT_EQ(texts[1].text, "22");
    EXPECT_EQ(texts[1].pen, QColor(Qt::yellow));
    // QRect's right() is the last pixel inside, hence the + 1. For a cell from 120 to 179 and a
    // margin of 3, the number ends at 177.
    EXPECT_EQ(texts[1].at.x() + metrics.horizontalAdvance("22"), cell(0, 1).right() + 1 - margin);
    // The second row in the grid's text colour, underlined, its base line centred in the row as the
    // style centres a line.
    EXPECT_EQ(texts[2].text, "Novák");
    EXPECT_EQ(texts[2].pen, grid->palette().color(QPalette::Active, QPalette::Text));
    EXPECT_TRUE(texts[2].font.endsWith(" underline")) << texts[2];
    EXPECT_EQ(texts[3].text, "1");
    EXPECT_TRUE(texts[3].font.endsWith(" underline")) << texts[3];
    const int lineHeight = qCeil(metrics.ascent() + metrics.descent());
    EXPECT_EQ(texts[2].at.y(),
              cell(1, 0).top() + cell(1, 0).height() / 2 - lineHeight / 2 + metrics.ascent());
    window.hide();
}

}  // namespace
}  // namespace karmo
