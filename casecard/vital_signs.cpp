#include "casecard/vital_signs.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include "casecard/case_card_reads.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

const char* const kSeriesNames[] = {"Teplota", "Tep", "Dech"};
const QColor kSeriesColours[] = {QColor(Qt::red), QColor(0, 128, 64), QColor(0, 128, 255)};

double seriesValue(const VitalSigns& v, int series) {
    return series == 0 ? v.temperature : series == 1 ? v.pulse : v.respiration;
}

}  // namespace

bool VitalSignsOn(const Session& s) {
    return s.Settings.configBit(7) && s.CurrentCase.Kind != QStringLiteral("S");
}

std::optional<std::optional<VitalSigns>> ReadVisitVitalSigns(Session& s, int caseId, int visitId) {
    const auto row =
        s.db.selectFirst(Sql(casecard::kVisitVitalSignsSql).bind("p", caseId).bind("n", visitId));
    if (!row)
        return std::nullopt;
    if (!row->has_value())
        return std::optional<VitalSigns>();
    return std::optional<VitalSigns>(VitalSignsOf(**row));
}

std::optional<Rows> ReadCaseVitalSignRows(Session& s, int caseId) {
    return s.db.select(Sql(casecard::kCaseVitalSignsSql).bind("p", caseId));
}

VitalSigns VitalSignsOf(const Row& r) {
    return {r.value("id").toInt(),         r.value("navsteva").toInt(), r.value("datum").toDateTime(),
            r.value("teplota").toDouble(), r.value("tep").toInt(),      r.value("dech").toInt()};
}

std::optional<QList<VitalSigns>> ReadCaseVitalSigns(Session& s, int caseId) {
    const auto rows = ReadCaseVitalSignRows(s, caseId);
    if (!rows)
        return std::nullopt;
    QList<VitalSigns> list;
    for (const Row& r : *rows)
        list.append(VitalSignsOf(r));
    return list;
}

std::optional<int> SaveCardVitalSigns(Session& s, int rowId, int caseId, int visitId, int patientId,
                                      const QDateTime& at, double temperature, int pulse, int respiration) {
    if (rowId != 0) {
        if (!s.db.execute(Sql("UPDATE triasy SET teplota = :t, tep = :p, dech = :d WHERE id = :id")
                              .bind("t", temperature)
                              .bind("p", pulse)
                              .bind("d", respiration)
                              .bind("id", rowId)))
            return std::nullopt;
        return rowId;
    }
    const auto id = s.db.insertReturningId(Sql("INSERT INTO triasy (pripad, navsteva, pacient, datum, "
                                               "teplota, tep, dech) VALUES (:c, :n, :a, :at, :t, "
                                               ":p, :d) RETURNING id")
                                               .bind("c", caseId)
                                               .bind("n", visitId)
                                               .bind("a", patientId)
                                               .bind("at", at)
                                               .bind("t", temperature)
                                               .bind("p", pulse)
                                               .bind("d", respiration));
    return id ? std::optional<int>(int(*id)) : std::nullopt;
}

std::optional<int> InsertVitalSigns(Session& s, int caseId, int patientId, const QDateTime& at,
                                    double temperature, int pulse, int respiration) {
    return SaveCardVitalSigns(s, 0, caseId, 0, patientId, at, temperature, pulse, respiration);
}

bool CorrectVitalSigns(Session& s, int id, const QDateTime& at, double temperature, int pulse,
                       int respiration) {
    return s.db
        .execute(Sql("UPDATE triasy SET datum = :at, teplota = :t, tep = :p, dech = :d WHERE id = :id")
                     .bind("at", at)
                     .bind("t", temperature)
                     .bind("p", pulse)
                     .bind("d", respiration)
                     .bind("id", id))
        .has_value();
}

bool DeleteVitalSigns(Session& s, int id) {
    return s.db.execute(Sql("DELETE FROM triasy WHERE id = :id").bind("id", id)).has_value();
}

QChart* BuildVitalSignsChart(const QList<VitalSigns>& rows, const VitalSignsChartSettings& settings) {
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->setDropShadowEnabled(false);
    chart->setBackgroundRoundness(0);
    auto* x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("dd.MM.yyyy hh:mm"));
    x->setLabelsAngle(270);
    auto* y = new QValueAxis;
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    double low = 0, high = 0;
    bool any = false;
    for (int k = 0; k < 3; ++k) {
        auto* series = new QLineSeries;
        series->setName(QCoreApplication::translate("karmo::TfTriasy", kSeriesNames[k]));
        series->setColor(kSeriesColours[k]);
        series->setPointsVisible(true);
        series->setPointLabelsVisible(settings.showValues);
        series->setPointLabelsFormat(QStringLiteral("@yPoint"));
        for (const VitalSigns& v : rows) {
            series->append(double(v.at.toMSecsSinceEpoch()), seriesValue(v, k));
            if (settings.series == 3 || settings.series == k) {
                const double value = seriesValue(v, k);
                low = any ? std::min(low, value) : value;
                high = any ? std::max(high, value) : value;
                any = true;
            }
        }
        series->setVisible(settings.series == 3 || settings.series == k);
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    if (!rows.isEmpty()) {
        QDateTime first = rows.first().at, last = rows.last().at;
        if (first == last)
            last = last.addSecs(3600);
        x->setRange(first, last);
        x->setTickCount(std::min<int>(int(rows.size()) + 1, 12));
    }
    if (settings.autoRange) {
        y->setRange(any ? low : 0, any && high > low ? high : low + 1);
        y->applyNiceNumbers();
    } else {
        y->setRange(settings.yMin, settings.yMax);
    }
    return chart;
}

