/*
 * Shows the X-ray book as a list window in which the first column and the chosen year decide how
 * the records are read. The base window gets its columns, query parts and new and edit actions
 * from a definition built here, and the year box gets the functions that rebuild the query parts.
 * Commands that delete records, fill diagnoses or open the case card end in relocate, which reads
 * the list again, puts the selection back and refreshes the row's buttons through rowChanged. The
 * finding is fetched separately from the rows, while its panel is open. Print and export ask for a
 * period of their own instead of using the list's year.
 */
#include "clinical/xray_register_list.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

#include "casecard/api.h"
#include "clinical/windows.h"
#include "clinical/xray_book.h"
#include "clinical/xray_record_dialog.h"
#include "clinical/xray_register.h"
#include "clinical/xray_register_report.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/report/preview_form.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

constexpr int kXrayRegisterHelp = 14;

// Takes the sort order and the search value from the same field, so that a typed text is compared
// with the column the list is sorted by. An empty text function means the column has no special
// formatting of its own.
ListColumn xrRegisterColumn(Database& db, const QString& field, const QString& title, int width,
                            std::function<QString(const QSqlRecord&)> text = {}) {
    ListColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    c.text = std::move(text);
    c.sortOrder = XrayRegisterOrder(field);
    c.sortExpression = c.sortOrder.first();
    // The database is captured by reference and has to outlive the column; the field is copied,
    // because the caller's list of names is gone by the time a search runs.
    c.searchValue = [&db, field](const QString& typed) { return XrayRegisterSearchValue(db, field, typed); };
    return c;
}

// Describes the list as it first opens, with the ID in front. Paging, condition and order are
// asked for with that same field; mixing fields here would join one way and filter another.
ListDefinition xrRegisterDefinition(Database& db, int year) {
    const QStringList f = XrayRegisterFields();
    ListDefinition d;
    d.objectName = QStringLiteral("fSkiagrafie");
    d.caption = TfSkiagrafie::tr("Kniha RTG");
    d.paging = XrayRegisterPaging(f[0]);
    d.where = XrayRegisterCondition(f[0], year);
    d.values = XrayRegisterValues(year);
    d.initialOrder = XrayRegisterOrder(f[0]);
    d.sort = ListSort::ColumnToFront;
    // The indexes follow XrayRegisterFields: f[3] and f[4] are the owner and the patient, whose
    // texts are built from several columns of the row, and f[2] is the date.
    d.columns = {
        xrRegisterColumn(db, f[0], TfSkiagrafie::tr("Číslo"), 70),
        xrRegisterColumn(db, f[1], TfSkiagrafie::tr("vyšetření"), 70),
        xrRegisterColumn(
            db, f[2], TfSkiagrafie::tr("Datum"), 80,
            [](const QSqlRecord& r) {
                // A record without a date gives an invalid date here, which is shown as an empty
                // text.
                return r.value(QStringLiteral("DATUM")).toDate().toString(QStringLiteral("dd.MM.yyyy"));
            }),
        xrRegisterColumn(db, f[3], TfSkiagrafie::tr("Majitel"), 170,
                         [](const QSqlRecord& r) { return XrayRegisterOwner(r); }),
        xrRegisterColumn(db, f[4], TfSkiagrafie::tr("Pacient"), 200,
                         [](const QSqlRecord& r) { return XrayRegisterPatient(r); }),
        xrRegisterColumn(db, f[5], TfSkiagrafie::tr("Dg"), 150),
        xrRegisterColumn(db, f[6], TfSkiagrafie::tr("Krajina"), 120),
        xrRegisterColumn(db, f[7], TfSkiagrafie::tr("DruhRTG"), 100),
        xrRegisterColumn(db, f[8], TfSkiagrafie::tr("Rentgenoval"), 120),
    };
    // The cast holds because this definition is used by the constructor of TfSkiagrafie alone. The
    // returned id tells the list which record was saved; an empty result means that nothing was
    // saved.
    d.onNew = [](ListWindow& w) { return static_cast<TfSkiagrafie&>(w).newRecord(); };
    d.onEdit = [](ListWindow& w, const QSqlRecord& r) { return static_cast<TfSkiagrafie&>(w).editRecord(r); };
    return d;
}

}  // namespace

