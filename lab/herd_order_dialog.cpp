/*
 * Edits a herd examination order and prints it from what the form shows at that moment. FormShow
 * loads the request into the widgets and reads the herd list; request() gathers the widgets back
 * into a request, and printValues() builds the sheet from that. Check boxes are found by object
 * name, and their place in a list is their bit in the mask, so loading and gathering must use the
 * same lists in the same order. The sample list is filled by hand or from the herd and reaches the
 * print only through printValues().
 */
#include "lab/herd_order_dialog.h"

#include <algorithm>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/grid/data_grid.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"
#include "lab/laboratories_list.h"
#include "lab/request_dialog.h"
#include "lab/requests.h"
#include "lab/state_lab_request_dialog.h"

namespace karmo {

namespace {

// The memos grow while they are being written in.
constexpr int kSamplesHeight = 17;
constexpr int kSamplesFocusedHeight = 57;
constexpr int kAnamnesisHeight = 35;
constexpr int kAnamnesisFocusedHeight = 91;

}  // namespace

TfObjVetVys::TfObjVetVys(Session& session, QWidget* parent)
    : StateLabFormDialog(session, StateLabKind::HerdOrder, parent),
      reason_(new QButtonGroup(this)),
      payer_(new QButtonGroup(this)),
      payment_(new QButtonGroup(this)) {
    // The buttons are found by their object names, so duvod0 to duvod8 must stay in the form:
    // findChild gives null for a name it does not find. They join the group in the order of their
    // numbers.
    for (int i = 0; i < 9; ++i)
        reason_->addButton(findChild<QRadioButton*>(QStringLiteral("duvod%1").arg(i)));
    for (int i = 0; i < 4; ++i)
        payer_->addButton(findChild<QRadioButton*>(QStringLiteral("Plati%1").arg(i)));
    for (int i = 0; i < 3; ++i)
        payment_->addButton(findChild<QRadioButton*>(QStringLiteral("zpplatby%1").arg(i)));
    // A "|" would split a free text in two when the order is read again.
    for (QLineEdit* edit : freeTextEdits())
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^|]*")), edit));
    // A change of choice reports both the button left and the button chosen, so PlatiClick can run
    // twice for one click. It only works out the visibility anew, so the repetition changes
    // nothing.
    connect(payer_, &QButtonGroup::buttonToggled, this, &TfObjVetVys::PlatiClick);
    connect(reason_, &QButtonGroup::buttonToggled, this, &TfObjVetVys::PlatiClick);
    // The focus events of both memos pass through eventFilter, which switches between the low and
    // the high size. The heights set here are those without focus.
    ui.Memo1->installEventFilter(this);
    ui.Memo2->installEventFilter(this);
    ui.Memo1->setFixedHeight(kSamplesHeight);
    ui.Memo2->setFixedHeight(kAnamnesisHeight);
    setupSampleGrids();

    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfObjVetVys::UlozitBtnClick);
    connect(ui.CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfObjVetVys::TiskBtnClick);
    connect(ui.VysledekBtn, &QPushButton::clicked, this, &TfObjVetVys::VysledekBtnClick);
    connect(ui.LabyBtn, &QToolButton::clicked, this, &TfObjVetVys::LabyBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfObjVetVys::HelpBtnClick);
    connect(ui.VzorkyBtn, &QPushButton::clicked, this, &TfObjVetVys::VzorkyBtnClick);
    connect(ui.rozpisbtn, &QPushButton::clicked, this, &TfObjVetVys::VzorkyBtnClick);
    connect(ui.SpeedButton3, &QToolButton::clicked, this, &TfObjVetVys::SpeedButton3Click);
    connect(ui.SpeedButton4, &QToolButton::clicked, this, &TfObjVetVys::SpeedButton4Click);

    FitRequestFormToScreen(this);
}

