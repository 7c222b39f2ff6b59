/*
 * Shows three linked lists, the owners, the selected owner's patients and the selected patient's
 * cases, and turns clicks, keys and popup items into selection changes or commands. The index_
 * member holds the rows and current positions: user selections in the grids go into it, and its
 * change signals bring the grids back in line. While the panel moves a grid itself, syncing_ is
 * set so that the move is not reported back as a user's choice. Column lists tie fields to grid
 * columns by position, and the first patient column also names the field the patients are sorted
 * by. Those lists must be shown in a grid before its cells are filled, and the popup actions must
 * exist before retranslate() or showSelection() runs.
 */
#include "clients/card_index_panel.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextEdit>

#include "casecard/api.h"
#include "clients/card_merge_dialog.h"
#include "clients/owner_merge_dialog.h"
#include "clients/owner_patient_commands.h"
#include "clients/rfid_reader.h"
#include "clients/ui_card_index_panel.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/grid/data_grid.h"
#include "core/settings/grid_layout_settings.h"
#include "core/settings/ini_file.h"

namespace karmo {

namespace {

// The fields shown as dates.
bool isCardDateField(const QString& field) {
    // The comparison ignores case because the column designs and the fields differ in spelling:
    // the owner column EVIDOVAN has to match Evidovan here.
    return field.compare(QLatin1String("Dt_nar"), Qt::CaseInsensitive) == 0 ||
           field.compare(QLatin1String("Otevreno"), Qt::CaseInsensitive) == 0 ||
           field.compare(QLatin1String("Evidovan"), Qt::CaseInsensitive) == 0;
}

// The text of a cell: `index` is the field's position in the row (-1: no such field).
QString cardCellText(const Row& row, int index, bool date) {
    const QVariant value = index >= 0 ? row.value(index) : QVariant();
    // A field position of -1 yields a default QVariant, which counts as null, so an absent field
    // and an empty value both end as blank text.
    if (value.isNull())
        return {};
    // The time part is dropped: 2024-03-05 14:30 is shown as 05.03.2024. A value that cannot be
    // read as a date gives an invalid QDate, whose text is empty.
    if (date)
        return value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    return value.toString();
}

// Positions matter here: NEUHRADY stands at index 13, counted from 0, and showColumns() hides it
// by that number. A column inserted before it must be matched by a change there.
QList<GridColumnLayout> ownerColumnDesign() {
    return {{"Prijmeni", CardIndexPanel::tr("Příjmeni/Firma"), 120},
            {"Jmeno", CardIndexPanel::tr("Jméno"), 80},
            {"Titul", "Titul", 40},
            {"Ulice", "Ulice", 100},
            {"CP", CardIndexPanel::tr("ČP"), 40},
            {"PSC", CardIndexPanel::tr("PSČ"), 50},
            {"Obec", "Obec", 100},
            {"Typ", CardIndexPanel::tr("Pozn."), 80},
            {"KATEG", CardIndexPanel::tr("Kat."), 35},
            {"Tel1", CardIndexPanel::tr("Telefon"), 90},
            {"Tel2", CardIndexPanel::tr("Mobil"), 90},
            {"EVIDOVAN", CardIndexPanel::tr("Evidován"), 75},
            {"ID", CardIndexPanel::tr("Karta č."), 55},
            {"NEUHRADY", CardIndexPanel::tr("Neuhrazeno"), 80}};
}

// The first entry doubles as the sort field, since its fieldName is what setPatientOrder()
// receives. With no stored layout the patients are therefore ordered by RFID.
QList<GridColumnLayout> patientColumnDesign() {
    return {{"RFID", CardIndexPanel::tr("RFID / registrační č."), 120},
            {"Druh", CardIndexPanel::tr("Druh "), 60},
            {"Rasa", CardIndexPanel::tr("Plemeno / Farma"), 100},
            {"Jmeno", CardIndexPanel::tr("Jméno / Stáj"), 90},
            {"ID", CardIndexPanel::tr("Ident."), 50},
            {"Dt_nar", CardIndexPanel::tr("Datum nar."), 75},
            {"Pohlavi", CardIndexPanel::tr("Pohlaví"), 55},
            {"LYSS", CardIndexPanel::tr("Lyssetka"), 60},
            {"Tetovani", CardIndexPanel::tr("Tetovací číslo"), 80},
            {"Barva", CardIndexPanel::tr("Barva "), 60},
            {"ZIVCISLO", CardIndexPanel::tr("Životní číslo"), 90}};
}

// Unlike the patient list, the first entry here does not decide the row order; that is switched
// through RadeniClick(). Moving case columns only changes how the rows are displayed.
QList<GridColumnLayout> caseColumnDesign() {
    return {{"Otevreno", CardIndexPanel::tr("Otevřeno"), 75, Qt::AlignRight},
            {"Uzavreno", CardIndexPanel::tr("Uzavřeno"), 75, Qt::AlignRight},
            {"Nazev", CardIndexPanel::tr("Diagnóza"), 160},
            {"Typ", ".", 20, Qt::AlignCenter},
            {"REFERENT", CardIndexPanel::tr("Referent"), 90},
            {"IDENT", CardIndexPanel::tr("Identifikátor"), 85},
            {"ID", "ID", 50, Qt::AlignRight}};
}

// A widget that takes typed text itself; the card index's search leaves its keys alone.
bool takesTypedText(QWidget* widget) {
    // A read-only field answers false, so letters typed while it has the focus still go to the
    // owner search.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return !edit->isReadOnly();
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        return !edit->isReadOnly();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        return !edit->isReadOnly();
    if (auto* edit = qobject_cast<QAbstractSpinBox*>(widget))  // numbers and dates
        return !edit->isReadOnly();
    return false;
}

}  // namespace

// The order of the steps counts. Column designs come before the grids that show them, both popup
// builders come before retranslate(), which dereferences their actions, and the application-wide
// key filter is installed last, when everything it can reach exists.
CardIndexPanel::CardIndexPanel(const CommandContext& context, QWidget* parent)
    : MainPanel(parent),
      context_(context),
      ui_(std::make_unique<Ui::CardIndexPanel>()),
      index_(context.session, this) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("CardIndexPanel"));
    // The owner and patient lists keep their heights; the cases below take what the window leaves.
    ui_->cardIndexSplitter->setStretchFactor(2, 1);
    ownerColumns_ = ownerColumnDesign();
    patientColumns_ = patientColumnDesign();
    caseColumns_ = caseColumnDesign();
    for (TFDataGrid* grid : {ui_->DBGrid1, ui_->DBGrid2, ui_->DBGrid3})
        setUpGrid(grid);
    ui_->DBGrid2->horizontalHeader()->setSectionsClickable(true);
    ui_->DBGrid3->horizontalHeader()->setSectionsClickable(true);
    // Only the patient and case grids get a title handler; a click on an owner title is not
    // connected to anything here.
    connect(ui_->DBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &CardIndexPanel::DBGrid2TitleClick);
    connect(ui_->DBGrid3->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &CardIndexPanel::DBGrid3TitleClick);
    // The clicked signal comes from the user's click and not from setChecked(), so restoreLayout()
    // can set the box without starting a reorder.
    connect(ui_->ChkDESC, &QCheckBox::clicked, this, &CardIndexPanel::ChkDESCClick);

    // The owner grid reads on past the owners it holds when its selection reaches an end.
    ui_->DBGrid1->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        const int row = index_.ownerRow();
        const int last = static_cast<int>(index_.owners().size()) - 1;
        // A negative row means that no owner is selected, so the key is left to the grid.
        if (row < 0)
            return;
        // A page is the number of rows that fit, less one. With a viewport of 300 and rows of 20
        // that is 15 - 1 = 14. The inner qMax avoids a division by zero and the outer one keeps a
        // very low grid moving by at least one row.
        const int page =
            qMax(1, ui_->DBGrid1->viewport()->height() / qMax(1, ui_->DBGrid1->rowHeight(0)) - 1);
        int delta = 0;
        // Up and Down are taken over only on the first and last loaded row. Anywhere else the grid
        // moves by itself and reports the new row through currentRowChanged. Page keys always go
        // to the index, because a page may reach beyond the loaded owners.
        if (key == Qt::Key_Up && row == 0)
            delta = -1;
        else if (key == Qt::Key_Down && row == last)
            delta = 1;
        else if (key == Qt::Key_PageUp)
            delta = -page;
        else if (key == Qt::Key_PageDown)
            delta = page;
        if (delta != 0) {
            index_.moveOwner(delta);
            key = 0;
        }
    };
    connect(ui_->DBGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        auto* bar = ui_->DBGrid1->verticalScrollBar();
        // Reaching the bottom of the scroll bar asks for more owners. The test for a maximum above
        // 0 excludes a list that fits without scrolling, where value and maximum are both 0, and
        // syncing_ excludes scrolling caused by showOwners().
        if (!syncing_ && value == bar->maximum() && !index_.atLastOwner() && bar->maximum() > 0)
            index_.moveOwner(0);  // reads on when the selection is near the window's end
    });

    // Model rows count data rows from 0, while the grid's own cell numbers give row 0 to the
    // titles. The owner at index 4 is thus model row 4 here, but grid row 5 in showOwners(). The
    // same holds for the two grids below.
    connect(ui_->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!syncing_ && current.isValid())
                    index_.setOwnerRow(current.row());
            });
    connect(ui_->DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!syncing_ && current.isValid())
                    index_.setPatientRow(current.row());
            });
    connect(ui_->DBGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!syncing_ && current.isValid())
                    index_.setCaseRow(current.row());
            });
    connect(ui_->DBGrid1, &QAbstractItemView::doubleClicked, this, &CardIndexPanel::mOpravaClick);
    connect(ui_->DBGrid2, &QAbstractItemView::doubleClicked, this, [this] {
        // The setting is read at each double click, so a change of AdmissionMode takes effect
        // without reconnecting.
        runCommand(context_.session.Settings.AdmissionMode ? QStringLiteral("KartaPripBtn")
                                                           : QStringLiteral("pKarta"));
    });
    connect(ui_->DBGrid3, &QAbstractItemView::doubleClicked, this, [this] { runCommand("KartaPripBtn"); });
    connect(ui_->mNovy, &QPushButton::clicked, this, &CardIndexPanel::mNovyClick);
    connect(ui_->mOprava, &QPushButton::clicked, this, &CardIndexPanel::mOpravaClick);
    connect(ui_->mStitek, &QPushButton::clicked, this, &CardIndexPanel::mStitekClick);
    connect(ui_->mVizitka, &QPushButton::clicked, this, &CardIndexPanel::mVizitkaClick);
    connect(ui_->pNovy, &QPushButton::clicked, this, [this] {
        NewPatientFromCardIndex(context_, index_);
        ui_->DBGrid2->setFocus();
    });
    // The animal's card and documentation are the main window's commands: it runs them on a click
    // and enables the buttons by the user's rights once their commands are there.
    for (QPushButton* button : {ui_->pKarta, ui_->eDokument, ui_->ExpDoc})
        button->setEnabled(false);
    buildOwnerAndPatientPopups();

    casePopup_ = new QMenu(this);
    casePopup_->setObjectName(QStringLiteral("PopupMenu1"));
    // Actions start without text because retranslate() supplies it. The command is a plain
    // function pointer, so a lambda passed in must not capture; it receives the panel's own
    // context_ by reference when the action is triggered.
    const auto caseAction = [this](const char* name, void (*command)(CommandContext&)) {
        QAction* action = casePopup_->addAction(QString());
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, command] { command(context_); });
        return action;
    };
    changeOpening_ = caseAction("ChDatumPripadu", &ChDatumPripaduClick);
    vakcinace_ = caseAction("VakcinaceP", &VakcinaceSignClick);
    hospitalizace_ = caseAction("HospitalizaceP", &HospitalizaceClick);
    hotel_ = caseAction("miHotel", &miHotelClick);
    // The marks show the case's type; the commands toggle it and refresh the card index, which
    // sets the marks again.
    for (QAction* mark : {vakcinace_, hospitalizace_})
        mark->setCheckable(true);
    casePopup_->addSeparator();
    deleteCase_ = caseAction("SmazatPripad", [](CommandContext& c) { SmazatPripadClick(c); });
    // A merge removes one of the patient's cases: the case list is read again.
    mergeCases_ = caseAction("SloucitPripady", [](CommandContext& c) {
        if (RunCaseMerge(c))
            c.main.refreshCardIndex();
    });
    casePopup_->addSeparator();
    radeni_ = casePopup_->addAction(QString());
    radeni_->setObjectName(QStringLiteral("Radeni"));
    connect(radeni_, &QAction::triggered, this, &CardIndexPanel::RadeniClick);
    // The enabled states are worked out anew each time the menu opens, as they depend on the
    // session and on the number of cases currently listed. The ordering item is left out and stays
    // enabled.
    connect(casePopup_, &QMenu::aboutToShow, this, [this] {
        const CasePopupItems items =
            PopupMenu1Popup(context_.session, static_cast<int>(index_.cases().size()));
        changeOpening_->setEnabled(items.changeOpening);
        vakcinace_->setEnabled(items.vaccination);
        hospitalizace_->setEnabled(items.hospital);
        deleteCase_->setEnabled(items.deleteCase);
        mergeCases_->setEnabled(items.mergeCases);
        hotel_->setEnabled(items.hotel);
    });
    ui_->DBGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui_->DBGrid3, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The requested position is in viewport coordinates, hence the mapping through the
        // viewport and not the grid. Disabling the menu as a whole suppresses it altogether.
        if (casePopup_->isEnabled())
            casePopup_->popup(ui_->DBGrid3->viewport()->mapToGlobal(at));
    });

    // These connections follow the building of the popups because showSelection() sets the check
    // marks of two case actions.
    connect(&index_, &CardIndex::ownersChanged, this, &CardIndexPanel::showOwners);
    connect(&index_, &CardIndex::patientsChanged, this, &CardIndexPanel::showPatients);
    connect(&index_, &CardIndex::casesChanged, this, &CardIndexPanel::showCases);
    connect(&index_, &CardIndex::selectionChanged, this, &CardIndexPanel::showSelection);
    // The search text flows one way, from the index to the field. FormKeyPress() changes it in the
    // index, and the field merely displays the result.
    connect(&index_, &CardIndex::searchTextChanged, ui_->LocateT, &QLineEdit::setText);

    // The designed columns are shown first so that the owner grid is complete; restoreLayout()
    // then shows the patient and case columns again with whatever the ini file holds.
    showColumns(ui_->DBGrid1, ownerColumns_);
    showColumns(ui_->DBGrid2, patientColumns_);
    showColumns(ui_->DBGrid3, caseColumns_);
    IniFile ini(context_.session.paths.iniFile());
    restoreLayout(ini);
    reader_ = new RfidReader(context_.session, ReadRfidPortSettings(ini), this);
    retranslate();
    // The main window's key preview: typed letters search the owners wherever they are typed.
    qApp->installEventFilter(this);
}

