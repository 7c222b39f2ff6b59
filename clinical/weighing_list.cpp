/*
 * Lists the hospitalised animals and ties the current row to a panel of weighings at its right. A
 * row change hands the patient's id to the panel, which reads and shows the weighings on its own;
 * editing a row leads back into the same panel as a new weighing. The text export takes the list's
 * live statement, while the spreadsheet gets the session alone and reads the ward itself.
 */
#include "clinical/weighing_list.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "clinical/hospital_actions.h"
#include "clinical/hospital_list.h"
#include "clinical/hospital_ward.h"
#include "clinical/weighing_panel.h"
#include "clinical/weighing_ward.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"

namespace karmo {

namespace {

ListDefinition weighingDefinition(const QDate& today) {
    ListDefinition d;
    d.objectName = QStringLiteral("fVazeni");
    d.caption = TfVazeni::tr("SEZNAM VÁŽENÝCH HOSPITALIZOVANÝCH ZVÍŘAT");
    d.paging = WardPaging();
    d.where = WardCondition();
    d.values = WardValues();
    d.initialOrder = {WardSortExpression(QStringLiteral("RFID_I"))};
    d.sort = ListSort::ColumnToFront;
    d.columns = {WardColumn("RFID_I", TfVazeni::tr("Číslo pacienta"), 73, today),
                 WardColumn("UMISTENI", TfVazeni::tr("Umístění"), 113, today),
                 WardColumn("DRUH", TfVazeni::tr("Druh "), 40, today),
                 WardColumn("RASA", TfVazeni::tr("Plemeno"), 83, today),
                 WardColumn("POHLAVI", TfVazeni::tr("Pohlaví"), 56, today),
                 WardColumn("SSTARI", TfVazeni::tr("Stáří (týdny)"), 67, today),
                 WardColumn("NAZEV", TfVazeni::tr("Dg."), 121, today),
                 WardColumn("OTEVRENO", TfVazeni::tr("Přijat"), 60, today)};
    // A double click or Enter on an animal: its new weighing.
    d.onEdit = [](ListWindow& list, const QSqlRecord&) -> std::optional<QVariant> {
        // The definition is made without a pointer to the window, so the handler finds the panel
        // by casting the list it is given. The record is ignored, because the panel already holds
        // the patient of the current row.
        if (auto* window = qobject_cast<TfVazeni*>(&list))
            window->weighings()->NBtnClick();
        return std::nullopt;
    };
    return d;
}

}  // namespace

TfVazeni::TfVazeni(CommandContext& context, QWidget* parent)
    : PeriodListWindow(context.session, ListDeclaration([today = context.session.clock.today()] {
                           // The day is read once, while the window is being constructed, and
                           // captured by value: a list left open past midnight goes on handing its
                           // columns the opening day.
                           return weighingDefinition(today);
                       }),
                       parent),
      context_(context) {
    editButton()->hide();
    // The weighings stand at the right of the animals.
    panel_ = new WeighingPanel(context_, this);
    if (auto* top = qobject_cast<QVBoxLayout*>(layout())) {
        // The position is read before the grid is removed, so the new row of grid and panel lands
        // where the grid stood.
        const int at = top->indexOf(grid());
        top->removeWidget(grid());
        auto* row = new QHBoxLayout;
        row->addWidget(grid(), 1);
        row->addWidget(panel_);
        top->insertLayout(at, row, 1);
    }
    panel_->setFixedWidth(180);

    // The position returned by addExports carries on the count: with 5, the admission button goes
    // to 5 and the help button to 6.
    int at = addExports(
        buttonLayout()->indexOf(deleteButton()) + 1, [this] { ExportBtnClick(); }, [this] { XLSBtnClick(); });
    admission_ = AddListButton(buttonLayout(), at++, QStringLiteral("PrijemBtn"), {}, {});
    help_ = AddListButton(buttonLayout(), at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), {});
    connect(admission_, &QPushButton::clicked, this, &TfVazeni::PrijemBtnClick);
    connect(help_, &QPushButton::clicked, this, &TfVazeni::HelpBtnClick);
    addAnimalMenu([this] { OtevritKartuClick(); }, [this] { OtevritPripadClick(); });
    // Both buttons must exist by now, as setTexts() writes to them.
    setTexts();
    resize(1000, 560);
}

void TfVazeni::setTexts() {
    admission_->setToolTip(tr("příjem nového kusu (kl. Insert)"));
    admission_->setText(session().Settings.AdmissionMode ? tr("Příjem prasat") : tr("Příjem zvířat"));
    help_->setToolTip(tr("nápověda"));
}

void TfVazeni::retranslate() {
    PeriodListWindow::retranslate();
    setTexts();
}

void TfVazeni::FormShow() {
    session().ui.setBusy(true);
    PeriodListWindow::FormShow();
    session().ui.setBusy(false);
}

// With no current row the id becomes 0, which empties the panel, so the weighings of an animal no
// longer selected do not stay on show.
void TfVazeni::rowChanged() {
    const auto row = currentRecord();
    panel_->setPatient(row ? row->value(QStringLiteral("PACIENT")).toInt() : 0);
}

bool TfVazeni::eventFilter(QObject* object, QEvent* event) {
    if (object == grid() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert) {
            PrijemBtnClick();
            // Insert ends here; other keys go on to the base class.
            return true;
        }
    }
    return PeriodListWindow::eventFilter(object, event);
}

void TfVazeni::ExportBtnClick() {
    ExportWeighingText(session(), query());
    grid()->setFocus();
}

void TfVazeni::XLSBtnClick() {
    ExportWeighingSpreadsheet(session());
    grid()->setFocus();
}

void TfVazeni::PrijemBtnClick() {
    // Without a case id the list stays as it is; the focus returns to the grid either way.
    if (const auto caseId = AdmitToWard(context_))
        reopenOn(*caseId);
    grid()->setFocus();
}

void TfVazeni::OtevritKartuClick() {
    openFromRow([this](const QSqlRecord& row) { return OpenWardAnimalCard(context_, row, true, true); });
}

void TfVazeni::OtevritPripadClick() {
    openFromRow([this](const QSqlRecord& row) { return OpenWardCase(context_, row); });
}

void TfVazeni::HelpBtnClick() {
    ShowHelp(session(), 1000);
    grid()->setFocus();
}

}  // namespace karmo
