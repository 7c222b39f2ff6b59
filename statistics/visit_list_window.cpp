/*
 * Shows the visits of a period in a grid with a species filter and totals, and opens the case card
 * of a chosen visit. FormShow sets the period and the accounting right, then openList puts a fresh
 * set of rows into the model and computeTotals reads the sums for the current filter. A click on a
 * filter button and the return from the case card go through the same two steps. The accounting
 * right decides whether the amounts, their panel and the red marking are shown.
 */
#include "statistics/visit_list_window.h"

#include <QButtonGroup>
#include <QColor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <algorithm>
#include <iterator>

#include "casecard/windows.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/grid/list_rows_model.h"
#include "core/plugin/commands.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// The columns in their order; those from "celkem" on show only to a user with the accounting right.
struct VisitColumn {
    const char* title;
    const char* field;  // an amount or a plain field; empty for a composed text
    int width;
};
// The position in this table is the model's column number: data() composes columns 0 to 2 itself
// and reads the others by `field`. QT_TRANSLATE_NOOP only marks the titles for translation;
// headerData translates them when they are shown.
constexpr VisitColumn kColumns[] = {
    {QT_TRANSLATE_NOOP("karmo::TfNavstevy", "Datum"), "", 120},
    {QT_TRANSLATE_NOOP("karmo::TfNavstevy", "Majitel"), "", 160},
    {QT_TRANSLATE_NOOP("karmo::TfNavstevy", "Pacient"), "", 200},
    {QT_TRANSLATE_NOOP("karmo::TfNavstevy", "Hlavní diagnóza"), "dg", 160},
    {QT_TRANSLATE_NOOP("karmo::TfNavstevy", "celkem"), "c_celkem", 70},
    {QT_TRANSLATE_NOOP("karmo::TfNavstevy", "výkony"), "c_vykony", 70},
    {QT_TRANSLATE_NOOP("karmo::TfNavstevy", "léky"), "c_leky", 70},
    {QT_TRANSLATE_NOOP("karmo::TfNavstevy", "ostatní"), "c_pzt", 70},
    {QT_TRANSLATE_NOOP("karmo::TfNavstevy", "DPH"), "c_dph", 60},
    {QT_TRANSLATE_NOOP("karmo::TfNavstevy", "Doklad"), "doklad", 90},
    {QT_TRANSLATE_NOOP("karmo::TfNavstevy", "ID"), "id", 60},
};
constexpr int kColumnCount = int(std::size(kColumns));
// Columns 4 to 8, "celkem" to "DPH", are formatted as amounts. "Doklad" and "ID" after them are
// plain text but are hidden along with them. Inserting or moving a column means adjusting both
// constants.
constexpr int kFirstAccountingColumn = 4;
constexpr int kLastAmountColumn = 8;

}  // namespace

class TfNavstevy::Model : public ListRowsModel {
  public:
    explicit Model(TfNavstevy& window) : ListRowsModel(&window), window_(window) {}
    // The table is flat, so no cell has columns beneath it.
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rows().size())
            return {};
        const Row& row = rows()[index.row()];
        const int c = index.column();
        if (role == Qt::DisplayRole) {
            switch (c) {
                case 0:
                    return ListedVisitDate(row);
                case 1:
                    return ListedVisitOwner(row);
                case 2:
                    return ListedVisitPatient(row);
                default:
                    break;
            }
            // Only columns from 3 on get here, and each of them has a field name in kColumns.
            const QVariant value = row.value(QLatin1String(kColumns[c].field));
            if (c >= kFirstAccountingColumn && c <= kLastAmountColumn)
                return QString::number(value.toDouble(), 'f', 2);
            return value.toString();
        }
        if (role == Qt::TextAlignmentRole && c >= kFirstAccountingColumn && c <= kLastAmountColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        // Unbilled visits with an amount are red, for those who see the amounts.
        if (role == Qt::ForegroundRole && window_.accounting_ && ListedVisitUnbilled(row))
            return QColor(Qt::red);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < kColumnCount)
            return TfNavstevy::tr(kColumns[section].title);
        return ListRowsModel::headerData(section, orientation, role);
    }

  private:
    TfNavstevy& window_;
};

TfNavstevy::TfNavstevy(Session& session, MainWindowServices& main, QWidget* parent)
    : UiFormDialog(parent), session_(session), main_(main) {
    // Return and Enter are dealt with in keyPressEvent, where they open the current visit.
    setEnterKey(EnterKey::Ignored);
    model_ = new Model(*this);
    ui.DBGrid1->setModel(model_);
    model_->attach(ui.DBGrid1);
    ui.DBGrid1->verticalHeader()->setDefaultSectionSize(ui.DBGrid1->fontMetrics().height() + 4);
    for (int i = 0; i < kColumnCount; ++i)
        ui.DBGrid1->setColumnWidth(i, kColumns[i].width);
    countLabel_ = new QLabel(ui.TableStatusBar);
    countLabel_->setObjectName(QStringLiteral("CountLabel"));
    ui.TableStatusBar->addWidget(countLabel_, 1);

    auto* group = new QButtonGroup(this);
    // The button ids are the VisitFilter values, which RadioGroup1Click casts back.
    group->addButton(ui.RadioVse, int(VisitFilter::All));
    group->addButton(ui.RadioChovy, int(VisitFilter::Herds));
    group->addButton(ui.RadioOstatni, int(VisitFilter::Others));
    connect(group, &QButtonGroup::idClicked, this, &TfNavstevy::RadioGroup1Click);
    connect(ui.DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(ui.OKbtn, &QPushButton::clicked, this, &TfNavstevy::DBGrid1DblClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, 7); });
}