// Defined here, not in the header, because the unique_ptr can delete the form only where
// Ui::CardIndexPanel is a complete type.
CardIndexPanel::~CardIndexPanel() = default;

void CardIndexPanel::setUpGrid(TFDataGrid* grid) {
    grid->setFixedCols(0);
    grid->setFixedRows(1);
    grid->setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing | goRowSelect);
    // With default drawing off, drawRow() has to paint the background as well as the text of each
    // data cell.
    grid->setDefaultDrawing(false);
    // Two rows are the minimum: the titles and one data row, which stays blank while the list is
    // empty. fillCardRows() keeps to the same minimum.
    grid->setRowCount(2);
    grid->OnDrawCell = [this, grid](QPainter& painter, int col, int row, const QRect& rect, bool selected) {
        drawRow(grid, painter, col, row, rect, selected);
    };
}

// Applies a column list to a grid: count, titles, widths, alignment and visibility. It leaves the
// data cells alone, so a caller that has changed the order of the fields must fill the rows again.
void CardIndexPanel::showColumns(TFDataGrid* grid, const QList<GridColumnLayout>& columns) {
    // The patient and case grids end with a hidden spare column.
    const bool spare = grid != ui_->DBGrid1;
    // Eleven patient columns, for example, give twelve grid columns, with the hidden spare one at
    // index 11.
    const int count = static_cast<int>(columns.size()) + (spare ? 1 : 0);
    grid->setColCount(count);
    for (int c = 0; c < columns.size(); ++c) {
        grid->setCell(c, 0, columns.at(c).title);
        grid->setColWidth(c, columns.at(c).width);
        if (TColumn* column = grid->columns().items(c)) {
            column->setAlignment(columns.at(c).alignment);
            column->title().setAlignment(
                grid == ui_->DBGrid3 && columns.at(c).fieldName == QLatin1String("Typ") ? Qt::AlignHCenter
                                                                                        : Qt::AlignLeft);
        }
        // Hiding belongs to a grid position and not to a field. Since a list can change its length
        // or order, each listed column is made visible before the exceptions below are hidden
        // again.
        grid->setColumnHidden(c, false);
    }
    if (spare) {
        grid->setCell(count - 1, 0, QString());
        grid->setColumnHidden(count - 1, true);
    }
    if (grid == ui_->DBGrid1)
        grid->setColumnHidden(13, !showDebts_);
}