void TfObjVetVys::setupSampleGrids() {
    TFDataGrid* list = ui.zvirata;
    list->setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing | goEditing);
    // One column more for the row number and one row more for the headings: 6 columns and 50 rows.
    // Cell column c + 1 therefore holds cell c of an animal.
    list->setColCount(1 + kHerdSampleColumns);
    list->setRowCount(1 + kHerdSampleRows);
    list->setFixedRows(1);
    list->setFixedCols(1);
    list->setRowCells(0, {tr("č."), tr("ident.č. zvířete / jméno"), tr("druh"), tr("pohlaví"), tr("stáří"),
                          tr("poznámka")});
    const int widths[] = {16, 121, 75, 71, 72, 192};
    for (int c = 0; c < 6; ++c)
        list->setColWidth(c, widths[c]);
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex&) { markRow(ui.zvirata->row()); });

    TFDataGrid* herd = ui.DBGrid1;
    herd->setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing | goRowSelect);
    herd->setColCount(kHerdSampleColumns);
    // The herd list has no number column, so its columns start at 0; only its heading row is
    // fixed, and herd_ index 0 stands in row 1.
    herd->setFixedCols(0);
    herd->setFixedRows(1);
    const int herdWidths[] = {139, 75, 70, 72, 193};
    for (int c = 0; c < kHerdSampleColumns; ++c)
        herd->setColWidth(c, herdWidths[c]);
    ui.herdPanel->hide();

    auto* all = new QAction(tr("Vložit všechna zvířata"), list);
    auto* one = new QAction(tr("Vkládat jednotlivě"), list);
    one->setShortcut(QKeySequence(Qt::Key_F2));
    // Both lists use F2, each only while the focus is in its own grid. With a shortcut for the
    // whole window the two actions would compete for the key.
    one->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto* showHerd = new QAction(tr("Zobrazit popis chovu"), list);
    list->addActions({all, one, showHerd});
    connect(all, &QAction::triggered, this, &TfObjVetVys::VsechnaClick);
    connect(one, &QAction::triggered, this, &TfObjVetVys::JednotliveClick);
    connect(showHerd, &QAction::triggered, this, &TfObjVetVys::ZobrazitChovClick);
    auto* pick = new QAction(tr("Vložit vybrané zvíře"), herd);
    pick->setShortcut(QKeySequence(Qt::Key_F2));
    pick->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    herd->addAction(pick);
    connect(pick, &QAction::triggered, this, &TfObjVetVys::JednotliveClick);
    // F2 also where the shortcut does not reach: in a cell's editor, or before the form is active.
    const auto f2 = [this](int& key, Qt::KeyboardModifiers modifiers) {
        // The key comes by reference and is set to 0 once it has been used here.
        if (key == Qt::Key_F2 && modifiers == Qt::NoModifier) {
            key = 0;
            JednotliveClick();
        }
    };
    list->OnKeyDown = f2;
    herd->OnKeyDown = f2;
}

QList<QCheckBox*> TfObjVetVys::boxes(const QString& prefix, int first, int last) const {
    QList<QCheckBox*> list;
    // The position in the list becomes the bit number. A box that is not found stays in the list
    // as null, so the boxes after it keep their bits.
    for (int i = first; i <= last; ++i)
        list << findChild<QCheckBox*>(prefix + QString::number(i));
    return list;
}

QList<QLineEdit*> TfObjVetVys::freeTextEdits() const {
    QList<QLineEdit*> edits;
    for (int i = 1; i <= kHerdOrderFreeTextCount; ++i)
        edits << findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(i));
    return edits;
}

namespace {

// Bit i stands for the box at position i: with the first and third box ticked the mask is 1 + 4 =
// 5. A missing box leaves its bit 0.
int hodMask(const QList<QCheckBox*>& boxes) {
    int mask = 0;
    for (int i = 0; i < boxes.size(); ++i)
        if (boxes[i] && boxes[i]->isChecked())
            mask |= 1 << i;
    return mask;
}

// The reverse of hodMask: 5 ticks the first and third box and clears the others, so nothing
// remains from an order shown earlier.
void hodSetMask(const QList<QCheckBox*>& boxes, int mask) {
    for (int i = 0; i < boxes.size(); ++i)
        if (boxes[i])
            boxes[i]->setChecked((mask >> i) & 1);
}

}  // namespace

std::array<int, 4> TfObjVetVys::masks() const {
    // The extra lines: V25, V26, then b25 to b28.
    const QList<QCheckBox*> extra = boxes(QStringLiteral("V"), 25, 26) + boxes(QStringLiteral("b"), 25, 28);
    // The order here is that of the stored masks: V boxes, b boxes, materials, extra lines. In the
    // last one V25 is bit 0 and b25 bit 2, so b26 alone gives 8. FormShow takes the masks apart by
    // the same positions.
    return {hodMask(boxes(QStringLiteral("V"), 1, 24)), hodMask(boxes(QStringLiteral("b"), 1, 24)),
            hodMask(boxes(QStringLiteral("m"), 1, 12)), hodMask(extra)};
}

int TfObjVetVys::sendToMask() const {
    // The boxes are numbered from 1 and the bits from 0: poslat1 is bit 0 and poslat4 bit 3.
    return hodMask(boxes(QStringLiteral("poslat"), 1, 4));
}

