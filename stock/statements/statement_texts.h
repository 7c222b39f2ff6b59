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
inline QString FixedPoint(int width, int decimals, double x) {
    QString text = FormatFixed(width, decimals, x);
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(point, QStringLiteral("."));
    return text;
}

}  // namespace karmo