namespace {

// Fills the data rows from the records, matching each column to a field by name. The grid must
// already have its columns from showColumns(), as the cell count per row comes from the grid.
void fillCardRows(TFDataGrid* grid, const QList<GridColumnLayout>& columns, const Rows& rows) {
    const int count = static_cast<int>(rows.size());
    // One row is added for the titles: 25 records need 26 grid rows. The count is set before
    // signals are blocked so that the view still learns of added or removed rows.
    grid->setRowCount(qMax(2, count + 1));
    const int colCount = grid->colCount();
    // Each column's field is looked up once, not in every row.
    QList<int> fieldIndex;
    QList<bool> dateField;
    for (const GridColumnLayout& c : columns) {
        // Positions are taken from the first record and used for the rest, which requires the
        // records of one list to share the same field order. An empty list uses -1, so no record
        // is touched.
        fieldIndex << (count > 0 ? rows.first().indexOf(c.fieldName) : -1);
        dateField << isCardDateField(c.fieldName);
    }
    QStringList cells;
    {
        // The cells change all at once: one repaint instead of a change signal per cell.
        const QSignalBlocker quiet(&grid->dataModel());
        // The loop runs at least once, so an empty list overwrites the remaining data row with
        // blanks instead of leaving the previous record on screen. The spare column, which has no
        // field, is blanked in the same way.
        for (int r = 0; r < qMax(1, count); ++r) {
            cells.clear();
            for (int c = 0; c < colCount; ++c)
                cells << (r < count && c < columns.size()
                              ? cardCellText(rows.at(r), fieldIndex[c], dateField[c])
                              : QString());
            grid->setRowCells(r + 1, cells);
        }
    }
    // The blocked model has told the view nothing about the new cells, so the repaint must be
    // requested here.
    grid->viewport()->update();
}

}  // namespace

