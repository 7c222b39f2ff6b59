/*
 * Stores temperature, pulse and respiration measurements in `triasy` and shows them as a list, a
 * chart, a printed record and three edits on the case card. The list window keeps the case's rows
 * in memory and, after a saved change, reads them again and rebuilds the chart; the printed record
 * uses the same chart builder with the window's settings. The card's panel follows the selected
 * visit and writes its edits straight to that visit's row. When the window has changed a row of
 * the selected visit, the panel is loaded again on closing.
 */
#include "casecard/vital_signs.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include "casecard/card_extensions.h"
#include "casecard/case_card_reads.h"
#include "casecard/case_card_window.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/grid/numeric_edit.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// The values are matched to the fields by position, so their order here must follow the
// declaration of VitalSigns.
VitalSigns vitalSignsOf(const Row& r) {
    return {r.value("id").toInt(),         r.value("navsteva").toInt(), r.value("datum").toDateTime(),
            r.value("teplota").toDouble(), r.value("tep").toInt(),      r.value("dech").toInt()};
}

// The position is the series number used throughout: 0 temperature, 1 pulse, 2 respiration. The
// colours, seriesValue and the window's combo box follow the same order, and 3 stands for all
// three together; a change of order has to be made in each of them.
const char* const kSeriesNames[] = {"Teplota", "Tep", "Dech"};
const QColor kSeriesColours[] = {QColor(Qt::red), QColor(0, 128, 64), QColor(0, 128, 255)};

double seriesValue(const VitalSigns& v, int series) {
    return series == 0 ? v.temperature : series == 1 ? v.pulse : v.respiration;
}

}  // namespace

// Both conditions must hold: the configuration bit is set and the current case is not of kind "S".
// The panel asks this when a visit is selected and again before it saves.
bool VitalSignsOn(const Session& s) {
    return s.Settings.configBit(7) && s.CurrentCase.Kind != QStringLiteral("S");
}

// The two levels of optional differ in meaning: an empty outer one is a failed query, an empty
// inner one a visit without a measurement. A caller must test the outer one before looking inside.
std::optional<std::optional<VitalSigns>> ReadVisitVitalSigns(Session& s, int caseId, int visitId) {
    const auto row =
        s.db.selectFirst(Sql(casecard::kVisitVitalSignsSql).bind("p", caseId).bind("n", visitId));
    if (!row)
        return std::nullopt;
    if (!row->has_value())
        return std::optional<VitalSigns>();
    return std::optional<VitalSigns>(vitalSignsOf(**row));
}

std::optional<QList<VitalSigns>> ReadCaseVitalSigns(Session& s, int caseId) {
    const auto rows = s.db.select(Sql(casecard::kCaseVitalSignsSql).bind("p", caseId));
    // A failed query gives nullopt, while a case without measurements gives an empty list.
    if (!rows)
        return std::nullopt;
    QList<VitalSigns> list;
    for (const Row& r : *rows)
        list.append(vitalSignsOf(r));
    return list;
}

// A `rowId` of 0 inserts a row, any other value updates that row. The update writes only the three
// measured values, so `at` and the ids matter for an insert alone. The returned id is what the
// caller passes next time to update the same row.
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
    // Row id 0 forces an insert, and visit 0 leaves the measurement tied to the case and patient
    // but to no visit.
    return SaveCardVitalSigns(s, 0, caseId, 0, patientId, at, temperature, pulse, respiration);
}

// Unlike SaveCardVitalSigns this also moves the measurement in time; the case, visit and patient
// of the row stay as they are.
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