bool TfObjVetVys::FormShow() {
    ui.ChkBox->setChecked(false);
    // The widgets are filled from loaded_ only after the request was opened; otherwise the caller
    // gets false and the rest of the form is left as it was.
    if (!openRequest())
        return false;
    const StateLabRequest& r = loaded_;
    SetStateLabChoiceIndex(*reason_, r.duvod);
    SetStateLabChoiceIndex(*payer_, r.plati);
    ui.platce->setText(r.platce);
    hodSetMask(boxes(QStringLiteral("m"), 1, 12), r.masks[2]);
    ui.material->setText(r.material);
    ui.Memo1->setPlainText(r.text);
    ui.Memo2->setPlainText(r.anamnesa);
    hodSetMask(boxes(QStringLiteral("V"), 1, 24), r.masks[0]);
    hodSetMask(boxes(QStringLiteral("b"), 1, 24), r.masks[1]);
    hodSetMask(boxes(QStringLiteral("V"), 25, 26) + boxes(QStringLiteral("b"), 25, 28), r.masks[3]);
    const QStringList texts = SplitHerdOrderFreeTexts(r.jine);
    const QList<QLineEdit*> edits = freeTextEdits();
    // Setting a text in code does not pass the validator, but these pieces were cut at each bar
    // and cannot contain one.
    for (int i = 0; i < edits.size(); ++i)
        edits[i]->setText(texts.value(i));
    ui.BSE->setChecked(r.bse == 1);
    ui.cena->setValue(r.cena);
    SetStateLabChoiceIndex(*payment_, r.zpplatby);
    hodSetMask(boxes(QStringLiteral("poslat"), 1, 4), r.poslat);
    ui.OVS->setText(r.ovs);
    ui.poslatS->setText(r.poslats);
    ui.misto->setText(r.misto);
    ui.datum->setText(r.datum.toString(QStringLiteral("dd.MM.yyyy")));
    // Called directly as well, since no toggle is reported when the stored choice equals the one
    // already set.
    PlatiClick();

    // The sample list numbered, the panel hidden, the first row marked.
    for (int row = 1; row <= kHerdSampleRows; ++row)
        ui.zvirata->setCell(0, row, QString::number(row));
    // The remembered row and the ">" in column 0 are set together; markRow relies on this to know
    // which row needs its number back.
    markedRow_ = 1;
    ui.zvirata->setCell(0, 1, QStringLiteral(">"));
    ui.lower->setCurrentWidget(ui.orderPage);
    ui.herdPanel->hide();

    // The herd list; when it cannot be read (reported) the list stays empty and the order usable.
    herd_ = ReadHerdList(session_, session_.CurrentPatient).value_or(QList<HerdListAnimal>());
    TFDataGrid* herd = ui.DBGrid1;
    // An empty herd still gets one blank row below the headings: 1 + 1 = 2 rows.
    herd->setRowCount(1 + int(std::max<qsizetype>(herd_.size(), 1)));
    herd->setRowCells(0, {tr("identifikace zvířete"), tr("zvíře"), tr("pohlaví"), tr("stáří"), tr("poznámka")});
    for (int i = 0; i < herd_.size(); ++i) {
        const HerdListAnimal& a = herd_[i];
        // The full birth date shows here, while the sample list takes only month and year. An
        // unknown date stays empty here.
        herd->setRowCells(i + 1, {a.ident, a.kind, a.sex, a.born.toString(QStringLiteral("dd.MM.yyyy")), a.note});
    }
    // Both lists start on their first row, as the herd list's query stands on its first animal.
    if (!herd_.isEmpty())
        herd->setCurrentCell(0, 1);
    ui.zvirata->setCurrentCell(1, 1);
    ui.ComboBox1->setFocus();
    return true;
}

void TfObjVetVys::PlatiClick() {
    // Only the last of the four choices, index 3, has a payer's name to write. Hiding the field
    // does not clear it, and request() reads it in either case.
    ui.platce->setVisible(StateLabChoiceIndex(*payer_) == 3);
}

// Moves the ">" to the given row and gives the earlier row its number back: from row 3 to row 5,
// row 3 shows "3" again. The heading row and rows outside the list are ignored.
void TfObjVetVys::markRow(int row) {
    if (row < 1 || row > kHerdSampleRows || row == markedRow_)
        return;
    if (markedRow_ >= 1)
        ui.zvirata->setCell(0, markedRow_, QString::number(markedRow_));
    ui.zvirata->setCell(0, row, QStringLiteral(">"));
    markedRow_ = row;
}

void TfObjVetVys::copyAnimal(int herdIndex, int row) {
    // The herd index counts from 0 and the list row from 1, as row 0 holds the headings. Anything
    // outside either list copies nothing, which also covers an empty herd.
    if (herdIndex < 0 || herdIndex >= herd_.size() || row < 1 || row > kHerdSampleRows)
        return;
    const QStringList cells = HerdSampleCells(herd_[herdIndex]);
    // Column 0 keeps the number or the mark, so the cells go one column to the right. All five are
    // written, so a note typed in that row is replaced by an empty one.
    for (int c = 0; c < kHerdSampleColumns; ++c)
        ui.zvirata->setCell(c + 1, row, cells[c]);
}

void TfObjVetVys::VzorkyBtnClick() {
    ui.lower->setCurrentWidget(ui.panel);
    ui.zvirata->setFocus();
}