void CardIndexPanel::showOwners() {
    // Resizing the grid and moving its current cell emit selection and scroll signals. Without
    // this flag they would write a passing row back into index_ or start reading more owners.
    syncing_ = true;
    fillCardRows(ui_->DBGrid1, ownerColumns_, index_.owners());
    if (index_.ownerRow() >= 0) {
        ui_->DBGrid1->setCurrentCell(ui_->DBGrid1->col(), index_.ownerRow() + 1);
        ui_->DBGrid1->scrollTo(ui_->DBGrid1->currentIndex());
    } else {
        // Clearing the selection model also drops the current index, so no row looks selected when
        // the index has no current owner.
        ui_->DBGrid1->selectionModel()->clear();
    }
    syncing_ = false;
    ui_->DBGrid1->viewport()->update();
}

void CardIndexPanel::showPatients() {
    syncing_ = true;
    fillCardRows(ui_->DBGrid2, patientColumns_, index_.patients());
    // The current column is kept and only the row follows the index, shifted by one for the
    // titles. A row of -1 clears the selection.
    if (index_.patientRow() >= 0)
        ui_->DBGrid2->setCurrentCell(ui_->DBGrid2->col(), index_.patientRow() + 1);
    else
        ui_->DBGrid2->selectionModel()->clear();
    syncing_ = false;
}

void CardIndexPanel::showCases() {
    syncing_ = true;
    // The cells are refilled from the current caseColumns_, which is why DBGrid3TitleClick() can
    // call this method after moving a column, with no new read of the cases.
    fillCardRows(ui_->DBGrid3, caseColumns_, index_.cases());
    if (index_.caseRow() >= 0)
        ui_->DBGrid3->setCurrentCell(ui_->DBGrid3->col(), index_.caseRow() + 1);
    else
        ui_->DBGrid3->selectionModel()->clear();
    syncing_ = false;
}

void CardIndexPanel::showSelection() {
    // The current rows may have moved without the grids (a locate): the grids follow.
    syncing_ = true;
    // Each grid is paired with the row the index considers current, so one loop can treat the
    // three alike.
    const struct {
        TFDataGrid* grid;
        int row;
    } grids[] = {{ui_->DBGrid1, index_.ownerRow()},
                 {ui_->DBGrid2, index_.patientRow()},
                 {ui_->DBGrid3, index_.caseRow()}};
    for (const auto& g : grids) {
        // A grid already on the right row is skipped, as is a list without a current row; the
        // latter is cleared by the show method of that list. Data row 0 corresponds to grid row 1.
        if (g.row >= 0 && g.grid->row() != g.row + 1)
            g.grid->setCurrentCell(g.grid->col(), g.row + 1);
    }
    syncing_ = false;
    // An Id of 0 stands for no current case, so its Kind is ignored and both marks are cleared.
    const QString kind = context_.session.CurrentCase.Id != 0 ? context_.session.CurrentCase.Kind : QString();
    // Setting a mark with setChecked() does not emit triggered, so the vaccination and
    // hospitalization commands do not run when the selection merely moves.
    vakcinace_->setChecked(kind == QLatin1String("V"));
    hospitalizace_->setChecked(kind == QLatin1String("H"));
    Q_EMIT selectionTextChanged(statusText());
}

