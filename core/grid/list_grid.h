#pragma once

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

class QStyleOptionHeaderV2;

namespace karmo {

// A list's header. It sizes a section by its text once: its view asks for the size of every
// section (row numbers, column titles) whenever its rows change, and Qt lays each text out anew in
// a bold font of its own for every one of them. The size a text is given is what QHeaderView gives
// it; it is kept for the header's font and style and taken again for the same text in any list's
// header. And it keeps the picture of a section: one painted in the same state (size, text, font,
// sort indicator, palette, style) is drawn again from the picture kept for it, as the style lays its
// text out anew each time and a list opened again shows the same titles and row numbers. A section
// whose model gives it a font, colours, a decoration or a size of its own, a header styled by a style
// sheet or on a patterned background, is sized and painted by Qt.
class ListHeader : public QHeaderView {
    Q_OBJECT

  public:
    explicit ListHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

  protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

  private:
    // The model gives the section no look of its own (font, decoration, size, colours).
    bool plainSection(int logicalIndex, bool sized) const;
    // The section's title, painted in `font`, is wider than its place in the section.
    bool textOverflows(const QStyleOptionHeaderV2& option, QFont font) const;
};

// A scroll bar that keeps its picture: one it painted in the same state (size, range, position,
// palette, style) is drawn again from the picture kept for it. The Fusion style fills a scroll
// bar's groove and slider with gradients that the raster engine hands line by line to Qt's thread
// pool and waits for, and a list window opened again shows its scroll bars as before. A scroll bar
// under the mouse, pressed, or styled by a style sheet is painted by the style each time.
class PictureScrollBar : public QScrollBar {
    Q_OBJECT

  public:
    explicit PictureScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The grid of a list window: a table view whose grid lines are filled as one-pixel rectangles after
// the cells, where the view draws each as a line through the line stroker (a vertical line pixel
// by pixel, a noticeable part of painting a screen of a list); the pixels are those the view's
// lines cover. Its headers are ListHeader, its scroll bars PictureScrollBar. Cells spanning several rows or
// columns are not supported.
class ListGrid : public QTableView {
    Q_OBJECT

  public:
    explicit ListGrid(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void paintGridLines(const QRegion& region);
};

}  // namespace karmo
