/*
 * Lays out the user list as a report: title, column headings, one band per user, a closing count
 * and a page footer. One column table drives both the headings and the user rows, which keeps them
 * aligned. A failed query still yields a complete document, with no user rows and a count of 0.
 */
#include "core/users/users_report.h"

#include <QCoreApplication>

#include "core/base/clock.h"
#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

namespace {

struct UsersListColumn {
    const char* field;
    const char* title;
    double width;
    Qt::Alignment alignment;
};

// Each field must also be named in the SELECT of build(). The widths add up to 190, with columns
// starting at 0, 50, 80, 110, 140 and 170. The macro only marks a title for translation; tr()
// looks it up when the report is built.
const UsersListColumn kColumns[] = {
    {"jmeno", QT_TRANSLATE_NOOP("karmo::UsersReport", "jméno"), 50, Qt::AlignLeft},
    {"stredisko", QT_TRANSLATE_NOOP("karmo::UsersReport", "středisko"), 30, Qt::AlignLeft},
    {"pracoviste", QT_TRANSLATE_NOOP("karmo::UsersReport", "pracoviště"), 30, Qt::AlignLeft},
    {"zarazeni", QT_TRANSLATE_NOOP("karmo::UsersReport", "zařazení"), 30, Qt::AlignLeft},
    {"tel", QT_TRANSLATE_NOOP("karmo::UsersReport", "telefon"), 30, Qt::AlignLeft},
    {"regcislo", QT_TRANSLATE_NOOP("karmo::UsersReport", "reg. číslo"), 20, Qt::AlignRight},
};

}  // namespace

UsersReport::UsersReport(Session& session) : session_(session) {}

ReportDocument UsersReport::build(const ReportProgress& progress) {
    Report report;
    const double width = report.contentWidth();
    const ReportFont small{.size = 8};
    const ReportFont smallBold{.size = 8, .bold = true};

    ReportBand title(ReportBandKind::Title, 16, QStringLiteral("title"));
    title.addText({0, 0, width, 7}, tr("Seznam uživatelů"), {.size = 12, .bold = true}, Qt::AlignHCenter)
        .name = QStringLiteral("caption");
    title.addText({0, 9, width, 5}, session_.CurrentUser.PracticeName, {.size = 9});
    report.addTitle(title);

    ReportBand columns(ReportBandKind::ColumnHeader, 6, QStringLiteral("columns"));
    double x = 0;
    for (const UsersListColumn& c : kColumns) {
        // One unit less than the column leaves a gap: the name ends at 49 and the next column
        // starts at 50.
        columns.addText({x, 0.5, c.width - 1, 4}, tr(c.title), smallBold, c.alignment);
        x += c.width;
    }
    columns.addLine({0, 5.5}, {width, 5.5});
    report.setColumnHeader(columns);

    // There is no condition on archiv, so archived users are printed and counted too, sorted among
    // the others.
    const auto rows = session_.db.select(
        Sql("SELECT jmeno, stredisko, pracoviste, zarazeni, tel, regcislo FROM users ORDER BY jmeno"));
    const int total = rows ? int(rows->size()) : 0;
    if (rows) {
        for (const Row& row : *rows) {
            ReportBand detail(ReportBandKind::Detail, 5, QStringLiteral("user"));
            x = 0;
            for (const UsersListColumn& c : kColumns) {
                detail.addText({x, 0.5, c.width - 1, 4}, row.value(QString::fromLatin1(c.field)).toString(),
                               small, c.alignment);
                x += c.width;
            }
            report.addBand(detail);
            // Called once per user with the total, not with the number of the current row; the
            // callback may be empty.
            if (progress)
                progress(total);
        }
    }

    ReportBand summary(ReportBandKind::Summary, 8, QStringLiteral("summary"));
    summary.addLine({0, 0.5}, {width, 0.5});
    summary.addText({0, 2, width, 5}, tr("Počet uživatelů: ") + QString::number(total), smallBold);
    report.addBand(summary);

    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    footer.addLine({0, 0.5}, {width, 0.5}, 0.1);
    footer.addText({0, 1.5, 60, 4},
                   tr("Vytištěno: ") + session_.clock.now().toString(QStringLiteral("dd.MM.yyyy hh:mm")),
                   {.size = 7});
    // The imprint takes what the 60 on the left and the 40 on the right leave over: at a width of
    // 190 it spans 60 to 150.
    footer.addText({60, 1.5, width - 100, 4}, session_.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    footer.addPageNumber({width - 40, 1.5, 40, 4}, tr("Strana: ") + QStringLiteral("%1"), {.size = 7},
                         Qt::AlignRight);
    report.setPageFooter(footer);

    return report.layout();
}

}  // namespace karmo