QString CardIndexPanel::statusText() const {
    return CardIndexStatusText(context_.session);
}

// Paints one data cell in the look that the owner, patient or case rules give its record. The row
// must be at least 1, because row 0 holds the titles and the checks below test only the upper
// bound.
void CardIndexPanel::drawRow(TFDataGrid* grid, QPainter& painter, int col, int row, const QRect& rect,
                             bool selected) {
    const int dataRow = row - 1;
    const QString text = grid->cell(col, row);
    const bool focused = grid->hasFocus();
    // The look functions are told of a highlight only when the grid has the focus, since only then
    // is the strong Highlight colour behind the text. A selected row without focus gets Midlight
    // and the ordinary text colours.
    const bool highlighted = selected && focused;
    CardIndexRowLook look;
    // Black plain text is the fallback for a row without a record, such as the blank row of an
    // empty list.
    look.text = Qt::black;
    if (grid == ui_->DBGrid1 && dataRow < index_.owners().size())
        look = OwnerRowLook(index_.owners().at(dataRow), highlighted);
    else if (grid == ui_->DBGrid2 && dataRow < index_.patients().size())
        look = PatientRowLook(index_.patients().at(dataRow), highlighted);
    else if (grid == ui_->DBGrid3 && dataRow < index_.cases().size())
        look = CaseRowLook(index_.cases().at(dataRow), highlighted);
    const QPalette& palette = grid->palette();
    if (selected)
        painter.fillRect(rect,
                         focused ? palette.color(QPalette::Highlight) : palette.color(QPalette::Midlight));
    else
        painter.fillRect(rect, palette.color(QPalette::Base));
    QFont font = grid->font();
    font.setBold(look.bold);
    font.setUnderline(look.underline);
    font.setStrikeOut(look.strikeOut);
    painter.setFont(font);
    painter.setPen(look.text);
    const TColumn* column = grid->columns().items(col);
    const Qt::Alignment alignment = column ? column->alignment() : Qt::AlignLeft;
    // Clipping keeps a text wider than its column from running into the next cell.
    painter.setClipRect(rect);
    painter.drawText(
        rect.adjusted(2, 2, -3, 0),
        static_cast<int>((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop) | Qt::TextSingleLine, text);
}

// ---- Hooks of the main window ----------------------------------------------------------------------

void CardIndexPanel::applyDisplayOptions() {
    // Brings the columns in line with the practice settings. It changes titles, widths and
    // visibility only, and passes the resulting sort field on to the index.
    const PracticeSettings& s = context_.session.Settings;
    // The admission layout rewrites the designed columns once.
    if (s.AdmissionMode && !admissionLayout_) {
        // The flag must be set on the first pass: a column is removed by position below, so a
        // repeated pass would take away another one. It is not reset, so the admission columns
        // remain for the life of the panel.
        admissionLayout_ = true;
        for (GridColumnLayout& c : patientColumns_) {
            if (c.fieldName.compare(QLatin1String("RFID"), Qt::CaseInsensitive) == 0)
                c = {QStringLiteral("RFID_I"), tr("Č.pacienta"), c.width, c.alignment};
            else if (c.fieldName.compare(QLatin1String("LYSS"), Qt::CaseInsensitive) == 0)
                c = {QStringLiteral("UMISTENI"), tr("Umístění"), c.width, c.alignment};
        }
        if (patientColumns_.size() > 9)
            patientColumns_.removeAt(9);
    }
    // This needs no flag of its own, as setting the same title again changes nothing.
    if (s.EarNumberMode) {
        for (GridColumnLayout& c : patientColumns_) {
            if (c.fieldName.compare(QLatin1String("ZIVCISLO"), Qt::CaseInsensitive) == 0)
                c.title = tr("Ušní číslo");
        }
    }
    // showDebts_ has to be set before the owner columns are shown, because showColumns() reads it
    // to hide or show the debt column.
    showDebts_ = s.ShowOwnerDebts;
    showColumns(ui_->DBGrid1, ownerColumns_);
    showColumns(ui_->DBGrid2, patientColumns_);
    // The first column may now carry another field, for instance RFID_I in place of RFID, so the
    // sort field is handed over again.
    index_.setPatientOrder(patientColumns_.value(0).fieldName, ui_->ChkDESC->isChecked());
}

bool CardIndexPanel::open() {
    // The order is set before the owners are opened, so that the patients read along with them
    // already use it.
    index_.setPatientOrder(patientColumns_.value(0).fieldName, ui_->ChkDESC->isChecked());
    const bool opened = index_.openOwners();
    retranslate();
    ui_->DBGrid1->setFocus();
    // The case card is opened from here all day: its next opening finds it built.
    if (opened)
        PrepareCaseCardWhenIdle(context_);
    return opened;
}

void CardIndexPanel::refresh() {
    // Nothing is redrawn here; the grids follow through the change signals of the index.
    index_.reload();
}

// Takes column order and widths from the ini file and passes the resulting sort field and
// direction to the index. The lists are worked on as copies and assigned back once restored.
void CardIndexPanel::restoreLayout(IniFile& ini) {
    QList<GridColumnLayout> patients = patientColumns_;
    RestoreGridLayout(ini, QStringLiteral("PacSortCol"), patients, PatientFields(), false);
    patientColumns_ = patients;
    QList<GridColumnLayout> cases = caseColumns_;
    RestoreGridLayout(ini, QStringLiteral("CaseSortCol"), cases, CaseFields(), true);
    caseColumns_ = cases;
    // A missing file or a missing entry leaves the box unchecked, which means ascending order.
    // Only the value 1 checks it, matching what storeLayout() writes.
    ui_->ChkDESC->setChecked(
        ini.exists() && ini.readInteger(QStringLiteral("Global"), QStringLiteral("PacSortDesc"), 0) == 1);
    showColumns(ui_->DBGrid2, patientColumns_);
    showColumns(ui_->DBGrid3, caseColumns_);
    index_.setPatientOrder(patientColumns_.value(0).fieldName, ui_->ChkDESC->isChecked());
}

void CardIndexPanel::storeLayout(IniFile& ini) {
    // The same option bit permits moving columns by a title click. Without it nothing is written,
    // neither widths nor the sort direction, and stored values stay as they are.
    if (!context_.session.Settings.configBit(8))
        return;
    // Widths dragged by the user exist only in the grid, so they are copied into the lists before
    // these are formatted.
    for (int c = 0; c < patientColumns_.size(); ++c)
        patientColumns_[c].width = ui_->DBGrid2->colWidth(c);
    for (int c = 0; c < caseColumns_.size(); ++c)
        caseColumns_[c].width = ui_->DBGrid3->colWidth(c);
    // The titles passed are the two pairs that applyDisplayOptions() exchanges for the admission
    // layout. A title changed there or in patientColumnDesign() must be changed here too.
    const QString patients =
        PatientLayoutForStorage(FormatGridLayout(patientColumns_), tr("Č.pacienta"),
                                tr("RFID / registrační č."), tr("Umístění"), tr("Lyssetka"));
    ini.writeString(QStringLiteral("Global"), QStringLiteral("PacSortCol"), patients);
    ini.writeInteger(QStringLiteral("Global"), QStringLiteral("PacSortDesc"),
                     ui_->ChkDESC->isChecked() ? 1 : 0);
    ini.writeString(QStringLiteral("Global"), QStringLiteral("CaseSortCol"), FormatGridLayout(caseColumns_));
}

QList<int> CardIndexPanel::partSizes() const {
    return ui_->cardIndexSplitter->sizes();
}

void CardIndexPanel::setPartSizes(const QList<int>& sizes) {
    ui_->cardIndexSplitter->setSizes(sizes);
}

// ---- Sorting -----------------------------------------------------------------------------------------

void CardIndexPanel::DBGrid2TitleClick(int column) {
    // Column reordering is a practice option (bit 8); without it a title click does nothing.
    if (!context_.session.Settings.configBit(8) || column >= patientColumns_.size())
        return;
    // The widths are saved first because showColumns() sets them from the list; otherwise a column
    // the user had resized would jump back to its earlier width.
    for (int c = 0; c < patientColumns_.size(); ++c)
        patientColumns_[c].width = ui_->DBGrid2->colWidth(c);
    // In the designed order, a click on column 3 brings Jmeno to the front and so makes it the
    // sort field on the next lines. The earlier check against the list size keeps the spare column
    // out.
    MoveColumnToFront(patientColumns_, column);
    showColumns(ui_->DBGrid2, patientColumns_);
    index_.reorderPatients(patientColumns_.value(0).fieldName, ui_->ChkDESC->isChecked());
    // The cells are refilled explicitly because the fields have changed columns, even where the
    // order of the patients turns out the same.
    showPatients();
}

void CardIndexPanel::DBGrid3TitleClick(int column) {
    if (!context_.session.Settings.configBit(8) || column >= caseColumns_.size())
        return;
    // As with the patients, dragged widths must be taken over before the columns are shown again.
    for (int c = 0; c < caseColumns_.size(); ++c)
        caseColumns_[c].width = ui_->DBGrid3->colWidth(c);
    MoveColumnToFront(caseColumns_, column);
    showColumns(ui_->DBGrid3, caseColumns_);
    showCases();
}

void CardIndexPanel::ChkDESCClick() {
    // Without owners there are no patients to reorder. The state of the box is not lost, since
    // open() reads it again before loading.
    if (index_.owners().isEmpty())
        return;
    index_.reorderPatients(patientColumns_.value(0).fieldName, ui_->ChkDESC->isChecked());
}

void CardIndexPanel::RadeniClick() {
    index_.switchCaseOrder();
    // The text of the ordering item names the order a click would switch to, so it has to change
    // along with the order.
    retranslate();
}

// ---- Keys ------------------------------------------------------------------------------------------

QMenu* CardIndexPanel::extensionMenu(ExtensionPlace place) {
    // The menus remain owned by the panel. The top bar has no menu here, so a caller must be ready
    // for a null result.
    switch (place) {
        case ExtensionPlace::OwnerPopup:
            return ownerPopup_;
        case ExtensionPlace::PatientPopup:
            return patientPopup_;
        case ExtensionPlace::CasePopup:
            return casePopup_;
        case ExtensionPlace::TopBar:
            break;
    }
    return nullptr;
}

bool CardIndexPanel::moveTo(int ownerId, int patientId, int caseId) {
    // Each step re-reads the lists below it; a patient or case that is not there leaves the first.
    if (!index_.locateOwner(ownerId))
        return false;
    // The case is looked up only after its patient has been found, because the case list belongs
    // to the current patient. An id of 0 or less skips its step, and the result is still true once
    // the owner is found.
    if (patientId > 0 && index_.locatePatient(patientId) && caseId > 0)
        index_.locateCase(caseId);
    return true;
}

// Handles a key for the whole panel and returns true when it has been used up, which makes
// eventFilter() stop its delivery. Letters extend the search text; Enter depends on which grid has
// the focus.
bool CardIndexPanel::FormKeyPress(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter opens the card of the focused grid; elsewhere it only goes to the owners.
        if (ui_->DBGrid1->hasFocus()) {
            mOpravaClick();
            return true;
        }
        if (ui_->DBGrid2->hasFocus()) {
            runCommand(QStringLiteral("pKarta"));
            return true;
        }
        if (ui_->DBGrid3->hasFocus()) {
            runCommand(QStringLiteral("KartaPripBtn"));
            return true;
        }
    } else {
        bool used = false;
        // SearchTextAfterKey() decides whether the key belongs to the search. If it does not, the
        // key goes on to its widget and the search text stays untouched.
        const QString text = SearchTextAfterKey(index_.searchText(), key, event->text(), &used);
        if (!used)
            return false;
        index_.setSearchText(text);
    }
    // Reached by a search key and by Enter outside the grids; in the second case the unchanged
    // text is simply looked up again.
    index_.locateSurname(index_.searchText());
    ui_->DBGrid1->setFocus();
    // Enter is passed on even though the focus has moved to the owners, so the widget that was to
    // receive it, such as a button, still gets it.
    return key != Qt::Key_Return && key != Qt::Key_Enter;
}