TfSkiagrafie::TfSkiagrafie(CommandContext& context, QWidget* parent)
    : PeriodListWindow(
          context.session,
          ListDeclaration([&db = context.session.db, year = context.session.clock.today().year()] {
              // The first year has to be one the year box offers: a clock in 2024 opens the list
              // on 2024, a clock in 1999 opens it on 0, the whole book.
              return xrRegisterDefinition(db, year >= 2000 ? year : 0);
          }),
          parent),
      context_(context) {
    // Lets eventFilter see the Delete key before the grid handles it.
    grid()->installEventFilter(this);

    // N, O and X are the record dialog's; X asks its own question and offers the numbering.
    newButton()->setVisible(true);
    editButton()->setVisible(true);
    deleteButton()->setVisible(true);
    // setTexts finds the buttons by these object names, so a name changed here has to be changed
    // there too.
    newButton()->setObjectName(QStringLiteral("Nbtn"));
    editButton()->setObjectName(QStringLiteral("Obtn"));
    deleteButton()->setObjectName(QStringLiteral("Zbtn"));
    // Removes the connections from this button to the window that the base class made. Without
    // this, one click would run the base's deletion as well as ZbtnClick. The order matters, since
    // a disconnect after the next line would remove the new connection too.
    disconnect(deleteButton(), &QPushButton::clicked, this, nullptr);
    connect(deleteButton(), &QPushButton::clicked, this, &TfSkiagrafie::ZbtnClick);

    // Before 2000 only "vše" is offered, and nothing is preselected.
    addYearBox(
        XrayRegisterYears(context_.session.clock.today()), -1,
        {.paging = XrayRegisterPaging, .condition = XrayRegisterCondition, .values = XrayRegisterValues});
    QHBoxLayout* buttons = buttonLayout();
    // The counter places the extra buttons directly behind the delete button, in the order in
    // which they are created.
    int at = buttons->indexOf(deleteButton()) + 1;
    NalezBtn = AddListButton(buttons, at++, QStringLiteral("NalezBtn"), {}, {});
    auto* print = AddListButton(buttons, at++, QStringLiteral("TiskBtn"), {}, {});
    auto* exportButton = AddListButton(buttons, at++, QStringLiteral("ExportBtn"), {}, {});
    DgBtn = AddListButton(buttons, at++, QStringLiteral("DgBtn"), {}, {});
    auto* fill = AddListButton(buttons, at++, QStringLiteral("DgAddBtn"), {}, {});
    auto* compare = AddListButton(buttons, at++, QStringLiteral("DgCompBtn"), {}, {});
    auto* help = AddListButton(buttons, at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), {});
    connect(NalezBtn, &QPushButton::clicked, this, &TfSkiagrafie::NalezBtnClick);
    connect(print, &QPushButton::clicked, this, &TfSkiagrafie::TiskBtnClick);
    connect(exportButton, &QPushButton::clicked, this, &TfSkiagrafie::ExportBtnClick);
    connect(DgBtn, &QPushButton::clicked, this, &TfSkiagrafie::DgBtnClick);
    connect(fill, &QPushButton::clicked, this, &TfSkiagrafie::DgAddBtnClick);
    connect(compare, &QPushButton::clicked, this, &TfSkiagrafie::DgCompBtnClick);
    connect(help, &QPushButton::clicked, this, &TfSkiagrafie::HelpBtnClick);
    closeButton()->setObjectName(QStringLiteral("StornoBtn"));
    // The button opens the diagnosis window, so it is enabled only if such a window is registered.
    // Whether it is shown is decided separately, by the first column.
    DgBtn->setEnabled(context_.windows.has(clinical::DiagnosisPick));

    // The finding panel under the grid.
    PanelNalez = new QWidget;
    PanelNalez->setObjectName(QStringLiteral("PanelNalez"));
    auto* panelLayout = new QHBoxLayout(PanelNalez);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    panelLayout->addWidget(Memo1);
    auto* closeFinding = new QPushButton(QStringLiteral("x"));
    closeFinding->setObjectName(QStringLiteral("ZavritNalezBtn"));
    // In a dialog an auto-default button can be pressed by Enter; this one should close the
    // finding only when it is used on purpose.
    closeFinding->setAutoDefault(false);
    panelLayout->addWidget(closeFinding, 0, Qt::AlignTop);
    connect(closeFinding, &QPushButton::clicked, PanelNalez, &QWidget::hide);
    if (auto* box = qobject_cast<QBoxLayout*>(grid()->parentWidget()->layout())) {
        // With the grid at position 2 the panel goes to 3, right under it. If the grid is not
        // directly in this layout, indexOf gives -1 and the panel goes to the end. The insertion
        // also gives the panel its parent.
        const int gridAt = box->indexOf(grid());
        box->insertWidget(gridAt >= 0 ? gridAt + 1 : box->count(), PanelNalez);
    }
    // Hidden explicitly, so that showing the window does not bring the panel up with it and
    // isHidden can serve as the mark of a closed panel.
    PanelNalez->hide();

    ShowFinding = new QAction(grid());
    ShowFinding->setObjectName(QStringLiteral("ZobrazitNalez"));
    ShowCaseCard = new QAction(grid());
    ShowCaseCard->setObjectName(QStringLiteral("ZobrazitKartu"));
    grid()->addAction(ShowFinding);
    grid()->addAction(ShowCaseCard);
    grid()->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The menu action opens the panel and leaves an open one open, whereas NalezBtn switches
    // between the two states.
    connect(ShowFinding, &QAction::triggered, this, [this] { showFindingPanel(true); });
    connect(ShowCaseCard, &QAction::triggered, this, &TfSkiagrafie::ZobrazitKartuClick);
    // Has to come after the buttons and both actions exist, because it looks the buttons up by
    // name and uses the action pointers directly.
    setTexts();
    resize(1100, 600);
}