// Builds a new chart that the caller must take over; the axes and series belong to the chart once
// added. Three series are always created, and those not chosen are hidden. The rows are expected
// in time order, because the first and last give the ends of the time axis.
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
            // QDateTimeAxis places points by milliseconds since the epoch, so the time is passed
            // as that number.
            series->append(double(v.at.toMSecsSinceEpoch()), seriesValue(v, k));
            // Only the series on show widen the value range; otherwise a pulse of 120 would
            // flatten a temperature curve shown alone. The first value sets both ends, since
            // starting from 0 would pin the lower end there: 38.5 and 39.2 give 38.5 to 39.2.
            if (settings.series == 3 || settings.series == k) {
                const double value = seriesValue(v, k);
                low = any ? std::min(low, value) : value;
                high = any ? std::max(high, value) : value;
                any = true;
            }
        }
        series->setVisible(settings.series == 3 || settings.series == k);
        chart->addSeries(series);
        // A series can be attached to an axis only when both are already in the chart, hence after
        // addSeries and after the addAxis calls above.
        series->attachAxis(x);
        series->attachAxis(y);
    }
    if (!rows.isEmpty()) {
        QDateTime first = rows.first().at, last = rows.last().at;
        // With one measurement, or several at the same moment, the range would have no width; a
        // row at 10:00 is given an axis from 10:00 to 11:00.
        if (first == last)
            last = last.addSecs(3600);
        x->setRange(first, last);
        // One tick more than there are rows, up to 12: one row gives 2 ticks, 5 rows give 6 and 20
        // rows give 12.
        x->setTickCount(std::min<int>(int(rows.size()) + 1, 12));
    }
    if (settings.autoRange) {
        // Keeps the range from being empty. Without rows it is 0 to 1, and when each shown value
        // is 39 it is 39 to 40. applyNiceNumbers then adjusts the ends and ticks to round figures.
        y->setRange(any ? low : 0, any && high > low ? high : low + 1);
        y->applyNiceNumbers();
    } else {
        y->setRange(settings.yMin, settings.yMax);
    }
    return chart;
}

QString VitalSignsPatientLine(const Session& s) {
    const tpacient& p = s.CurrentPatient;
    // For the species "chov" the breed field is printed as the farm and the name field as the
    // stable.
    if (p.Species == QStringLiteral("chov"))
        return QStringLiteral("Farma: ") + p.Breed + QStringLiteral("  Stáj: ") + p.Name;
    QString line = QStringLiteral("Pacient: ") + p.Species;
    // Empty parts are left out with their comma, so species "pes" with no breed, name "Rek" and
    // sex "F" gives "Pacient: pes, Rek, F".
    for (const QString& part : {p.Breed, p.Name, p.Sex})
        if (!part.isEmpty())
            line += QStringLiteral(", ") + part;
    return line;
}

QString VitalSignsOwnerLine(const Session& s) {
    const tmajitel& o = s.CurrentOwner;
    QString name = o.Title + QLatin1Char(' ') + o.FirstName + QLatin1Char(' ') + o.Surname;
    // An empty title, or an empty title and first name, leaves one or two leading spaces, which
    // are removed here.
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

// Reads the measurements afresh instead of taking the window's rows. A failed read is treated like
// a case without measurements, and the record then has an empty chart and no detail lines.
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
        // The scene takes ownership of the chart and deletes it at the end of this block, so the
        // chart must not be deleted by hand or used after it.
        QGraphicsScene scene;
        scene.addItem(chart);
        const QSizeF size(1600, 900);
        // No view sizes the chart here, so it gets its geometry explicitly before rendering. The
        // 1600 by 900 pixels have the same 16:9 shape as the picture's place in the band, which
        // keeps the chart undistorted.
        chart->setGeometry(QRectF(QPointF(0, 0), size));
        QImage image(size.toSize(), QImage::Format_RGB32);
        // A new QImage has undefined contents, so it is filled before anything is painted on it.
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
        painter.end();
        title.addPicture({0, 9, width, width * 9 / 16}, image).name = QStringLiteral("Chart");
    }
    // The picture starts at 9 and is width * 9 / 16 high, with a gap of 2 below. For a width of
    // 160 that is 9 + 90 + 2 = 101: the patient line stands at 101, the owner line at 106, and the
    // band becomes 112 high in place of the provisional 160.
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
        // The callback may be empty. It is called once for each detail line and gets the total
        // number of rows, not the position of the current one.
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

