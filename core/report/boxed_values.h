#pragma once

#include <QPointF>
#include <QString>
#include <QStringList>

#include "core/report/report_model.h"

// Values of the official printed forms (certificates, laboratory orders) written one character
// per box.
namespace karmo {

enum class BoxAlign { Left, Right };

// The characters of a value over `boxes` boxes: the text is trimmed, then cut to the number of
// boxes or filled with blanks, after the text (left-aligned) or before it (right-aligned).
QStringList BoxedCharacters(const QString& text, int boxes, BoxAlign align = BoxAlign::Left);
// A date "dd.mm.yyyy" over six boxes: day, month and the last two digits of the year (its
// characters 1, 2, 4, 5, 9 and 10); blanks where the text is shorter.
QStringList BoxedDate(const QString& date);
// A time "hh:mm" over four boxes (its characters 1, 2, 4 and 5).
QStringList BoxedTime(const QString& time);

// A telephone over `boxes` boxes: a trimmed number shorter than ten characters fills the boxes
// alone; a longer one puts its last `boxes` characters into the boxes and what precedes them
// (the country code) before the boxes.
struct BoxedTelephone {
    QString before;
    QStringList boxes;
};
BoxedTelephone BoxedPhone(const QString& phone, int boxes = 9);

// Draws a row of boxes from `at`, each `boxWidth` wide and `height` high, with one character
// centred in each. The characters are named `name` + "." + their position from 1, so a test finds
// each box's character.
void AddBoxedValue(ReportBand& band, const QPointF& at, double boxWidth, double height,
                   const QStringList& characters, const ReportFont& font, const QString& name = {});

}  // namespace karmo