void TfSkiagrafie::setTexts() {
    const struct {
        const char* name;
        QString text, tip;
    } own[] = {
        {"Nbtn", QStringLiteral("N"), tr("nový RTG záznam")},
        {"Obtn", QStringLiteral("O"), tr("oprava RTG záznamu")},
        {"Zbtn", QStringLiteral("X"), tr("zrušení RTG záznamu")},
        {"NalezBtn", tr("Nález"), tr("zobrazí / skryje text nálezu")},
        {"TiskBtn", tr("Tisk"), tr("vytiskne seznam zobrazených rtg snímků")},
        {"ExportBtn", tr("Export"), tr("export seznamu do XLS souboru")},
        {"DgBtn", tr("Seznam diagnóz"), tr("otevře seznam diagnóz")},
        {"DgAddBtn", tr("Doplnit diagnózy"), tr("doplní diagnózy z případů")},
        {"DgCompBtn", tr("Srovnat diagnózy"), tr("porovná a nahradí diagnózy z případů")},
        {"StornoBtn", tr("Zavřít"), tr("zavře okno")},
        {"HelpBtn", QStringLiteral("?"), tr("nápověda")},
        {"ZavritNalezBtn", QStringLiteral("x"), tr("zavře nález")},
    };
    for (const auto& o : own) {
        // A name with no button behind it is passed over, so one table serves the buttons
        // inherited from the list and those added here.
        if (auto* button = findChild<QPushButton*>(QLatin1String(o.name))) {
            button->setText(o.text);
            button->setToolTip(o.tip);
        }
    }
    ShowFinding->setText(tr("zobrazit nález"));
    ShowCaseCard->setText(tr("zobrazit kartu případu"));
}

void TfSkiagrafie::retranslate() {
    // The base sets its texts first; the window's own follow, so that they win on the buttons both
    // of them name.
    PeriodListWindow::retranslate();
    setTexts();
}

// Gives what the panel holds, which is current while the panel is open. With the panel closed it
// may still be the text of a row visited earlier, because rowChanged then leaves it alone.
QString TfSkiagrafie::finding() const {
    return Memo1->toPlainText();
}

void TfSkiagrafie::FormShow() {
    // Closed before the list opens, so that a row change during the opening does not read a
    // finding.
    PanelNalez->hide();
    PeriodListWindow::FormShow();
    DgBtn->setVisible(false);
}

void TfSkiagrafie::ColumnTitleClick(int position) {
    PeriodListWindow::ColumnTitleClick(position);
    // "Seznam diagnóz" searches while the diagnosis is first.
    DgBtn->setVisible(columnFields().value(0).compare(QStringLiteral("DG"), Qt::CaseInsensitive) == 0);
}