// Being installed on the application, this sees the events of its other objects too, so everything
// except key presses while the panel is visible is turned away first.
bool CardIndexPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !isVisible())
        return MainPanel::eventFilter(watched, event);
    // The window system object that receives a key before the widgets do is not a QWidget, so this
    // cast leaves it out. Comparing windows keeps keys typed in dialogs and open menus away from
    // the search.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window() || takesTypedText(widget))
        return false;
    // A key goes to the focused widget and then, unused, to its parents: it is looked at once.
    QWidget* focus = QApplication::focusWidget();
    // With no focused widget the key is delivered to the window itself, which then counts as the
    // one place to look at it.
    if (widget != (focus ? focus : window()))
        return false;
    return FormKeyPress(static_cast<QKeyEvent*>(event));
}

void CardIndexPanel::focusPatientGrid() {
    ui_->DBGrid2->setFocus();
}

void CardIndexPanel::focusCaseGrid() {
    ui_->DBGrid3->setFocus();
}

void CardIndexPanel::runCommand(const QString& name) {
    context_.main.runCommand(name);
}

void CardIndexPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The texts of the form are set first, so retranslate() has the last word on any widget
        // that both of them touch.
        ui_->retranslateUi(this);
        retranslate();
    }
    MainPanel::changeEvent(event);
}

