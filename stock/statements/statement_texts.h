#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QString>

#include "core/routines/routines.h"

namespace karmo {

// The texts of the stock menu's statements, translated under one context.
class StockStatements {
    Q_DECLARE_TR_FUNCTIONS(karmo::StockStatements)
};

// "za období: " with the first and last day of the period, "dd.mm.yyyy - dd.mm.yyyy".
inline QString PeriodLine(const QDate& from, const QDate& to) {
    const QString format = QStringLiteral("dd.MM.yyyy");
    return StockStatements::tr("za období: ") + from.toString(format) + QStringLiteral(" - ") + to.toString(format);
}

// printf's "%<width>.<decimals>f" with a decimal point whatever the locale: the statements'
// columns are read by the accountant's tools as they stand.
// QString::number writes a point in every locale, so the locale is not asked at all: the
// statements write tens of thousands of figures.
inline QString FixedPoint(int width, int decimals, double x) {
    QString text = QString::number(x, 'f', decimals);
    // A negative value that rounds to zero loses its sign, as in FormatFixed.
    if (text.startsWith(u'-')) {
        bool zero = true;
        for (qsizetype i = 1; i < text.size() && zero; ++i)
            zero = text[i] == u'0' || text[i] == u'.';
        if (zero)
            text.remove(0, 1);
    }
    return text.rightJustified(width, u' ');
}

}  // namespace karmo