// Brings the buttons, the menu and the open panel in line with the current row. It has to cope
// with an empty list, where there is no record: the case card action is then disabled and the
// finding cleared.
void TfSkiagrafie::rowChanged() {
    const auto record = currentRecord();
    NalezBtn->setEnabled(count() > 0);
    ShowCaseCard->setEnabled(record && record->value(QStringLiteral("PRIPAD")).toInt() > 0);
    // The finding is read only while its panel is open: moving through the book reads no memo.
    if (PanelNalez->isHidden())
        return;
    Memo1->setPlainText(
        record ? XrayRegisterFinding(session().db, record->value(QStringLiteral("ID")).toLongLong())
               : QString());
}

void TfSkiagrafie::showFindingPanel(bool shown) {
    // The panel is shown before the refresh, because rowChanged returns early for a hidden panel
    // and the text of the current row would not be loaded.
    PanelNalez->setVisible(shown);
    rowChanged();
}

std::optional<QVariant> TfSkiagrafie::newRecord() {
    if (session().ReadOnlyUser)
        return std::nullopt;
    // A record of the book alone: the user chooses its owner and patient, and it has no case.
    TfSkiagraf record(context_, this);
    // Owner and patient keep their initial 0 here, as the user picks them in the dialog. The
    // number the dialog saves is handed back as the id of the new row.
    record.IsNew = true;
    record.WithoutCase = true;
    if (const auto saved = record.run())
        return QVariant(*saved);
    return std::nullopt;
}

std::optional<QVariant> TfSkiagrafie::editRecord(const QSqlRecord& row) {
    // The right is checked when the command runs: the account may have changed since the opening.
    if (session().ReadOnlyUser)
        return std::nullopt;
    TfSkiagraf record(context_, this);
    record.IsNew = false;
    record.WithoutCase = false;
    // The record is identified by its number, while owner and patient come from the listed row.
    // Cancelling the dialog gives an empty result, as a refusal does.
    record.DialogId = row.value(QStringLiteral("ID")).toLongLong();
    record.OwnerId = row.value(QStringLiteral("MAJITEL")).toInt();
    record.PatientId = row.value(QStringLiteral("PACIENT")).toInt();
    if (const auto saved = record.run())
        return QVariant(*saved);
    return std::nullopt;
}

// Reads the list again and then looks for the record. An invalid id asks for no move; a valid id
// that is not found, such as a record outside the shown year, selects the last row. If the list
// cannot be opened, nothing more is done.
void TfSkiagrafie::relocate(const QVariant& id) {
    if (!openList())
        return;
    if (id.isValid() && !locateId(id) && count() > 0)
        setCurrentRow(count() - 1);
    rowChanged();
}

// Only a Delete pressed in the grid becomes the delete command, and returning true keeps the grid
// from handling it as well. Other keys and other objects go on to the base window.
bool TfSkiagrafie::eventFilter(QObject* object, QEvent* event) {
    if (object == grid() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        ZbtnClick();
        return true;
    }
    return PeriodListWindow::eventFilter(object, event);
}

void TfSkiagrafie::ZbtnClick() {
    const auto record = currentRecord();
    // The right is checked when the command runs: the account may have changed since the opening.
    if (session().ReadOnlyUser || !record)
        return;
    if (session().ui.ask(tr("Chcete opravdu smazat záznam z knihy RTG?"), {Answer::Yes, Answer::No}) !=
        Answer::Yes)
        return;
    const int row = currentRow();
    // The list goes on at the record that followed, or at the new last one.
    const QVariant next = row + 1 < count() ? rows()[row + 1].value(QStringLiteral("ID")) : QVariant();
    // If the deletion does not succeed, the list stays as it is and the numbering question is not
    // asked.
    if (!DeleteXrayEntry(session(), record->value(QStringLiteral("ID")).toLongLong()))
        return;
    // An invalid id would make relocate skip the move. The variant -1 is valid, so when no record
    // has that number the search fails and the last row is selected.
    relocate(next.isValid() ? next : QVariant(-1));
    // The offer makes sense only where the numbering setting can be opened.
    if (context_.main.mayRunCommand(QStringLiteral("CisloRTG")) &&
        session().ui.ask(tr("Přejete si nyní opravit nastavení číslování rtg snímků?"),
                         {Answer::Yes, Answer::No}) == Answer::Yes)
        context_.main.runCommand(QStringLiteral("CisloRTG"));
    grid()->setFocus();
}

