/*
 * Draws a day as a horizontal strip with up to two bars for a duty's intervals, and the hour
 * scale. Bar positions arrive in pixels; setBars stores them and placeBar turns them into the
 * geometry of two child frames, while paintEvent draws the border and the background beneath.
 */
#include "staff/duty_line_panel.h"

#include <QPainter>
#include <algorithm>

namespace karmo {

namespace {

constexpr int kDutyLineHeight = 14;

}  // namespace

TDutyLine::TDutyLine(const QString& lineName, const QString& firstBarName, const QString& secondBarName,
                     QWidget* parent)
    : QFrame(parent), firstBarFrame_(new QFrame(this)), secondBarFrame_(new QFrame(this)) {
    setObjectName(lineName);
    // The line's own border is painted by paintEvent; the bars sit inside it.
    setFixedSize(kDutyLinePixels + 2, kDutyLineHeight);
    firstBarFrame_->setObjectName(firstBarName);
    secondBarFrame_->setObjectName(secondBarName);
    for (QFrame* bar : {firstBarFrame_, secondBarFrame_})
        bar->setAutoFillBackground(true);
    // colour_ is still invalid here, so clearBars starts it as black.
    clearBars();
}

void TDutyLine::placeBar(QFrame* bar, const DutyBar& where) {
    // The offset moves by 1 for the border, and the height leaves 2 pixels above and below. A
    // width of 0 or less, as when the end lies before the start, hides the bar.
    bar->setGeometry(1 + where.offset, 2, std::max(0, where.width), kDutyLineHeight - 4);
    bar->setVisible(where.width > 0);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, colour_);
    bar->setPalette(palette);
}

void TDutyLine::setBars(const DutyBar& first, const DutyBar& second, const QColor& colour) {
    first_ = first;
    second_ = second;
    colour_ = colour;
    placeBar(firstBarFrame_, first_);
    placeBar(secondBarFrame_, second_);
}

void TDutyLine::clearBars() {
    setBars({}, {}, colour_.isValid() ? colour_ : QColor(Qt::black));
}

void TDutyLine::setPen(const QColor& pen) {
    pen_ = pen;
    update();
}

void TDutyLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(pen_);
    painter.setBrush(palette().color(QPalette::Base));
    // A one-pixel pen draws one pixel beyond the rectangle's size, so without the -1 the right and
    // bottom edges would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

TDutyHourScale::TDutyHourScale(QWidget* parent) : QWidget(parent) {
    setFixedSize(kDutyLinePixels + 20, 16);
}

void TDutyHourScale::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    QFont small = font();
    small.setPointSize(7);
    painter.setFont(small);
    for (int hour = 0; hour <= 22; hour += 2) {
        // 24 pixels an hour, as in TimelineOffset, plus 1 for the border: hour 6 gets 145, the x
        // that placeBar gives a bar starting at 06:00.
        const int x = 1 + hour * 24;
        painter.drawLine(x, height() - 4, x, height());
        painter.drawText(QRect(x - 10, 0, 20, height() - 4), Qt::AlignHCenter | Qt::AlignBottom,
                         QString::number(hour));
    }
}

}  // namespace karmo