QString VitalSignsPatientLine(const Session& s) {
    const tpacient& p = s.CurrentPatient;
    if (p.Species == QStringLiteral("chov"))
        return QStringLiteral("Farma: ") + p.Breed + QStringLiteral("  Stáj: ") + p.Name;
    QString line = QStringLiteral("Pacient: ") + p.Species;
    for (const QString& part : {p.Breed, p.Name, p.Sex})
        if (!part.isEmpty())
            line += QStringLiteral(", ") + part;
    return line;
}

QString VitalSignsOwnerLine(const Session& s) {
    const tmajitel& o = s.CurrentOwner;
    QString name = o.Title + QLatin1Char(' ') + o.FirstName + QLatin1Char(' ') + o.Surname;
    while (name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    QString line =
        QStringLiteral("Majitel: ") + name + QStringLiteral(", ") + o.Street + QLatin1Char(' ') + o.HouseNo;
    line += o.PostCode.isEmpty() ? QStringLiteral(", ") + o.Town
                                 : QStringLiteral(", ") + o.PostCode + QStringLiteral("  ") + o.Town;
    if (!o.CompanyId.isEmpty())
        line += QStringLiteral(", IČ: ") + o.CompanyId;
    if (!o.VatId.isEmpty())
        line += QStringLiteral(", DIČ: ") + o.VatId;
    return line;
}

// ---- The printed record ------------------------------------------------------------------------

VitalSignsReport::VitalSignsReport(Session& session, VitalSignsChartSettings settings)
    : session_(session), settings_(settings) {}

ReportDocument VitalSignsReport::build(const ReportProgress& progress) {
    Session& s = session_;
    const QList<VitalSigns> rows = ReadCaseVitalSigns(s, s.CurrentCase.Id).value_or(QList<VitalSigns>());
    Report report;
    const double width = report.contentWidth();
    const double columns[] = {0, 45, 75, 100};

    ReportBand title(ReportBandKind::Title, 160, QStringLiteral("TitleBand"));
    title.addText({0, 0, width, 7}, tr("Záznam hodnot triasu"), {.size = 14, .bold = true}, Qt::AlignHCenter)
        .name = QStringLiteral("Title");
    {
        // The chart as the window shows it, on white.
        QChart* chart = BuildVitalSignsChart(rows, settings_);
        chart->setBackgroundBrush(Qt::white);
        QGraphicsScene scene;
        scene.addItem(chart);
        const QSizeF size(1600, 900);
        chart->setGeometry(QRectF(QPointF(0, 0), size));
        QImage image(size.toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
        painter.end();
        title.addPicture({0, 9, width, width * 9 / 16}, image).name = QStringLiteral("Chart");
    }
    const double below = 9 + width * 9 / 16 + 2;
    title.addText({0, below, width, 5}, VitalSignsPatientLine(s)).name = QStringLiteral("Patient");
    title.addText({0, below + 5, width, 5}, VitalSignsOwnerLine(s)).name = QStringLiteral("Owner");
    title.setHeight(below + 11);
    report.addTitle(std::move(title));

    ReportBand head(ReportBandKind::ColumnHeader, 7, QStringLiteral("ColumnHeader"));
    const QString titles[] = {tr("Datum"), tr("Teplota"), tr("Tep"), tr("Dech")};
    for (int c = 0; c < 4; ++c)
        head.addText({columns[c], 1, 40, 5}, titles[c], {.bold = true});
    head.addLine({0, 6.5}, {width, 6.5});
    report.setColumnHeader(std::move(head));

    for (const VitalSigns& v : rows) {
        if (progress)
            progress(int(rows.size()));
        ReportBand line(ReportBandKind::Detail, 5, QStringLiteral("Detail"));
        const QString cells[] = {v.at.toString(QStringLiteral("dd.MM.yyyy hh:mm")),
                                 DecimalPointToComma(QString::number(v.temperature, 'f', 1)),
                                 QString::number(v.pulse), QString::number(v.respiration)};
        for (int c = 0; c < 4; ++c)
            line.addText({columns[c], 0, 40, 5}, cells[c]);
        report.addBand(std::move(line));
    }

    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("PageFooter"));
    footer.addLine({0, 0.5}, {width, 0.5});
    footer.addText({0, 1.5, width - 40, 4}, s.ReportImprint, {.size = 6}).name = QStringLiteral("Imprint");
    footer.addPageNumber({width - 40, 1.5, 40, 4}, tr("Strana:") + QStringLiteral(" %1"), {.size = 8},
                         Qt::AlignRight);
    report.setPageFooter(std::move(footer));
    return report.layout();
}

}  // namespace karmo