// ---- The entry dialog ---------------------------------------------------------------------------

TfTrias::TfTrias(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    ConfigureDateEdit(ui.Datum);
    ConfigureTimeEdit(ui.cas, false);
    AttachDateSteps(ui.Datum, ui.SpinButton1Up, ui.SpinButton1Down, session_.clock);
    AttachTimeSteps(ui.cas, ui.SpinButton3Up, ui.SpinButton3Down, session_.clock);
    AttachExitValidation(ui.Datum, session_.ui, ValidateDateText);
    AttachExitValidation(ui.cas, session_.ui, ValidateTimeText);
    // One decimal for the temperature and none for pulse and respiration, which OKButtonClick
    // converts to int.
    ui.Edit1->setDecimals(1);
    ui.Edit2->setDecimals(0);
    ui.Edit3->setDecimals(0);
    setCancelButton(ui.CancelButton);
    connect(ui.Calendar1, &QPushButton::clicked, this, [this] {
        session_.CalendarCaller.clear();
        TfKalendar calendar(session_, this);
        const QString day = calendar.run();
        // An empty result from the calendar leaves the date already entered.
        if (!day.isEmpty())
            ui.Datum->setText(day);
    });
    connect(ui.OKButton, &QPushButton::clicked, this, &TfTrias::OKButtonClick);
    connect(ui.CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the edits from a stored row. For a correction, IsNew must not be 1 when FormShow runs,
// because FormShow would then overwrite these values.
void TfTrias::setMeasurement(const VitalSigns& row) {
    ui.Datum->setText(row.at.toString(QStringLiteral("dd.MM.yyyy")));
    ui.cas->setText(row.at.toString(QStringLiteral("hh:mm")));
    ui.Edit1->setValue(row.temperature);
    ui.Edit2->setValue(row.pulse);
    ui.Edit3->setValue(row.respiration);
}

// To be called before the dialog is run, once IsNew has been set. A new measurement starts with
// today's date, 00:00 and zeros; a correction keeps what setMeasurement filled in and starts at
// the temperature.
void TfTrias::FormShow() {
    saved = false;
    if (IsNew == 1) {
        ui.Datum->setText(session_.clock.today().toString(QStringLiteral("dd.MM.yyyy")));
        ui.cas->setText(QStringLiteral("00:00"));
        ui.Edit1->setValue(0);
        ui.Edit2->setValue(0);
        ui.Edit3->setValue(0);
        ui.Datum->setFocus();
        ui.Datum->setSelection(0, 1);
    } else {
        ui.Edit1->setFocus();
    }
}

void TfTrias::OKButtonClick() {
    Session& s = session_;
    const QString day = MaskedEditText(ui.Datum), time = MaskedEditText(ui.cas);
    // Both texts are checked again here, since the conversion below relies on a valid date and
    // time. The focus goes to the field that failed and the dialog stays open.
    if (!ValidateDateText(s.ui, day)) {
        ui.Datum->setFocus();
        return;
    }
    if (!ValidateTimeText(s.ui, time)) {
        ui.cas->setFocus();
        return;
    }
    const QDateTime at(DateFromText(day), TimeFromText(time));
    const double t = ui.Edit1->value();
    const int p = int(ui.Edit2->value()), d = int(ui.Edit3->value());
    const bool ok = IsNew == 1
                        ? InsertVitalSigns(s, s.CurrentCase.Id, s.CurrentPatient.Id, at, t, p, d).has_value()
                        : CorrectVitalSigns(s, MeasurementId, at, t, p, d);
    // After a failed write the dialog stays open with the entries, and `saved` remains false so
    // that the list is not read again.
    if (!ok)
        return;
    saved = true;
    accept();
}

// ---- The list window ------------------------------------------------------------------------

TfTriasy::TfTriasy(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    ui.DBGrid1->setColumnCount(5);
    ui.DBGrid1->setHorizontalHeaderLabels({QStringLiteral("DATUM"), QStringLiteral("TEPLOTA"),
                                           QStringLiteral("TEP"), QStringLiteral("DECH"),
                                           QStringLiteral("Den")});
    ui.DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui.DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    ui.DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui.DBGrid1->verticalHeader()->hide();
    ui.ComboBox1->addItems({tr("Teplota"), tr("Tep"), tr("Dech"), tr("Vše")});
    // The fourth entry is index 3, the value with which BuildVitalSignsChart shows the three
    // series together.
    ui.ComboBox1->setCurrentIndex(3);
    view_ = new QChartView(ui.ChartHost);
    view_->setObjectName(QStringLiteral("Chart"));
    view_->setRenderHint(QPainter::Antialiasing);
    auto* host = new QVBoxLayout(ui.ChartHost);
    host->setContentsMargins(0, 0, 0, 0);
    host->addWidget(view_);
    ui.ChartHost->setMinimumSize(420, 320);

    // The signals are connected after the combo box is filled and the view exists: setting the
    // index earlier would otherwise call redrawChart while `view_` was not yet created.
    connect(ui.NBtn, &QPushButton::clicked, this, &TfTriasy::NBtnClick);
    connect(ui.OBtn, &QPushButton::clicked, this, &TfTriasy::OBtnClick);
    connect(ui.XBtn, &QPushButton::clicked, this, &TfTriasy::XBtnClick);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfTriasy::TiskBtnClick);
    connect(ui.ExitBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.ComboBox1, &QComboBox::currentIndexChanged, this, &TfTriasy::redrawChart);
    connect(ui.AutoRange, &QCheckBox::toggled, this, &TfTriasy::redrawChart);
    connect(ui.ZobrazitHodnoty, &QCheckBox::toggled, this, &TfTriasy::redrawChart);
    // The limits redraw the chart when editing ends, so a half-typed number is not used as a
    // range.
    connect(ui.YMin, &QSpinBox::editingFinished, this, &TfTriasy::redrawChart);
    connect(ui.YMax, &QSpinBox::editingFinished, this, &TfTriasy::redrawChart);
}

// The values go by position into the settings: series, automatic range, lower limit, upper limit,
// value labels. The combo box index serves directly as the series number.
VitalSignsChartSettings TfTriasy::chartSettings() const {
    return {ui.ComboBox1->currentIndex(), ui.AutoRange->isChecked(), ui.YMin->value(), ui.YMax->value(),
            ui.ZobrazitHodnoty->isChecked()};
}

void TfTriasy::FormShow() {
    session_.ui.setBusy(true);
    VisitSignsChanged = false;
    reload(0);
    session_.ui.setBusy(false);
}

// Reads the rows again, fills the grid and redraws the chart. Grid row r always shows rows_[r],
// which current() depends on. The row with `selectId` is selected; if there is none, as with id 0,
// the first row is, and nothing in an empty list. Pointers obtained from current() before this
// call are no longer valid after it.
void TfTriasy::reload(int selectId) {
    rows_ = ReadCaseVitalSigns(session_, session_.CurrentCase.Id).value_or(QList<VitalSigns>());
    QTableWidget* g = ui.DBGrid1;
    g->setRowCount(0);
    g->setRowCount(int(rows_.size()));
    int select = rows_.isEmpty() ? -1 : 0;
    for (int r = 0; r < rows_.size(); ++r) {
        const VitalSigns& v = rows_[r];
        const QStringList cells = {v.at.toString(QStringLiteral("dd.MM.yyyy hh:mm")),
                                   DecimalPointToComma(QString::number(v.temperature, 'f', 1)),
                                   QString::number(v.pulse), QString::number(v.respiration),
                                   QString::number(v.at.date().day())};
        for (int c = 0; c < cells.size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(cells[c]));
        if (v.id == selectId)
            select = r;
    }
    if (select >= 0)
        g->selectRow(select);
    redrawChart();
}

void TfTriasy::redrawChart() {
    QChart* chart = BuildVitalSignsChart(rows_, chartSettings());
    // The old chart is fetched before setChart and deleted only after the view has let go of it.
    // On the first call this is the empty chart that QChartView creates for itself.
    QChart* old = view_->chart();
    view_->setChart(chart);
    chart_ = chart;
    // A chart view owns only the chart it was given; the replaced one goes here.
    if (old && old != chart)
        delete old;
}

// Points into `rows_`, so it holds only until the next reload; null when no row is current.
const VitalSigns* TfTriasy::current() const {
    const int row = ui.DBGrid1->currentRow();
    return row >= 0 && row < rows_.size() ? &rows_[row] : nullptr;
}

void TfTriasy::NBtnClick() {
    const VitalSigns* row = current();
    // The id is remembered so that the same row is selected again after the insert. The new
    // measurement is stored with visit 0, so VisitSignsChanged is left alone.
    const int keep = row ? row->id : 0;
    TfTrias dialog(session_, this);
    dialog.IsNew = 1;
    dialog.FormShow();
    session_.ui.runModal(dialog);
    if (dialog.saved)
        reload(keep);
    ui.DBGrid1->setFocus();
}

void TfTriasy::OBtnClick() {
    const VitalSigns* row = current();
    if (!row)
        return;
    // A copy, because reload replaces `rows_` and the pointer with it, while the visit and id are
    // still needed afterwards.
    const VitalSigns v = *row;
    TfTrias dialog(session_, this);
    dialog.setMeasurement(v);
    dialog.IsNew = 0;
    dialog.MeasurementId = v.id;
    dialog.FormShow();
    session_.ui.runModal(dialog);
    if (dialog.saved) {
        // Only a row of the visit selected on the card affects what the panel shows; the flag
        // makes openVitalSigns load the panel again.
        if (v.visitId == session_.CurrentVisitId)
            VisitSignsChanged = true;
        reload(v.id);
    }
}

void TfTriasy::XBtnClick() {
    const VitalSigns* row = current();
    if (!row)
        return;
    const VitalSigns v = *row;
    const int index = ui.DBGrid1->currentRow();
    if (session_.ui.ask(tr("Chcete záznam opravdu smazat?"), {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    if (!DeleteVitalSigns(session_, v.id))
        return;
    if (v.visitId == session_.CurrentVisitId)
        VisitSignsChanged = true;
    // The next row keeps the place; after the last one the new last row.
    const int next = index + 1 < rows_.size() ? rows_[index + 1].id : 0;
    // With ids 11, 12 and 13, deleting 12 passes 13 and selects it. Deleting 13 passes 0, for
    // which reload selects the first row, and the lines below then move the selection to 12, the
    // new last row.
    reload(next);
    if (next == 0 && !rows_.isEmpty())
        ui.DBGrid1->selectRow(int(rows_.size()) - 1);
}

void TfTriasy::TiskBtnClick() {
    VitalSignsReport report(session_, chartSettings());
    PreviewReport(session_, report);
}

// ---- The card's edits ---------------------------------------------------------------------------

VitalSignsPanel::VitalSignsPanel(Session& session, CaseCardView* card, QWidget* parent)
    : QWidget(parent), session_(session), card_(card) {
    ui.setupUi(this);
    t1_ = ui.T1;
    t2_ = ui.T2;
    t3_ = ui.T3;
    labels_ = {ui.LabelT, ui.Label45, ui.Label46};
    // editingFinished also comes when an edit merely loses the focus, so SaveTrias compares the
    // values before it writes.
    for (TFnpNumericEdit* e : {t1_, t2_, t3_})
        connect(e, &QLineEdit::editingFinished, this, &VitalSignsPanel::SaveTrias);
}

// Loads the panel for a visit, 0 meaning none, and shows or hides the edits. It must run at each
// change of visit, because `visitId_` and `rowId_` set here decide where SaveTrias writes. The
// edits start from a default VitalSigns, so figures of the previous visit do not remain.
void VitalSignsPanel::visitSelected(int visitId) {
    const bool on = VitalSignsOn(session_);
    for (QLabel* l : labels_)
        l->setVisible(on);
    for (TFnpNumericEdit* e : {t1_, t2_, t3_})
        e->setVisible(on);
    if (card_)
        if (auto* button = card_->widget()->findChild<QPushButton*>(QStringLiteral("TriasyBtn")))
            button->setEnabled(on);
    visitId_ = visitId;
    rowId_ = 0;
    VitalSigns shown;
    if (on && visitId != 0) {
        const auto row = ReadVisitVitalSigns(session_, session_.CurrentCase.Id, visitId);
        if (row && *row) {
            shown = **row;
            rowId_ = shown.id;
        }
    }
    t1_->setValue(shown.temperature);
    t2_->setValue(shown.pulse);
    t3_->setValue(shown.respiration);
    // The values are read back from the edits and not taken from `shown`, so that SaveTrias
    // compares them with exactly what the edit returns, even if it has rounded a number.
    shown_[0] = t1_->value();
    shown_[1] = t2_->value();
    shown_[2] = t3_->value();
}

void VitalSignsPanel::SaveTrias() {
    Session& s = session_;
    if (!VitalSignsOn(s) || visitId_ == 0)
        return;
    const double t = t1_->value(), p = t2_->value(), d = t3_->value();
    // Passing through the edits without a change writes nothing, so a visit without a measurement
    // does not get a row of zeros.
    if (t == shown_[0] && p == shown_[1] && d == shown_[2])
        return;
    // A new row is dated with the visit's own date and time, not with the moment of typing.
    const QDateTime at = DateTimeFromText(s.CurrentVisitDate + QLatin1Char(' ') + s.CurrentVisitTime);
    const auto id =
        SaveCardVitalSigns(s, rowId_, s.CurrentCase.Id, visitId_, s.CurrentPatient.Id, at, t, int(p), int(d));
    // Keeps the id so that one visit's edits share a row: entering 38,5 inserts a row, say 57, and
    // a pulse of 90 entered next updates row 57 instead of inserting another.
    if (id)
        rowId_ = *id;
}

namespace {

void fillTriasPanel(CommandContext& c, CaseCardView& card, QWidget* page) {
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new VitalSignsPanel(c.session, &card, page);
    layout->addWidget(panel);
    // The callback holds the bare pointer, so it may be called only while the panel, a child of
    // `page`, exists.
    card.whenVisitSelected(panel, [panel](int visitId) { panel->visitSelected(visitId); });
}

void openVitalSigns(CommandContext& c, CaseCardView& card) {
    Session& s = c.session;
    TfTriasy window(s, card.widget());
    window.FormShow();
    s.ui.runModal(window);
    if (!window.visitSignsChanged())
        return;
    // Loading the panel again also renews its row id. If the visit's row was deleted in the
    // window, the next edit then inserts a new one instead of updating an id that is gone.
    if (auto* panel = card.widget()->findChild<VitalSignsPanel*>())
        panel->visitSelected(s.CurrentVisitId);
}

}  // namespace

// These names are the keys that tie the panel and the window to the card; visitSelected looks the
// button up under the same name "TriasyBtn", so the two must stay equal.
KARMO_REGISTER_CASE_CARD_EXTENSIONS([](CaseCardExtensions& r) {
    r.setTabPage(QStringLiteral("TriasPanel"), fillTriasPanel);
    r.setButtonAction(QStringLiteral("TriasyBtn"), openVitalSigns);
});

}  // namespace karmo