// Sets the texts that the form does not supply or that depend on state. It runs at the end of
// construction, on a language change and after the case order has changed, and it needs the
// actions of the three popups to exist.
void CardIndexPanel::retranslate() {
    // The case buttons run the main window's commands and carry its texts.
    static const struct {
        // The tables keep the source texts, merely marked for extraction. Translation happens at
        // each call, so static storage does not freeze the first language.
        const char* name;
        const char* text;
    } caseButtons[] = {{"NovyPripBtn", QT_TRANSLATE_NOOP("karmo::Tfmain", "Nový případ")},
                       {"NavstevaBtn", QT_TRANSLATE_NOOP("karmo::Tfmain", "Nová návštěva")},
                       {"KartaPripBtn", QT_TRANSLATE_NOOP("karmo::Tfmain", "Karta případu")},
                       {"NovaStZakBtn", QT_TRANSLATE_NOOP("karmo::Tfmain", "Nová st.zak.")}};
    for (const auto& b : caseButtons) {
        // A button that is not found below the panel is skipped.
        if (auto* button = findChild<QPushButton*>(QLatin1String(b.name)))
            button->setText(QCoreApplication::translate("karmo::Tfmain", b.text));
    }
    // With the cases ordered by closing date the item offers ordering by type, and the other way
    // round.
    radeni_->setText(index_.caseOrder() == CaseOrder::ByClosing ? tr("Řadit dle typu případu")
                                                                : tr("Řadit dle data uzavření případu"));
    changeOpening_->setText(tr("Změnit datum otevření případu"));
    vakcinace_->setText(tr("Vakcinace"));
    hospitalizace_->setText(tr("Hospitalizace"));
    hotel_->setText(tr("Hotel"));
    deleteCase_->setText(tr("Smazat případ"));
    mergeOwners_->setText(tr("Sloučit majitele"));
    mergePatients_->setText(tr("Sloučit pacienty"));
    mergeCases_->setText(tr("Sloučit případy"));
    deleteOwner_->setText(tr("Smazat kartu"));
    deletePatient_->setText(tr("Smazat kartu"));
    // This caption depends on the selected patient as well as the language, so it is asked for
    // here and again whenever the patient menu opens.
    sold_->setText(PatientPopupState(context_.session, index_).soldCaption);
    static const struct {
        const char* name;
        const char* text;
    } unavailableItems[] = {{"PrehledFakturace", QT_TR_NOOP("Přehled fakturace")},
                            {"PrvniVyzva", QT_TR_NOOP("První výzva")},
                            {"DruhaVyzva", QT_TR_NOOP("Druhá výzva")},
                            {"KalkulaceVyuctovanych", QT_TR_NOOP("Kalkulace vyúčtovaných položek")},
                            {"KalkulaceVsech", QT_TR_NOOP("Kalkulace všech položek")}};
    for (QAction* action : unavailable_) {
        for (const auto& item : unavailableItems) {
            // Matching goes by object name, so these names must agree with those used in
            // buildOwnerAndPatientPopups(). An action without a match would keep its empty text.
            if (action->objectName() == QLatin1String(item.name))
                action->setText(tr(item.text));
        }
    }
    Q_EMIT selectionTextChanged(statusText());  // the status bar's panel follows the language at once
}