void TfSkiagrafie::NalezBtnClick() {
    showFindingPanel(PanelNalez->isHidden());
}

void TfSkiagrafie::DgBtnClick() {
    const QString typed = locateText();
    // The text already typed for the search is offered as the current diagnosis. Closing without a
    // choice, or choosing the same name, leaves the list where it is. The button is visible while
    // the diagnosis is the first column, so the chosen name is searched for in that column.
    const auto picked = context_.windows.open(clinical::DiagnosisPick, context_, {.current = typed});
    if (picked && picked->name != typed)
        locate(picked->name);
    grid()->setFocus();
}

// The number of the current record is kept because new diagnoses can change its place when the
// list is sorted by them. The count of changed records is not used: the list is read again whether
// the work succeeded or not. With no current record the id is invalid and relocate does not look
// for a row.
void TfSkiagrafie::fillDiagnoses(bool differing) {
    const auto record = currentRecord();
    const QVariant id = record ? record->value(QStringLiteral("ID")) : QVariant();
    session().ui.setBusy(true);
    FillXrayDiagnoses(session(), differing ? XrayDiagnosisFill::Differing : XrayDiagnosisFill::Missing);
    session().ui.setBusy(false);
    relocate(id);
    grid()->setFocus();
}

void TfSkiagrafie::DgAddBtnClick() {
    fillDiagnoses(false);
}

void TfSkiagrafie::DgCompBtnClick() {
    fillDiagnoses(true);
}

// The report covers the period entered in the dialog, whatever year and order the list shows.
// Leaving the dialog without confirming ends the command before a report is made.
void TfSkiagrafie::TiskBtnClick() {
    grid()->setFocus();
    TfObdobi& period = context_.host.dialogs(session()).fObdobi();
    if (!period.run())
        return;
    // The dialog hands over texts, which have to be in the form dd.MM.yyyy to give valid dates.
    const QDate from = QDate::fromString(period.edit1(), QStringLiteral("dd.MM.yyyy"));
    const QDate to = QDate::fromString(period.edit2(), QStringLiteral("dd.MM.yyyy"));
    TfrepKnihaRTG report(session(), from, to);
    PreviewReport(session(), report);
}

void TfSkiagrafie::ExportBtnClick() {
    grid()->setFocus();
    TfObdobi& period = context_.host.dialogs(session()).fObdobi();
    if (!period.run())
        return;
    ExportXrayBook(session(), QDate::fromString(period.edit1(), QStringLiteral("dd.MM.yyyy")),
                   QDate::fromString(period.edit2(), QStringLiteral("dd.MM.yyyy")));
}

void TfSkiagrafie::HelpBtnClick() {
    ShowHelp(session(), kXrayRegisterHelp);
}

// The case is checked again here, although rowChanged disables the action for records without one.
// The right to treat is checked next, with a message, before the card index is moved; if that move
// fails, the card is not opened.
void TfSkiagrafie::ZobrazitKartuClick() {
    const auto record = currentRecord();
    if (!record || record->value(QStringLiteral("PRIPAD")).toInt() <= 0)
        return;
    Session& s = session();
    if (!HasRight(s, RightTreat)) {
        s.ui.message(Severity::Warning, tr("Nemáte oprávnění ordinovat."));
        return;
    }
    if (!context_.main.moveCardIndexTo(record->value(QStringLiteral("MAJITEL")).toInt(),
                                       record->value(QStringLiteral("PACIENT")).toInt(),
                                       record->value(QStringLiteral("PRIPAD")).toInt()))
        return;
    // Cleared before the card opens, so that a visit left over from earlier work is not carried
    // into this case.
    s.CurrentVisitId = 0;
    KartaPripBtnClick(context_);
    // The list is read again after the card returns, as the record may have been changed there,
    // and the same record is selected if it is still listed.
    relocate(record->value(QStringLiteral("ID")));
}

}  // namespace karmo