void TfObjVetVys::SpeedButton3Click() {
    ui.lower->setCurrentWidget(ui.orderPage);
}

void TfObjVetVys::ZobrazitChovClick() {
    ui.herdPanel->show();
}

void TfObjVetVys::SpeedButton4Click() {
    ui.herdPanel->hide();
}

void TfObjVetVys::VsechnaClick() {
    // Emptied first, so that no hand-written row or animal from an earlier filling remains below a
    // shorter herd. The number column is left alone.
    for (int row = 1; row <= kHerdSampleRows; ++row)
        for (int c = 1; c <= kHerdSampleColumns; ++c)
            ui.zvirata->setCell(c, row, QString());
    // A herd of 60 animals fills the 49 rows with its first 49 by identification; the others are
    // left out.
    const int count = int(std::min<qsizetype>(herd_.size(), kHerdSampleRows));
    for (int i = 0; i < count; ++i)
        copyAnimal(i, i + 1);
    ui.zvirata->setFocus();
}

void TfObjVetVys::JednotliveClick() {
    // Takes the current row of both lists, also while the herd panel is hidden. The row in the
    // sample list does not move on, so a second call overwrites the same row unless another is
    // chosen.
    copyAnimal(ui.DBGrid1->row() - 1, ui.zvirata->row());
    ui.zvirata->setFocus();
}

QList<QStringList> TfObjVetVys::sampleRows() const {
    QList<QStringList> rows;
    // The first cell is cut off, because it holds the row number or the ">" and does not belong on
    // the print.
    for (int row = 1; row <= kHerdSampleRows; ++row)
        rows << ui.zvirata->rowCells(row).mid(1, kHerdSampleColumns);
    return rows;
}

StateLabRequest TfObjVetVys::request() const {
    // Starts from the loaded request, so that whatever the form has no field for keeps its value;
    // the fields below then replace what can be edited.
    StateLabRequest r = loaded_;
    r.id = RequestId;
    // A text that is not a whole number gives 0 here; the print takes the typed text instead.
    r.number = ui.cislo->text().toInt();
    // No chosen laboratory is kept as 0.
    r.labId = ChosenLabId(ui.ComboBox1).value_or(0);
    r.masks = masks();
    QStringList texts;
    for (const QLineEdit* edit : freeTextEdits())
        texts << edit->text();
    // The edits come in the order Edit1 to Edit10, the same order in which FormShow hands the
    // pieces out.
    r.jine = HerdOrderFreeTexts(texts);
    r.duvod = StateLabChoiceIndex(*reason_);
    r.plati = StateLabChoiceIndex(*payer_);
    r.platce = ui.platce->text();
    r.material = ui.material->text();
    r.bse = ui.BSE->isChecked() ? 1 : 0;
    r.zpplatby = StateLabChoiceIndex(*payment_);
    r.cena = ui.cena->value();
    r.poslat = sendToMask();
    r.ovs = ui.OVS->text();
    r.poslats = ui.poslatS->text();
    r.misto = ui.misto->text();
    r.datum = DateFromText(ui.datum->text());
    r.text = ui.Memo1->toPlainText();
    r.anamnesa = ui.Memo2->toPlainText();
    return r;
}

HerdOrderPrintValues TfObjVetVys::printValues() const {
    // The sheet as the form shows it: the typed number, cost and date.
    const StateLabRequest r = request();
    HerdOrderPrintValues v = HerdOrderPrintOf(r);
    v.intoForm = ui.ChkBox->isChecked();
    // The typed texts replace those made from the request: a number typed as "007" is 7 in the
    // request but prints as "007".
    v.number = ui.cislo->text();
    v.cost = HerdOrderFormCostText(r.cena, ui.cena->text());
    v.date = ui.datum->text();
    // The request carries no sample list, so the rows are read from the grid here; an order
    // printed from its stored row has none.
    v.sampleColumns = HerdSampleColumnTexts(sampleRows());
    return v;
}

void TfObjVetVys::TiskBtnClick() {
    // The sheet is built from the widgets without saving first, so it also shows changes not yet
    // stored.
    HerdOrderPrint print(session_, printValues());
    PreviewReport(session_, print);
}

bool TfObjVetVys::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed and then passed on, so the memo still gets its focus change.
    // Other events and other widgets leave the heights as they are.
    const bool in = event->type() == QEvent::FocusIn;
    if (in || event->type() == QEvent::FocusOut) {
        if (watched == ui.Memo1)
            ui.Memo1->setFixedHeight(in ? kSamplesFocusedHeight : kSamplesHeight);
        else if (watched == ui.Memo2)
            ui.Memo2->setFixedHeight(in ? kAnamnesisFocusedHeight : kAnamnesisHeight);
    }
    return UiFormDialog::eventFilter(watched, event);
}

}  // namespace karmo
