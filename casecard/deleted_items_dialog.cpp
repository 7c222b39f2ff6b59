/*
 * Lists the service lines removed from visits in a chosen period and opens the case card of a
 * selected one. The opener asks the shared period dialog for two date texts, builds the window,
 * fills it through FormShow and then runs it modally. The constructor only sets up columns and
 * signals, so without FormShow the list would stay empty. The model holds the rows as read, which
 * lets OKbtnClick build a record with ids that have no column of their own.
 */
#include "casecard/deleted_items_dialog.h"

#include <QTableView>

#include "casecard/deleted_items.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/grid/rows_model.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"

namespace karmo {

TfVykonyDel::TfVykonyDel(CommandContext& context, QWidget* parent) : UiFormDialog(parent), context_(context) {
    setEnterKey(EnterKey::Ignored);
    // Returns a formatter for one money field. The inner lambda outlives the constructor, so it
    // holds the field pointer by value; that works because the names passed in are string
    // literals.
    const auto money = [](const char* field) {
        return [field](const Row& r) { return FormatTwoDecimals(r.value(field).toDouble()).trimmed(); };
    };
    model_ = new RowsModel(
        [money] {
            return QList<GridColumn>{
                {.field = QStringLiteral("datum"),
                 .title = tr("Datum"),
                 .text =
                     [](const Row& r) {
                         return r.value("datum").toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
                     }},
                {.field = QStringLiteral("nazev"), .title = tr("Smazaný úkon")},
                {.field = QStringLiteral("pocet"),
                 .title = tr("Počet"),
                 .text = [](const Row& r) { return ListFieldText(r.value("pocet").toDouble()); }},
                {.field = QStringLiteral("cena"), .title = tr("Cena"), .text = money("cena")},
                {.field = QStringLiteral("celkem"), .title = tr("Celkem"), .text = money("celkem")},
                {.field = QStringLiteral("jmeno"), .title = tr("Smazal")}};
        },
        this);
    ShowRows(ui.DBGrid1, model_);
    connect(ui.OKbtn, &QPushButton::clicked, this, &TfVykonyDel::OKbtnClick);
    connect(ui.DBGrid1, &QTableView::doubleClicked, this, [this] { OKbtnClick(); });
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(context_.session, 117); });
    ui.OKbtn->setDefault(true);
    ui.OKbtn->setAutoDefault(true);
    // This replaces the Ignored setting from the start of the constructor: with OKbtn as the
    // default button, Enter takes the same path as a click on it.
    setEnterKey(EnterKey::DefaultButton);
}

void TfVykonyDel::FormShow(const QString& from, const QString& to) {
    Session& s = context_.session;
    setWindowTitle(tr("Seznam smazaných úkonů za období ") + from + tr(" až ") + to);
    const QDate first = QDate::fromString(from, QStringLiteral("dd.MM.yyyy"));
    const QDate last = QDate::fromString(to, QStringLiteral("dd.MM.yyyy"));
    s.ui.setBusy(true);
    const auto rows = ReadDeletedServiceRows(s, first, last);
    // A failed read empties the grid, so rows of an earlier period cannot stay under the new
    // title.
    model_->setRows(rows.value_or(Rows()));
    if (model_->rowCount() > 0)
        ui.DBGrid1->setCurrentIndex(model_->index(0, 0));
    // The totals come from their own query, not from adding up the grid, and are skipped when the
    // rows could not be read. Either failure ends in the zero text and a blank sum.
    const auto totals = rows ? ReadDeletedServiceTotals(s, first, last) : std::nullopt;
    if (totals) {
        ui.StatusBar->setText(QString::number(totals->count) + tr(" záznamů"));
        // The sum is padded to ten characters: 125.5 becomes "125.50" with four spaces before it.
        ui.LSuma->setText(QString::asprintf("%10.2f", totals->sum));
    } else {
        ui.StatusBar->setText(QStringLiteral("  ") + tr("0 záznamů"));
        ui.LSuma->clear();
    }
    s.ui.setBusy(false);
    ui.DBGrid1->setFocus();
}

void TfVykonyDel::OKbtnClick() {
    const int row = ui.DBGrid1->currentIndex().row();
    // The row is -1 when nothing is selected, as in an empty list.
    if (row < 0 || row >= model_->rowCount())
        return;
    // The dialog is not closed here and the result is not used, so the list remains for picking
    // another row.
    OpenDeletedServiceCase(context_, DeletedServiceFromRow(model_->row(row)));
}

KARMO_REGISTER_OPENERS(Subsystem::Takings, {
                                               {QStringLiteral("SmazaneUkony"),
                                                QStringLiteral("TfVykonyDel"),
                                                Opener::Life::PerUse,
                                                {},
                                                [](CommandContext& c) {
                                                    TfObdobi& period = c.host.dialogs(c.session).fObdobi();
                                                    if (!period.run())
                                                        return false;
                                                    TfVykonyDel list(c, c.parent);
                                                    list.FormShow(period.edit1(), period.edit2());
                                                    ShowCentredModal(c, list);
                                                    // The result is false on both paths, whether or not
                                                    // the list was shown.
                                                    return false;
                                                },
                                                {}},
                                           });

}  // namespace karmo
