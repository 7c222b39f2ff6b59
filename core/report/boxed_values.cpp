/*
 * Splits text into single characters and draws them on a report band, one per printed box. The
 * Boxed functions prepare the list and AddBoxedValue() places it from left to right.
 */
#include "core/report/boxed_values.h"

namespace karmo {

namespace {

// Positions count from 1, and one past the end of the text gives a space, so the number of boxes
// stays the same for short or empty text.
QStringList bvCharactersAt(const QString& text, std::initializer_list<int> positions) {
    QStringList characters;
    for (int position : positions)
        characters << (position <= text.size() ? QString(text.at(position - 1)) : QStringLiteral(" "));
    return characters;
}

}  // namespace

QStringList BoxedCharacters(const QString& text, int boxes, BoxAlign align) {
    QString value = text.trimmed().left(boxes);
    value = align == BoxAlign::Left ? value.leftJustified(boxes, u' ') : value.rightJustified(boxes, u' ');
    QStringList characters;
    for (QChar c : value)
        characters << QString(c);
    return characters;
}

QStringList BoxedDate(const QString& date) {
    // Skips the separators and the first two digits of the year: 24.12.2023 gives 2, 4, 1, 2, 2,
    // 3.
    return bvCharactersAt(date, {1, 2, 4, 5, 9, 10});
}

QStringList BoxedTime(const QString& time) {
    return bvCharactersAt(time, {1, 2, 4, 5});
}

BoxedTelephone BoxedPhone(const QString& phone, int boxes) {
    const QString number = phone.trimmed();
    if (number.size() < 10)
        return {QString(), BoxedCharacters(number, boxes)};
    // With 9 boxes, +420123456789 splits into the prefix +420 and the boxed digits 123456789.
    return {number.left(number.size() - boxes), BoxedCharacters(number.right(boxes), boxes)};
}

void AddBoxedValue(ReportBand& band, const QPointF& at, double boxWidth, double height,
                   const QStringList& characters, const ReportFont& font, const QString& name) {
    for (int i = 0; i < characters.size(); ++i) {
        // Boxes touch: from x 20 with width 5, the third one starts at 30.
        const QRectF box(at.x() + i * boxWidth, at.y(), boxWidth, height);
        band.addBox(box);
        ReportElement& text = band.addText(box.adjusted(0, 0.4, 0, 0), characters.at(i), font, Qt::AlignHCenter);
        if (!name.isEmpty())
            text.name = name + u'.' + QString::number(i + 1);
    }
}

}  // namespace karmo
