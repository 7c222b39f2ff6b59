/*
 * Lays out the duty roster for printing, either as one person's month with a line for each
 * calendar day or as everyone's month grouped by day. Both builds load the categories and the
 * month's duties first, then add bands in print order while summing hours and money, and close
 * with a summary before the layout. The helpers at the top draw the hour scale, the frame and the
 * bars from one left edge and one pixel size, which keeps the bars under their hours. The session
 * is set busy for the length of a build.
 */
#include "staff/duty_roster_report.h"

#include <QHash>
#include <QImage>
#include <QLocale>

#include "core/base/colours.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/routines/routines.h"
#include "staff/duty_roster.h"

namespace karmo {

namespace {

// A pixel of the 576-pixel duty line on paper.
constexpr double kReportMmPerPixel = 0.2;
// Left edge in millimetres shared by the hour scale and the duty frames; the name and date texts
// end 2 mm before it.
constexpr double kReportLineX = 45;
// The line takes 576 * 0.2 = 115.2 mm, so the length column starts at 45 + 115.2 + 3 = 163.2 mm.
constexpr double kReportLengthX = kReportLineX + kDutyLinePixels * kReportMmPerPixel + 3;

// One pixel is enough because the picture carries colour only; its size on paper comes from the
// rectangle given to addPicture.
QImage SolidImage(const QColor& colour) {
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A number that is not in the table gets the window text colour, so its bar still prints when the
// categories could not be read.
QColor ReportCategoryColour(const DutyCategoryTable& categories, int number) {
    const DutyCategory* c = categories.find(number);
    return NoteColour(c ? c->colour : kWindowTextColourValue);
}

// The hour scale: labels 0 to 24 every two hours over alternating black and silver hour blocks.
void AddHourScale(ReportBand& band, double top) {
    // An hour is 24 pixels (576 / 24), here 4.8 mm. It has to stay in step with kDutyLinePixels,
    // or the scale and the bars drift apart.
    const double hourWidth = 24 * kReportMmPerPixel;
    // A label box is 8 mm wide and starts 4 mm before its hour, which centres the number on it:
    // hour 12 lies at 45 + 57.6 = 102.6 mm.
    for (int hour = 0; hour <= 24; hour += 2)
        band.addText({kReportLineX + hour * hourWidth - 4, top, 8, 3.5}, QString::number(hour), {.size = 7},
                     Qt::AlignHCenter);
    for (int hour = 0; hour < 24; ++hour)
        band.addPicture({kReportLineX + hour * hourWidth, top + 4, hourWidth, 1.5},
                        SolidImage(hour % 2 == 0 ? QColor(Qt::black) : QColor(192, 192, 192)));
}

// The duty's frame and bars; bars of no width are left out.
void AddDutyLine(ReportBand& band, double top, const DutyRow* row, const DutyCategoryTable& categories) {
    // The frame is drawn before the row is tested, so a day without a duty still shows an empty
    // line.
    band.addBox({kReportLineX, top, kDutyLinePixels * kReportMmPerPixel, 3.5});
    if (!row)
        return;
    const struct {
        DutyBar bar;
        int category;
        const char* name;
    } bars[] = {{ReportBarA(*row), row->category, "barA"},
                {ReportBarB(*row), DutySecondCategory(*row), "barB"}};
    for (const auto& b : bars) {
        if (b.bar.width <= 0)
            continue;
        // A bar with offset 192 and width 96 starts at 45 + 38.4 = 83.4 mm and is 19.2 mm wide,
        // which is hours 8 to 12 on the scale.
        band.addPicture({kReportLineX + b.bar.offset * kReportMmPerPixel, top + 0.5,
                         b.bar.width * kReportMmPerPixel, 2.5},
                        SolidImage(ReportCategoryColour(categories, b.category)))
            .name = QString::fromLatin1(b.name);
    }
}

ReportBand TitleBand(const QDate& day, double width) {
    ReportBand title(ReportBandKind::Title, 10, QStringLiteral("title"));
    title.addText({0, 0, width, 7}, DutyReportTitle(day), {.size = 14, .bold = true}, Qt::AlignHCenter).name =
        QStringLiteral("title");
    return title;
}

// A failed read becomes an empty table, so the report goes on without its categories.
DutyCategoryTable ReadReportCategories(Session& s) {
    return DutyCategoryTable::of(ReadDutyCategories(s.db).value_or(QList<DutyCategory>()));
}

}  // namespace

// Takes just the month and year from `day`. As a free function it has no tr() of its own and names
// the translation context itself.
QString DutyReportTitle(const QDate& day) {
    return QCoreApplication::translate("karmo::TfRepSluzba", "Služby na měsíc ") +
           QLocale().standaloneMonthName(day.month()) + u' ' + QString::number(day.year());
}

TfRepSluzba::TfRepSluzba(Session& session, const QDate& lastDay, int userId, const QString& userName,
                         const QString& percent)
    : session_(session), lastDay_(lastDay), userId_(userId), userName_(userName), percent_(percent) {}

// Walks the calendar, not the rows, so days without a duty are printed too. Hours and unscaled
// money are summed on the way, and the percentage is applied once in the summary.
ReportDocument TfRepSluzba::build(const ReportProgress& progress) {
    Report report;
    const double width = report.contentWidth();
    session_.ui.setBusy(true);
    report.addTitle(TitleBand(lastDay_, width));
    const DutyCategoryTable categories = ReadReportCategories(session_);

    ReportBand header(ReportBandKind::ColumnHeader, 11, QStringLiteral("header"));
    header.addText({0, 1, kReportLineX - 2, 5}, userName_, {.size = 10, .bold = true}).name =
        QStringLiteral("Ljmeno");
    AddHourScale(header, 1);
    report.setColumnHeader(header);

    // The month read at once; a failed read (reported) prints every day empty.
    QHash<int, DutyRow> byDay;
    // Keyed by day of the month for the lookup in the loop below; if two rows share a day, the
    // later one replaces the earlier.
    if (const auto rows = ReadMonthDuties(session_.db, userId_, lastDay_.year(), lastDay_.month()))
        for (const DutyRow& row : *rows)
            byDay.insert(row.day.day(), row);

    // The number of detail lines comes straight from the date, 29 for 29 February 2024, which is
    // why the constructor must be given the month's last day.
    const int days = lastDay_.day();
    const QDate first(lastDay_.year(), lastDay_.month(), 1);
    double hours = 0;
    double money = 0;
    for (int k = 1; k <= days; ++k) {
        if (progress)
            progress(days);
        const QDate day = first.addDays(k - 1);
        // Qt numbers the days from Monday = 1 to Sunday = 7, so 6 and 7 are the weekend.
        const bool weekend = day.dayOfWeek() >= 6;
        const QColor ink = weekend ? QColor(Qt::red) : QColor(Qt::black);
        ReportBand detail(ReportBandKind::Detail, 5, QStringLiteral("detail"));
        auto& date = detail.addText({0, 0.5, kReportLineX - 2, 4},
                                    day.toString(QStringLiteral("dd.MM.yyyy ")) +
                                        QLocale().dayName(day.dayOfWeek(), QLocale::LongFormat),
                                    {.size = 9});
        date.name = QStringLiteral("Lden");
        date.color = ink;
        const auto found = byDay.constFind(k);
        // The pointer leads into byDay and stays valid because the hash is not changed after it
        // was filled.
        const DutyRow* row = found != byDay.constEnd() ? &*found : nullptr;
        AddDutyLine(detail, 0.75, row, categories);
        auto& length = detail.addText({kReportLengthX, 0.5, 15, 4},
                                      row ? DutyLength(row->times) : QStringLiteral("00:00"), {.size = 9});
        length.name = QStringLiteral("Ldoba");
        length.color = ink;
        if (row) {
            hours += DutyHours(row->times);
            money += DutyReportMoney(*row, categories);
        }
        report.addBand(detail);
    }

    // Text of spaces alone counts as empty as well. With money at 12000 and a percentage of 80 the
    // summary shows 80 * 12000 / 100 = 9600; the percentage itself is printed below as it was
    // passed in.
    const int percent = percent_.trimmed().isEmpty() ? 100 : percent_.trimmed().toInt();
    ReportBand summary(ReportBandKind::Summary, 18, QStringLiteral("summary"));
    summary.addText({kReportLineX, 2, 30, 4.5}, tr("Hodin celkem:"), {.size = 10});
    summary.addText({kReportLineX + 32, 2, 40, 4.5}, DutyHoursText(hours), {.size = 10, .bold = true}).name =
        QStringLiteral("lhod");
    summary.addText({kReportLineX, 7, 30, 4.5}, tr("Mzda celkem:"), {.size = 10});
    summary
        .addText({kReportLineX + 32, 7, 40, 4.5}, FormatRoundedTenth(percent * money / 100.0),
                 {.size = 10, .bold = true})
        .name = QStringLiteral("lmany");
    summary.addText({kReportLineX, 12, 30, 4.5}, tr("uživ.tarif %:"), {.size = 10});
    summary.addText({kReportLineX + 32, 12, 40, 4.5}, percent_, {.size = 10}).name =
        QStringLiteral("LSTarif");
    report.addBand(summary);
    session_.ui.setBusy(false);
    return report.layout();
}

TfrepSluzby::TfrepSluzby(Session& session, const QDate& lastDay) : session_(session), lastDay_(lastDay) {}

// Makes one pass over the rows and starts or ends a day group by comparing a row with its
// neighbours. This relies on the rows of one day standing together; a day that came back later in
// the list would get a second header and total.
ReportDocument TfrepSluzby::build(const ReportProgress& progress) {
    Report report;
    const double width = report.contentWidth();
    session_.ui.setBusy(true);
    report.addTitle(TitleBand(lastDay_, width));
    const DutyCategoryTable categories = ReadReportCategories(session_);
    const QString currency = QLocale().currencySymbol();
    const auto sumText = [&currency](double hours, double money) {
        return DutyHoursText(hours) + QStringLiteral(" h   ") + FormatRoundedTenth(money) + u' ' + currency;
    };

    // A failed read (reported) prints the title and an empty month.
    const QList<DutyRow> rows =
        ReadMonthAllDuties(session_.db, lastDay_.year(), lastDay_.month()).value_or(QList<DutyRow>());
    double monthHours = 0, monthMoney = 0, dayHours = 0, dayMoney = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const DutyRow& row = rows[i];
        // The test for the first row comes first, so rows[i - 1] is never read before the start of
        // the list.
        if (i == 0 || rows[i - 1].day != row.day) {
            ReportBand group(ReportBandKind::GroupHeader, 12, QStringLiteral("day"));
            group
                .addText({0, 1, kReportLineX - 2, 4.5},
                         row.day.toString(QStringLiteral("dd.MM.yyyy  ")) +
                             QLocale().dayName(row.day.dayOfWeek(), QLocale::LongFormat),
                         {.size = 9, .bold = true})
                .name = QStringLiteral("QRDBText1");
            AddHourScale(group, 4);
            report.addBand(group);
        }
        if (progress)
            progress(int(rows.size()));
        ReportBand detail(ReportBandKind::Detail, 5, QStringLiteral("detail"));
        detail.addText({0, 0.5, kReportLineX - 2, 4}, row.userName, {.size = 9}).name =
            QStringLiteral("QRDBText2");
        AddDutyLine(detail, 0.75, &row, categories);
        detail.addText({kReportLengthX, 0.5, 15, 4}, DutyLength(row.times), {.size = 9}).name =
            QStringLiteral("Ldoba");
        report.addBand(detail);
        dayHours += DutyHours(row.times);
        // The percentage belongs to the row's user, so it is applied here, before amounts of
        // different people are added: 1000 at 80 % adds 800.
        dayMoney += DutyReportMoney(row, categories) * row.wagePercent / 100.0;
        // The last row closes its group without looking at rows[i + 1], which would lie past the
        // end.
        if (i + 1 == rows.size() || rows[i + 1].day != row.day) {
            ReportBand footer(ReportBandKind::GroupFooter, 7, QStringLiteral("dayTotal"));
            footer.addText({kReportLineX, 1, 30, 4.5}, tr("Celkem za den:"), {.size = 9});
            footer
                .addText({kReportLineX + 30, 1, 80, 4.5}, sumText(dayHours, dayMoney),
                         {.size = 9, .bold = true})
                .name = QStringLiteral("lhod");
            report.addBand(footer);
            monthHours += dayHours;
            monthMoney += dayMoney;
            // The day's sums have just gone into the month's and must start the next group at
            // zero.
            dayHours = dayMoney = 0;
        }
    }
    // Without any rows the loop adds nothing, and the summary prints zero totals.
    ReportBand summary(ReportBandKind::Summary, 9, QStringLiteral("summary"));
    summary.addLine({0, 0.5}, {width, 0.5});
    summary.addText({kReportLineX, 2, 30, 5}, tr("Celkem za mesíc:"), {.size = 10, .bold = true});
    summary
        .addText({kReportLineX + 30, 2, 80, 5}, sumText(monthHours, monthMoney), {.size = 10, .bold = true})
        .name = QStringLiteral("Lcelkem");
    report.addBand(summary);
    session_.ui.setBusy(false);
    return report.layout();
}

}  // namespace karmo