const Rows& TfNavstevy::rows() const {
    return model_->rows();
}

int TfNavstevy::currentRow() const {
    return ui.DBGrid1->currentIndex().row();
}

void TfNavstevy::setCurrentRow(int row) {
    ui.DBGrid1->setCurrentIndex(model_->index(row, 0));
}

void TfNavstevy::FormShow(const ListPeriod& period) {
    period_ = period;
    const QString format = QStringLiteral("dd.MM.yyyy");
    setWindowTitle(tr("Seznam návštěv za období ") + period.from.toString(format) + tr(" až ") +
                   period.to.toString(format));
    accounting_ = HasRight(session_, RightAccounting);
    // Checking a button from code does not emit idClicked, so this does not start a second read
    // through RadioGroup1Click.
    checkFilter(VisitFilter::All);
    filter_ = VisitFilter::All;
    totals_ = {};
    // The totals are read only for a list that could be opened.
    if (openList(VisitFilter::All))
        computeTotals();
    ui.Panel2->setVisible(accounting_);
    // Set on each showing and in both directions, because the right is read anew each time.
    for (int c = kFirstAccountingColumn; c < kColumnCount; ++c)
        ui.DBGrid1->setColumnHidden(c, !accounting_);
    ui.DBGrid1->setFocus();
}

// The new rows are opened first and handed to the model only on success, so after a failure the
// previous list stays in place. `filter_` is left to the caller, which sets it once the list has
// opened. A visitId above 0 asks for that visit to become the current one.
bool TfNavstevy::openList(VisitFilter filter, int visitId) {
    auto rows = ListRows::make(session_.db, VisitListQuery(period_, filter));
    session_.ui.setBusy(true);
    bool ok = false;
    if (visitId > 0) {
        const std::optional<bool> found = rows->openAtId(visitId);
        // No value means that the read failed. False means that the visit is not in this list, for
        // example because the filter excludes it, and then the list opens at its start.
        ok = found.has_value() && (*found || rows->openAtStart());
    } else {
        ok = rows->openAtStart();
    }
    session_.ui.setBusy(false);
    if (!ok)
        return false;
    model_->setListRows(std::move(rows));
    // The visits before it are read too, so that it shows among its neighbours.
    if (visitId > 0 && !model_->listRows()->startReached())
        model_->extend(ListRows::Direction::Backward);
    // Looked up only after the backward read, which can put rows in front of the visit and so
    // change its index. If it is not found, max() turns a negative index into row 0.
    int current = 0;
    if (visitId > 0)
        current = std::max(0, model_->listRows()->indexOfId(visitId));
    if (!this->rows().isEmpty())
        ui.DBGrid1->setCurrentIndex(model_->index(current, 0));
    return true;
}

// Reads with `filter_`, so the filter must be set before the call. The label is put to zero
// records first and keeps that text when the statement fails.
void TfNavstevy::computeTotals() {
    countLabel_->setText(QStringLiteral("  ") + tr("0 záznamů"));
    const std::optional<VisitListTotals> totals = ReadVisitListTotals(session_, period_, filter_);
    if (!totals)
        return;
    totals_ = *totals;
    countLabel_->setText(tr(" Počet záznamů: ") + QString::number(totals_.count));
    ui.c1->setText(FormatFixed(10, 2, totals_.billed));
    ui.c2->setText(FormatFixed(10, 2, totals_.unbilled));
    ui.c0->setText(FormatFixed(10, 2, totals_.total()));
}

void TfNavstevy::checkFilter(VisitFilter filter) {
    // The order must match the VisitFilter values 0, 1 and 2, since the filter is used as the
    // index.
    QRadioButton* buttons[] = {ui.RadioVse, ui.RadioChovy, ui.RadioOstatni};
    buttons[int(filter)]->setChecked(true);
}

void TfNavstevy::RadioGroup1Click(int index) {
    const auto chosen = VisitFilter(index);
    // idClicked also comes when the button already checked is clicked again; the list is not read
    // a second time then.
    if (chosen != filter_) {
        if (openList(chosen)) {
            filter_ = chosen;
            computeTotals();
        } else {
            // The old list is still shown, so the mark goes back to the button that belongs to it.
            checkFilter(filter_);
        }
    }
    ui.DBGrid1->setFocus();
}

void TfNavstevy::DBGrid1DblClick() {
    const int row = ui.DBGrid1->currentIndex().row();
    // Without a current cell the row is -1. A user without the treatment right stops here, so for
    // them a double click, the OK button and Enter do nothing.
    if (row < 0 || row >= rows().size() || !HasRight(session_, RightTreat))
        return;
    // Taken as a copy, because openList below replaces the model's rows while the visit's id is
    // still needed.
    const ListedVisit visit = ListedVisitOf(rows()[row]);
    // The card shows the card index's current case: where the card index cannot reach the visit's
    // owner, opening it would show another case.
    if (!main_.moveCardIndexTo(visit.owner, visit.patient, visit.caseId))
        return;
    // Set only once the card index has moved, so a refused move leaves the session's current visit
    // as it was.
    session_.CurrentVisitId = visit.id;
    CommandContext own{session_, this, main_};
    own.windows.open(casecard::CaseCard, own);
    // Back from the card: the visit may be billed now. Failures here change nothing shown.
    if (openList(filter_, visit.id))
        computeTotals();
}

// Both the main Return key and the keypad Enter open the visit. The early return keeps them from
// the base class, which gets the other keys.
void TfNavstevy::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        DBGrid1DblClick();
        return;
    }
    UiFormDialog::keyPressEvent(event);
}

}  // namespace karmo
