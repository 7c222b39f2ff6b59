/*
 * Runs the form for an in-house request, both a new one and a stored one. FormShow resets the
 * state and goes to prepareNew or prepareStored, which fill the fields and set the kind, sheet id,
 * results and release flag that saving, the note button and printing later rely on. Test boxes are
 * matched to masks by object name, in setBoxes on the way in and tickedMasks on the way out.
 * Saving passes validHead first and closes the form only when the request was stored; printing
 * works from what the form shows and does not need a save.
 */
#include "lab/joplabo_dialog.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/grid/data_grid.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"
#include "lab/inhouse_sheet_report.h"
#include "lab/laboratories_list.h"
#include "lab/request_dialog.h"

namespace karmo {

namespace {

constexpr int kJoplaboHelp = 143;
constexpr int kMorphologyLength = 160;

// Selects the entry bound to `id`; none when no entry is.
void selectUser(QComboBox* list, int id) {
    // findData gives -1 for an id that is not in the list, which clears the choice; validHead then
    // asks for a user before saving.
    list->setCurrentIndex(list->findData(id));
}

// Keeps "nobody chosen" apart from a user whose id is 0, which toInt() alone could not do.
std::optional<int> chosenUser(const QComboBox* list) {
    if (list->currentIndex() < 0)
        return std::nullopt;
    return list->currentData().toInt();
}

}  // namespace

TfJoplabo::TfJoplabo(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setEnterKey(EnterKey::Ignored);
    SetUpRequestNumber(ui.cislo);
    SetUpRequestDate(session_, ui.Datum1, ui.SpinButton1Up, ui.SpinButton1Down);
    SetUpRequestTime(session_, ui.cas, ui.SpinButton5Up, ui.SpinButton5Down);

    // Applies to every grid on the form. They have no vertical scroll bar of their own because
    // fillGrid makes each one tall enough for all its rows.
    for (TFDataGrid* grid : findChildren<TFDataGrid*>()) {
        grid->setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing);
        grid->setFixedCols(0);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    connect(ui.Morfologie, &QPlainTextEdit::textChanged, this, [this] {
        // The field takes no more than the laboratory's morphology line.
        const QString text = ui.Morfologie->toPlainText();
        if (text.size() > kMorphologyLength) {
            // Without the blocker, setPlainText would emit textChanged and enter this handler
            // again. Replacing the text also puts the cursor at the start, so it is moved back to
            // the end for further typing.
            const QSignalBlocker block(ui.Morfologie);
            ui.Morfologie->setPlainText(text.left(kMorphologyLength));
            ui.Morfologie->moveCursor(QTextCursor::End);
        }
    });

    connect(ui.SaveBtn, &QPushButton::clicked, this, &TfJoplabo::SaveBtnClick);
    connect(ui.CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.UlozPoznBtn, &QPushButton::clicked, this, &TfJoplabo::UlozPoznBtnClick);
    connect(ui.PrintBtn, &QPushButton::clicked, this, &TfJoplabo::PrintBtnClick);
    connect(ui.LabyBtn, &QToolButton::clicked, this, &TfJoplabo::LabyBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfJoplabo::HelpBtnClick);
    // A click, not a change: setting the box from a stored mask leaves its members alone.
    connect(ui.H0, &QCheckBox::clicked, this, &TfJoplabo::H0Click);
    connect(ui.H00, &QCheckBox::clicked, this, &TfJoplabo::H00Click);

    // The lists have to be filled before FormShow, which selects the laboratory and the users in
    // them.
    loadLabs(0);
    loadUsers();
    FitRequestFormToScreen(this);
}

// The grid titles are set through tr() in fillGrid, so shown results have to be filled in again to
// change language.
void TfJoplabo::retranslate() {
    UiFormDialog::retranslate();
    if (results_)
        showResults(*results_);
}

// labs_ and the box are filled from the same reading, so a position in one is valid in the other;
// prepareStored relies on that when it looks up a laboratory.
void TfJoplabo::loadLabs(int position) {
    labs_ = ReadLabChoices(session_, true);
    FillLabChoice(ui.ComboBox2, labs_, position);
}

// When the users cannot be read both lists stay empty, and validHead then lets nothing be saved.
void TfJoplabo::loadUsers() {
    const auto users = ReadSheetUsers(session_);
    for (QComboBox* list : {ui.ComboBox1, ui.ComboBox6}) {
        list->clear();
        if (users)
            for (const SheetUser& user : *users)
                list->addItem(user.name, user.id);
    }
}

// A stored request keeps the sheet of its kind whichever tab is open. For a new one the open tab
// decides, so switching tabs before saving changes what is saved.
InhouseSheet TfJoplabo::currentSheet() const {
    if (!isNew())
        return SheetOfKind(requestKind_);
    return ui.PageControl1->currentWidget() == ui.TabHematologie ? InhouseSheet::Haematology
                                                                 : InhouseSheet::Biochemistry;
}

// Clears what a previous showing left behind before anything can fail, so SavedId never keeps an
// old id. False means the form could not be prepared: no number was proposed, or the stored
// request was not read or no longer exists.
bool TfJoplabo::FormShow() {
    SavedId.reset();
    results_.reset();
    released_ = false;
    ui.Ident->setText(session_.CurrentCase.Ident);
    if (isNew()) {
        const auto number = ProposeRequestNumber(session_);
        if (!number)
            return false;
        requestNo_ = *number;
        prepareNew();
        return true;
    }
    return prepareStored();
}

void TfJoplabo::prepareNew() {
    requestKind_ = 0;
    sheetId_ = 0;
    QTabWidget* tabs = ui.PageControl1;
    // A new request has no results, so only the two request tabs are shown. The visibility is set
    // before a tab is chosen.
    tabs->setTabVisible(tabs->indexOf(ui.TabBiochemie), true);
    tabs->setTabVisible(tabs->indexOf(ui.TabHematologie), true);
    tabs->setTabVisible(tabs->indexOf(ui.TabVysledekB), false);
    tabs->setTabVisible(tabs->indexOf(ui.TabVysledekH), false);
    tabs->setCurrentWidget(ui.TabBiochemie);
    ui.cislo->setText(QString::number(requestNo_));
    ui.ComboBox2->setEnabled(true);
    // With no laboratory on the list the index is -1, which validHead refuses.
    ui.ComboBox2->setCurrentIndex(ui.ComboBox2->count() > 0 ? 0 : -1);
    selectUser(ui.ComboBox1, session_.CurrentUser.UserId);
    selectUser(ui.ComboBox6, session_.CurrentUser.UserId);
    ui.ComboBox3->setCurrentIndex(0);
    ui.ComboBox4->setCurrentIndex(0);
    ui.ComboBox5->setCurrentIndex(0);
    // Zero is the value validHead rejects, so the volume has to be entered deliberately.
    ui.objem->setValue(0);
    const QDateTime now = session_.clock.now();
    ui.Datum1->setText(now.date().toString(QStringLiteral("dd.MM.yyyy")));
    ui.cas->setText(now.time().toString(QStringLiteral("hh:mm")));
    ui.pozn->clear();
    ui.uvolneno->clear();
    setBoxes({0, 0, 0});
    ui.H0->setChecked(false);
    ui.H00->setChecked(false);
    ui.UlozPoznBtn->setVisible(false);
    ui.SaveBtn->setEnabled(true);
    ui.ComboBox2->setFocus();
}

// The reading has three outcomes: no outer value is a failed read, an empty inner one is a request
// that no longer exists, and otherwise the form is filled. Only the second is reported here.
bool TfJoplabo::prepareStored() {
    const auto read = ReadInhouseRequest(session_, RequestId);
    if (!read)
        return false;
    if (!read->has_value()) {
        session_.ui.message(Severity::Error, RecordGoneText());
        return false;
    }
    const StoredInhouseRequest& stored = **read;
    const InhouseRequest& r = stored.request;
    requestKind_ = KindOfSheet(r.sheet);
    requestNo_ = r.number;
    sheetId_ = r.sheetId;
    // A laboratory removed since leaves none chosen.
    ui.ComboBox2->setCurrentIndex(LabChoicePosition(labs_, r.labId));
    // The laboratory of a stored request cannot be changed, which is also why validHead does not
    // move the focus to this box then.
    ui.ComboBox2->setEnabled(false);
    ui.cislo->setText(QString::number(r.number));
    ui.UlozPoznBtn->setVisible(true);

    const bool biochemistry = r.sheet == InhouseSheet::Biochemistry;
    QTabWidget* tabs = ui.PageControl1;
    tabs->setTabVisible(tabs->indexOf(ui.TabBiochemie), biochemistry);
    tabs->setTabVisible(tabs->indexOf(ui.TabVysledekB), biochemistry);
    tabs->setTabVisible(tabs->indexOf(ui.TabHematologie), !biochemistry);
    tabs->setTabVisible(tabs->indexOf(ui.TabVysledekH), !biochemistry);
    QWidget* requestTab = biochemistry ? ui.TabBiochemie : ui.TabHematologie;
    QWidget* resultTab = biochemistry ? ui.TabVysledekB : ui.TabVysledekH;
    // The request tab is the starting point; a released sheet moves on to its result tab below.
    tabs->setCurrentWidget(requestTab);
    ui.H0->setChecked(false);
    ui.H00->setChecked(false);
    setBoxes(r.masks);
    if (stored.sheetFound) {
        ui.Datum1->setText(r.sampledAt.toString(QStringLiteral("dd.MM.yyyy")));
        ui.cas->setText(r.sampledAt.toString(QStringLiteral("hh:mm")));
        selectUser(ui.ComboBox1, r.requester);
        selectUser(ui.ComboBox6, r.sampler);
        ui.ComboBox3->setCurrentIndex(r.place);
        ui.ComboBox4->setCurrentIndex(r.purpose);
        ui.ComboBox5->setCurrentIndex(r.sample);
        ui.objem->setValue(r.volume);
        ui.pozn->setText(r.note);
        // A set release date opens the result tab, fills the release field and, through released_,
        // blocks saving.
        released_ = SheetDateSet(stored.released);
        ui.uvolneno->setText(released_ ? stored.released.toString(QStringLiteral("dd.MM.yyyy hh:mm")) : QString());
        if (released_)
            tabs->setCurrentWidget(resultTab);
        results_ = ReadResultSheet(session_, r.sheet, stored.sheetRow);
        if (!results_) {
            // The units could not be read (reported): the marks and results without them.
            ResultSheet partial = EmptyResultSheet(r.sheet, r.masks);
            results_ = partial;
        }
        showResults(*results_);
    } else {
        // Without a stored sheet the tables are still built from the masks, so the ordered tests
        // are marked.
        results_ = EmptyResultSheet(r.sheet, r.masks);
        showResults(*results_);
    }
    ui.SaveBtn->setEnabled(!released_);
    ui.ComboBox1->setFocus();
    return true;
}

// Boxes are found by object name, over both sheets. A name missing from the form is skipped
// silently, so a renamed box would no longer show its test, and tickedMasks would no longer save
// it.
void TfJoplabo::setBoxes(const SheetMasks& masks) {
    for (const QList<TestBox>* list : {&BiochemistryBoxes(), &HaematologyBoxes()})
        for (const TestBox& box : *list)
            if (auto* check = findChild<QCheckBox*>(box.name))
                check->setChecked(BoxTicked(box, masks));
}

// The reverse of setBoxes: gathers the names of the ticked boxes and leaves their conversion into
// bits to MasksOfBoxes.
SheetMasks TfJoplabo::tickedMasks() const {
    QSet<QString> ticked;
    for (const QList<TestBox>* list : {&BiochemistryBoxes(), &HaematologyBoxes()})
        for (const TestBox& box : *list)
            if (const auto* check = findChild<QCheckBox*>(box.name); check && check->isChecked())
                ticked.insert(box.name);
    return MasksOfBoxes(ticked);
}

// A table with one value has seven columns, one with two has eight. The titles and the cells are
// built separately, so a column added to one has to be added to the other at the same place.
void TfJoplabo::fillGrid(TFDataGrid* grid, const ResultTable& table) {
    QStringList titles = {tr("Parametr"), QString()};
    if (table.twoValues)
        titles << tr("%") << tr("Hodn.");
    else
        titles << tr("Výsledek");
    titles << tr("Jedn.") << tr("Min.") << tr("Max.") << tr("Cena");
    grid->setColCount(int(titles.size()));
    // One row more than the table, for the titles: 4 results need 5 grid rows, and result i goes
    // to row i + 1.
    grid->setRowCount(int(table.rows.size()) + 1);
    grid->setFixedRows(1);
    grid->setRowCells(0, titles);
    for (int i = 0; i < table.rows.size(); ++i) {
        const ResultRow& r = table.rows[i];
        QStringList cells = {r.name, r.mark, r.value};
        if (table.twoValues)
            cells << r.value2;
        cells << r.unit << r.min << r.max << r.price;
        grid->setRowCells(i + 1, cells);
    }
    grid->setColWidth(0, 230);
    grid->setColWidth(1, 24);
    const int rows = grid->rowCount();
    // Tall enough for every row, since the constructor turned the vertical scroll bar off and a
    // lower grid would hide the last results.
    grid->setMinimumHeight(grid->horizontalHeader()->height() + rows * grid->verticalHeader()->defaultSectionSize() + 4);
}

void TfJoplabo::showResults(const ResultSheet& results) {
    const bool biochemistry = results.sheet == InhouseSheet::Biochemistry;
    const QList<TFDataGrid*> grids =
        biochemistry ? QList<TFDataGrid*>{ui.GridB1, ui.GridB2, ui.GridB3, ui.GridB4}
                     : QList<TFDataGrid*>{ui.GridH1, ui.GridH2, ui.GridH3, ui.GridH4, ui.GridH5, ui.GridH6};
    // Grids and tables are paired by position, so the order of the list above has to match that of
    // results.tables. Surplus ones on either side are left alone.
    for (int i = 0; i < grids.size() && i < results.tables.size(); ++i)
        fillGrid(grids[i], results.tables[i]);
    (biochemistry ? ui.CenaB : ui.CenaH)->setText(ResultTotalText(results.total));
    if (!biochemistry) {
        ui.Morfologie->setPlainText(results.morphology);
        ui.Morfologie->setEnabled(results.morphologyOrdered);
    }
}

// Stops at the first thing that is wrong, so one message appears at a time and the focus goes to
// the field it concerns. SaveBtnClick depends on its success when it dereferences the chosen
// users.
bool TfJoplabo::validHead() {
    if (!ChosenLabId(ui.ComboBox2)) {
        session_.ui.message(Severity::Error, tr("Vyberte laboratoř."));
        if (isNew())
            ui.ComboBox2->setFocus();
        return false;
    }
    // RequestId goes along with the number so that a stored request can be told apart from others
    // using it.
    if (!RequestNumberFree(session_, ui.cislo->text().toInt(), RequestId)) {
        session_.ui.message(Severity::Error, RequestNumberUsedText());
        ui.cislo->setFocus();
        return false;
    }
    if (ui.objem->value() == 0) {
        session_.ui.message(Severity::Error, tr("Zadejte objem vzorku!"));
        ui.objem->setFocus();
        return false;
    }
    if (!chosenUser(ui.ComboBox1)) {
        session_.ui.message(Severity::Error, tr("Vyberte žadatele."));
        ui.ComboBox1->setFocus();
        return false;
    }
    if (!chosenUser(ui.ComboBox6)) {
        session_.ui.message(Severity::Error, tr("Vyberte, kdo vzorek odebral."));
        ui.ComboBox6->setFocus();
        return false;
    }
    return CheckRequestDate(session_, ui.Datum1) && CheckRequestTime(session_, ui.cas);
}

void TfJoplabo::SaveBtnClick() {
    // Checks released_ itself although the button is disabled for a released sheet.
    if (released_ || !validHead())
        return;
    InhouseRequest r;
    r.requestId = RequestId;
    r.sheetId = sheetId_;
    r.sheet = currentSheet();
    r.number = ui.cislo->text().toInt();
    r.labId = ChosenLabId(ui.ComboBox2).value_or(0);
    r.requester = *chosenUser(ui.ComboBox1);
    r.sampler = *chosenUser(ui.ComboBox6);
    r.place = ui.ComboBox3->currentIndex();
    r.purpose = ui.ComboBox4->currentIndex();
    r.sample = ui.ComboBox5->currentIndex();
    r.volume = ui.objem->value();
    const QTime time = TimeFromText(ui.cas->text());
    // Rebuilding the time from hour and minute drops the smaller parts: 14:05:37 would be stored
    // as 14:05:00.
    r.sampledAt = QDateTime(DateFromText(ui.Datum1->text()), QTime(time.hour(), time.minute()));
    r.note = ui.pozn->text();
    r.masks = tickedMasks();
    const RequestSaveResult saved = SaveInhouseRequest(session_, r);
    // When the save is refused the form stays open with everything typed. SavedId is set before
    // accept(), so it is there once the dialog has closed.
    if (!RequestSaved(session_, saved, ui.cislo))
        return;
    SavedId = saved.id;
    accept();
}

// Writes the note alone, without validHead and without looking at released_, so the note of a
// released sheet can still be changed. A count of 0 means no row was there to change.
void TfJoplabo::UlozPoznBtnClick() {
    if (isNew())
        return;
    const auto changed = SaveSheetNote(session_, SheetOfKind(requestKind_), sheetId_, ui.pozn->text());
    if (!changed)
        return;
    if (*changed == 0) {
        session_.ui.message(Severity::Error, RecordGoneText());
        return;
    }
    session_.ui.message(Severity::Information, tr("Poznámka byla změněna v databázi."));
}

// Takes the texts as they stand on the form, including edits not yet saved.
SheetHeadTexts TfJoplabo::headTexts() const {
    SheetHeadTexts head;
    head.number = ui.cislo->text();
    head.place = ui.ComboBox3->currentText();
    head.sampledAt = ui.Datum1->text() + u' ' + ui.cas->text();
    head.sampler = ui.ComboBox6->currentText();
    head.purpose = ui.ComboBox4->currentText();
    head.sample = ui.ComboBox5->currentText();
    head.volume = ui.objem->text();
    head.released = ui.uvolneno->text();
    head.requester = ui.ComboBox1->currentText();
    head.note = ui.pozn->text();
    return head;
}

void TfJoplabo::PrintBtnClick() {
    const InhouseSheet sheet = currentSheet();
    // Loaded results are used only if they belong to the sheet being printed. A new request has
    // none, so it prints an empty sheet made from the boxes ticked at this moment.
    ResultSheet results = results_ && results_->sheet == sheet ? *results_ : EmptyResultSheet(sheet, tickedMasks());
    // What is typed in the morphology field is printed, never saved.
    if (sheet == InhouseSheet::Haematology)
        results.morphology = ui.Morfologie->toPlainText();
    InhouseSheetPrint print(FormSheetPrint(session_, headTexts(), results));
    PreviewReport(session_, print);
}

void TfJoplabo::LabyBtnClick() {
    // Read again so that labs_ keeps matching the list in the box after the laboratories were
    // edited.
    if (MaintainLabChoice(session_, this, ui.ComboBox2, true))
        labs_ = ReadLabChoices(session_, true);
}

// Copies the state of the group box to each member, so unticking it clears them all, including
// those ticked one by one.
void TfJoplabo::H0Click() {
    for (const QString& name : GroupBoxMembers(QStringLiteral("H0")))
        if (auto* box = findChild<QCheckBox*>(name))
            box->setChecked(ui.H0->isChecked());
}

// Does the same for the members of the second group box.
void TfJoplabo::H00Click() {
    for (const QString& name : GroupBoxMembers(QStringLiteral("H00")))
        if (auto* box = findChild<QCheckBox*>(name))
            box->setChecked(ui.H00->isChecked());
}

void TfJoplabo::HelpBtnClick() {
    ShowHelp(session_, kJoplaboHelp);
}

}  // namespace karmo
