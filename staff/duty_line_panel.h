#pragma once

#include <QColor>
#include <QFrame>

#include "staff/duty_roster.h"

namespace karmo {

// A 24-hour duty line (576 pixels wide) with the two bars of a duty: the first interval and the
// second. The line, its bars and their object names are those of the windows that show duties
// (Sh5 with DI5 and DA5). The line's pen marks the day: black, blue for a weekend, red for a
// non-working day.
class TDutyLine : public QFrame {
    Q_OBJECT

  public:
    TDutyLine(const QString& lineName, const QString& firstBarName, const QString& secondBarName,
              QWidget* parent = nullptr);

    void setBars(const DutyBar& first, const DutyBar& second, const QColor& colour);
    void clearBars();
    DutyBar firstBar() const { return first_; }
    DutyBar secondBar() const { return second_; }
    QColor barColour() const { return colour_; }

    void setPen(const QColor& pen);
    QColor pen() const { return pen_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void placeBar(QFrame* bar, const DutyBar& where);

    QFrame* firstBarFrame_;
    QFrame* secondBarFrame_;
    DutyBar first_;
    DutyBar second_;
    QColor colour_;
    QColor pen_ = Qt::black;
};

// The hour scale above the duty lines: 0 to 22 every two hours.
class TDutyHourScale : public QWidget {
    Q_OBJECT

  public:
    explicit TDutyHourScale(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace karmo