// ---- Owner and animal commands ------------------------------------------------------------------

void CardIndexPanel::buildOwnerAndPatientPopups() {
    // Adds an item and connects it to a panel method. A null command gives an item that is
    // disabled for good and kept in unavailable_, through which retranslate() finds it to set its
    // text.
    const auto item = [this](QMenu* menu, const char* name, void (CardIndexPanel::*command)()) {
        QAction* action = menu->addAction(QString());
        action->setObjectName(QLatin1String(name));
        if (command)
            connect(action, &QAction::triggered, this, command);
        else {
            action->setEnabled(false);
            unavailable_.append(action);
        }
        return action;
    };
    ownerPopup_ = new QMenu(this);
    ownerPopup_->setObjectName(QStringLiteral("PopupMenu4"));
    deleteOwner_ = item(ownerPopup_, "SmazatKartuM", &CardIndexPanel::SmazatKartuMClick);
    mergeOwners_ = item(ownerPopup_, "SloucitMajitele", &CardIndexPanel::SloucitMajiteleClick);
    ownerPopup_->addSeparator();
    for (const char* name : {"PrehledFakturace", "PrvniVyzva", "DruhaVyzva"})
        item(ownerPopup_, name, nullptr);
    // Only items with a command are updated on opening; the disabled ones are not touched again.
    connect(ownerPopup_, &QMenu::aboutToShow, this, [this] {
        const OwnerPopupItems items = OwnerPopupState(context_.session, index_);
        deleteOwner_->setEnabled(items.deleteOwner);
        mergeOwners_->setEnabled(items.mergeOwners);
    });

    patientPopup_ = new QMenu(this);
    patientPopup_->setObjectName(QStringLiteral("PopupMenu3"));
    deletePatient_ = item(patientPopup_, "SmazatKartuP", &CardIndexPanel::SmazatKartuPClick);
    sold_ = item(patientPopup_, "ProdaneZvire", &CardIndexPanel::ProdaneZvireClick);
    mergePatients_ = item(patientPopup_, "SloucitPacienty", &CardIndexPanel::SloucitPacientyClick);
    for (const char* name : {"KalkulaceVyuctovanych", "KalkulaceVsech"})
        item(patientPopup_, name, nullptr);
    connect(patientPopup_, &QMenu::aboutToShow, this, [this] {
        const PatientPopupItems items = PatientPopupState(context_.session, index_);
        deletePatient_->setEnabled(items.deletePatient);
        sold_->setEnabled(items.sold);
        // The caption is renewed on opening because another patient may have been selected since
        // the last retranslate().
        sold_->setText(items.soldCaption);
        mergePatients_->setEnabled(items.mergePatients);
    });

    // The menu pointers are copied into the pairs, so both menus have to be created before this
    // loop. Capturing the structured bindings in the lambda requires C++20.
    for (auto [grid, popup] :
         {std::pair{ui_->DBGrid1, ownerPopup_}, std::pair{ui_->DBGrid2, patientPopup_}}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this, [grid, popup](const QPoint& at) {
            if (popup->isEnabled())  // the user's rights (the main window)
                popup->popup(grid->viewport()->mapToGlobal(at));
        });
    }
}

void CardIndexPanel::mNovyClick() {
    // The focus is set before the call because a button click may have taken it, and again
    // afterwards, so the keyboard is back on the owners whatever the call did with it.
    // mOpravaClick() does the same.
    ui_->DBGrid1->setFocus();
    NewOwnerFromCardIndex(context_.session, context_.parent, index_);
    ui_->DBGrid1->setFocus();
}

void CardIndexPanel::mOpravaClick() {
    ui_->DBGrid1->setFocus();
    OpenOwnerFromCardIndex(context_.session, context_.parent, index_);
    ui_->DBGrid1->setFocus();
}

void CardIndexPanel::mStitekClick() {
    PrintOwnerAddressLabel(context_.session, index_);
    ui_->DBGrid1->setFocus();
}

void CardIndexPanel::mVizitkaClick() {
    WriteSelectedOwnerBusinessCard(context_.session, index_);
}

// A merge removes a card: the lists are read again around the kept one.
void CardIndexPanel::SloucitMajiteleClick() {
    // A false result leaves the lists and the selection as they are.
    if (RunOwnerMerge(context_))
        context_.main.refreshCardIndex();
}

void CardIndexPanel::SloucitPacientyClick() {
    if (RunPatientMerge(context_))
        context_.main.refreshCardIndex();
}

void CardIndexPanel::SmazatKartuMClick() {
    // The deletion works on index_ directly, so no refresh through the main window follows, unlike
    // after a merge.
    DeleteSelectedOwner(context_.session, index_);
    ui_->DBGrid1->setFocus();
}

void CardIndexPanel::SmazatKartuPClick() {
    DeleteSelectedPatient(context_.session, index_);
    ui_->DBGrid2->setFocus();
}

void CardIndexPanel::ProdaneZvireClick() {
    ToggleSelectedPatientSold(context_.session, index_);
    ui_->DBGrid2->setFocus();
}

// Registers a factory for the card index place of the main window. The panel is created with
// c.parent as its Qt parent, which then owns and deletes it.
KARMO_REGISTER_PANEL(MainPanel::Place::CardIndex,
                     [](CommandContext& c) { return new CardIndexPanel(c, c.parent); });

}  // namespace karmo
