/*
 * Holds small helpers for printed sales lists: text forms of amounts and rates, a shared page
 * footer, and period bounds for a query. The two bounds belong together as a half-open interval,
 * which BindListPeriod binds.
 */
#include "sales/report_texts.h"

#include <QCoreApplication>
#include <QLocale>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

struct ReportTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::ReportTexts)
};

}  // namespace

bool IsHerdPatient(const QString& species) {
    return species == QStringLiteral("chov");
}

QString MoneyText(double x) {
    return FormatTwoDecimals(x).trimmed();
}

// The width is a minimum: a text of 5 characters gets 4 blanks in a width of 9, while a longer one
// is kept whole.
QString AmountText(double x, int width) {
    return MoneyText(x).rightJustified(width);
}

QString RateText(double rate) {
    return FloatToSqlText(rate).replace(u'.', QLocale().decimalPoint());
}

// Only the space character counts, so a leading tab stays; a text of spaces alone becomes empty.
QString WithoutLeadingBlanks(const QString& text) {
    qsizetype n = 0;
    while (n < text.size() && text.at(n) == u' ')
        ++n;
    return text.mid(n);
}

ReportBand ImprintPageFooter(const QString& imprint, double width) {
    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    // With a width of 190 the imprint spans 30 to 160, the label 160 to 174 and the number 175 to
    // 190, so they do not overlap.
    footer.addText({30, 1.5, width - 60, 4}, imprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    footer.addText({width - 30, 1.5, 14, 4}, ReportTexts::tr("Strana:"), {.size = 7}, Qt::AlignRight);
    footer.addPageNumber({width - 15, 1.5, 15, 4}, QStringLiteral("%1"), {.size = 7}, Qt::AlignRight).name =
        QStringLiteral("strana");
    return footer;
}

QDateTime PeriodStart(const QDate& from) {
    return from.startOfDay();
}

// The bound is exclusive: for 31 January it is 1 February at 00:00.
QDateTime PeriodUntil(const QDate& to) {
    return to.addDays(1).startOfDay();
}

void BindListPeriod(Sql& sql, const Session& session, const QDate& from, const QDate& to, bool own) {
    sql.bind("from", PeriodStart(from)).bind("until", PeriodUntil(to));
    // Bound only for `own`, so the statement must contain :user in just that case.
    if (own)
        sql.bind("user", session.CurrentUser.UserId);
}

}  // namespace karmo
