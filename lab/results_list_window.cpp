/*
 * Shows the results of a year in a paged grid with a text panel below it, and offers showing,
 * correcting, deleting, previewing and importing. rlDefinition describes the list with the
 * functions of lab/results_list.h, and the base window pages through it. rowChanged keeps the memo
 * on the current row, but only while the panel is open, so whatever opens the panel must call it
 * afterwards. Commands that change a result take currentId, check the right themselves and, after
 * a correction or deletion, reload through reopenOn. A memo text reaches the table only through
 * ObtnClick.
 */
#include "lab/results_list_window.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/report/preview_form.h"
#include "core/users/rights_check.h"
#include "lab/dasta_form.h"
#include "lab/result_dialog.h"
#include "lab/result_report.h"
#include "lab/results.h"
#include "lab/results_list.h"

namespace karmo {

namespace {

constexpr int kResultsListHelp = 18;

// The sort terms come from ResultListOrder by field name, so a column cannot be sorted in a way
// the paging has no index for. An empty text function leaves the column to its plain field value.
ListColumn rlColumn(const QString& field, const QString& title, int width,
                    std::function<QString(const QSqlRecord&)> text = {}) {
    ListColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    c.text = std::move(text);
    c.sortOrder = ResultListOrder(field);
    c.sortExpression = c.sortOrder.first();
    return c;
}

// Correcting and deleting results is for every account but the read-only one.
bool mayChangeResults(const Session& session) {
    return HasRight(session, 0) && !session.ReadOnlyUser;
}

bool rlInFile(const QSqlRecord& r) {
    return r.value(QStringLiteral("TYP")).toString() == QLatin1String("E");
}

ListDefinition rlDefinition(int year) {
    const QStringList f = ResultListFields();
    ListDefinition d;
    d.objectName = QStringLiteral("fVysledky");
    d.caption = TfVysledky::tr("Seznam výsledků");
    // Paging, condition and initial order all take f[0], the date. They have to name the same
    // field, as the condition for one order does not fit the paging of another.
    d.paging = ResultListPaging(f[0]);
    d.where = ResultListCondition(f[0]);
    d.values = ResultListValues(year);
    d.initialOrder = ResultListOrder(f[0]);
    d.sort = ListSort::ColumnToFront;
    d.columns = {
        rlColumn(f[0], TfVysledky::tr("Datum"), 110,
                 [](const QSqlRecord& r) {
                     return r.value(QStringLiteral("DATUM"))
                         .toDateTime()
                         .toString(QStringLiteral("dd.MM.yyyy hh:mm"));
                 }),
        rlColumn(f[1], TfVysledky::tr("Název"), 200),
        rlColumn(f[2], TfVysledky::tr("Majitel"), 200,
                 [](const QSqlRecord& r) { return ResultListOwner(r); }),
        rlColumn(f[3], TfVysledky::tr("Pacient"), 200,
                 [](const QSqlRecord& r) { return ResultListPatient(r); }),
        rlColumn(f[4], TfVysledky::tr("TYP"), 40),
    };
    // A result kept in a file is green (yellow while selected in the focused grid).
    d.rowLook = [](const QSqlRecord& r, bool highlighted, ListRowLook& look) {
        if (rlInFile(r))
            look.text = highlighted ? QColor(Qt::yellow) : QColor(Qt::darkGreen);
    };
    // The searches find their row in the database.
    d.findRow = [](ListWindow& w, const QString& text) {
        // Not found and a failed search both become -1 here. The cast holds because this
        // definition is used only by the constructor of TfVysledky.
        return static_cast<TfVysledky&>(w).locateRow(text).value_or(-1);
    };
    // A double click and Enter show the result.
    d.onEdit = [](ListWindow& w, const QSqlRecord&) -> std::optional<QVariant> {
        static_cast<TfVysledky&>(w).ZobrazNalez();
        return std::nullopt;
    };
    return d;
}

}  // namespace

TfVysledky::TfVysledky(CommandContext& context, QWidget* parent)
    : PeriodListWindow(context.session, ListDeclaration([year = context.session.clock.today().year()] {
                           // A clock in 2024 opens the list on 2024. One in 1999 gives 0, the
                           // whole period, matching the single "vše" that ResultListYears then
                           // offers.
                           return rlDefinition(year >= 2000 ? year : 0);
                       }),
                       parent),
      context_(context) {
    // The list's own edit button is not offered: "OBtn" is the text panel's.
    editButton()->setVisible(false);
    // setTexts looks buttons up by object name, so this one must not share "OBtn" with the panel's
    // button.
    editButton()->setObjectName(QStringLiteral("EditBtn"));

    // Before 2000 only "vše" is offered.
    addYearBox(ResultListYears(context_.session.clock.today()), 0,
               {.paging = ResultListPaging,
                .condition = [](const QString& field, int) { return ResultListCondition(field); },
                .values = ResultListValues});
    setPeriodCount([this](int year) { return CountResultsOfPeriod(session(), year); });
    QHBoxLayout* buttons = buttonLayout();
    // Counting from behind the delete button keeps the order result, preview, help. The captions
    // stay empty until setTexts runs at the end.
    int at = buttons->indexOf(deleteButton()) + 1;
    NalezBtn = AddListButton(buttons, at++, QStringLiteral("NalezBtn"), {}, {});
    auto* preview = AddListButton(buttons, at++, QStringLiteral("NahledBtn"), {}, {});
    auto* help = AddListButton(buttons, at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), {});
    closeButton()->setObjectName(QStringLiteral("StornoBtn"));
    connect(NalezBtn, &QPushButton::clicked, this, &TfVysledky::NalezBtnClick);
    connect(preview, &QPushButton::clicked, this, &TfVysledky::NahledBtnClick);
    connect(help, &QPushButton::clicked, this, &TfVysledky::HelpBtnClick);

    // The text panel under the grid, behind a splitter.
    PanelNalez = new QWidget;
    PanelNalez->setObjectName(QStringLiteral("PanelNalez"));
    auto* panelLayout = new QHBoxLayout(PanelNalez);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    panelLayout->addWidget(Memo1);
    auto* panelButtons = new QVBoxLayout;
    OBtn = new QPushButton;
    OBtn->setObjectName(QStringLiteral("OBtn"));
    // An auto-default button in a dialog can be pressed by Enter, which in this list is meant to
    // show the result.
    OBtn->setAutoDefault(false);
    auto* import = new QPushButton;
    import->setObjectName(QStringLiteral("BitBtn1"));
    import->setAutoDefault(false);
    auto* closePanel = new QPushButton(QStringLiteral("x"));
    closePanel->setObjectName(QStringLiteral("SpeedButton1"));
    closePanel->setAutoDefault(false);
    panelButtons->addWidget(closePanel, 0, Qt::AlignRight);
    panelButtons->addWidget(OBtn);
    panelButtons->addWidget(import);
    panelButtons->addStretch();
    panelLayout->addLayout(panelButtons);
    connect(OBtn, &QPushButton::clicked, this, &TfVysledky::ObtnClick);
    connect(import, &QPushButton::clicked, this, &TfVysledky::BitBtn1Click);
    connect(closePanel, &QPushButton::clicked, this, &TfVysledky::SpeedButton1Click);
    if (auto* box = qobject_cast<QBoxLayout*>(grid()->parentWidget()->layout())) {
        // The grid's place is taken before the splitter adopts it: addWidget gives the grid a new
        // parent and so removes it from this layout. The splitter then stands where the grid was,
        // with the grid above and the panel below.
        const int gridAt = box->indexOf(grid());
        auto* splitter = new QSplitter(Qt::Vertical);
        splitter->setObjectName(QStringLiteral("Splitter1"));
        box->insertWidget(gridAt >= 0 ? gridAt : box->count(), splitter, 1);
        splitter->addWidget(grid());
        splitter->addWidget(PanelNalez);
    }
    // An explicit hide makes isHidden true even before the window is shown. The other methods test
    // isHidden for that reason; isVisible would also depend on the window itself.
    PanelNalez->hide();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Item1 = PopupMenu1->addAction(QString());
    Item1->setObjectName(QStringLiteral("Item1"));
    item2 = PopupMenu1->addAction(QString());
    item2->setObjectName(QStringLiteral("item2"));
    Item3 = PopupMenu1->addAction(QString());
    Item3->setObjectName(QStringLiteral("Item3"));
    connect(Item1, &QAction::triggered, this, &TfVysledky::ZobrazNalez);
    connect(item2, &QAction::triggered, this, &TfVysledky::OpravNalez);
    connect(Item3, &QAction::triggered, this, &TfVysledky::DelNalez);
    // The items are enabled afresh at each opening, since the row, the panel and the file may have
    // changed since the last one.
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TfVysledky::PopupMenu1Popup);
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as the grid the point is relative to the viewport, so the viewport
    // has to map it; the grid's own origin would be off by its headers.
    connect(grid(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(grid()->viewport()->mapToGlobal(at)); });

    setTexts();
    resize(1000, 600);
}

// Serves both the constructor and a change of language. A name that finds no button is skipped
// without a message, so an object name changed in the constructor must be changed here too.
void TfVysledky::setTexts() {
    const struct {
        const char* name;
        QString text, tip;
    } own[] = {
        {"NalezBtn", tr("Výsledek"), tr("zobrazí / skryje text výsledku")},
        {"NahledBtn", tr("Náhled"), tr("náhled tisku výsledku")},
        {"OBtn", tr("&Uložit změnu"), tr("uloží opravený text výsledku")},
        {"BitBtn1", tr("Import výsledku"), tr("převezme text výsledku ze souboru DASTA")},
        {"SpeedButton1", QStringLiteral("x"), tr("skryje text výsledku")},
        {"StornoBtn", tr("&Zavřít"), tr("zavře okno")},
        {"HelpBtn", QStringLiteral("?"), tr("nápověda")},
    };
    for (const auto& o : own) {
        if (auto* button = findChild<QPushButton*>(QLatin1String(o.name))) {
            button->setText(o.text);
            button->setToolTip(o.tip);
        }
    }
    Item1->setText(tr("zobrazit výsledek"));
    item2->setText(tr("opravit výsledek"));
    Item3->setText(tr("smazat výsledek"));
}

void TfVysledky::retranslate() {
    // The base goes first; the close button belongs to it, and its caption and tip are set again
    // by setTexts.
    PeriodListWindow::retranslate();
    setTexts();
}

void TfVysledky::FormShow() {
    // Hidden before the base opens the list, so that row changes during the opening read no text.
    PanelNalez->hide();
    PeriodListWindow::FormShow();
}

std::optional<int> TfVysledky::locateRow(const QString& text) {
    // The search follows the column that now stands first and the year now chosen, so the same
    // typed text can mean a name in one order and a day in another.
    return locateFound(FindResultListRow(session(), columnFields().value(0), text, year()));
}

int TfVysledky::currentId() const {
    const auto record = currentRecord();
    // 0 stands for no current row, and the commands below return on it. QSqlRecord finds fields
    // without regard to letter case, so "ID" meets the selected `id`.
    return record ? record->value(QStringLiteral("ID")).toInt() : 0;
}

bool TfVysledky::currentInFile() const {
    const auto record = currentRecord();
    return record && rlInFile(*record);
}

void TfVysledky::rowChanged() {
    NalezBtn->setEnabled(count() > 0);
    // The text is read only while its panel is open: moving through the list reads no memo.
    if (PanelNalez->isHidden())
        return;
    // Without a row the memo is emptied. Otherwise the stored text replaces whatever the memo
    // holds, including changes not saved with OBtn.
    const int id = currentId();
    Memo1->setPlainText(id ? ReadResultText(session(), id) : QString());
}

void TfVysledky::PopupMenu1Popup() {
    const bool any = count() > 0;
    // currentInFile is true only with a current record, so the record read below can be used
    // without another test. For a file the item depends on the file check; for a text it is
    // offered only while the panel is closed, as otherwise the text is already in view.
    if (currentInFile()) {
        const auto record = currentRecord();
        Item1->setEnabled(
            any &&
            CheckResultFile(record->value(QStringLiteral("SOUBOR")).toString()) != ResultFileCheck::Missing &&
            CheckResultFile(record->value(QStringLiteral("SOUBOR")).toString()) != ResultFileCheck::None);
    } else {
        Item1->setEnabled(any && PanelNalez->isHidden());
    }
    item2->setEnabled(any);
    Item3->setEnabled(any);
}

void TfVysledky::ZobrazNalez() {
    if (count() == 0)
        return;
    // The panel has to be shown before rowChanged, which reads no text for a hidden one. A result
    // kept in a file is then also opened by the preview command.
    PanelNalez->show();
    rowChanged();
    if (currentInFile())
        NahledBtnClick();
}

void TfVysledky::reopenOn(const QVariant& id) {
    if (!openList())
        return;
    // An invalid id asks for no particular row. A valid one that is not found leads to the last
    // row: the loop reads on to the end of the list, and a failed or empty read stops it, so it
    // cannot run forever. The last row read is then selected.
    if (id.isValid() && !locateId(id) && count() > 0) {
        while (!endReached() && extendDown().value_or(0) > 0) {
        }
        setCurrentRow(count() - 1);
    }
    rowChanged();
}

void TfVysledky::OpravNalez() {
    const int id = currentId();
    // The right is checked when the command runs: the account may have changed since the opening.
    if (id == 0 || !mayChangeResults(session()))
        return;
    TfVysledek form(session(), this);
    // The mode and the id must be set before FormShow, which loads the form by them; when it
    // returns false the dialog is not opened.
    form.IsNew = false;
    form.RecordId = id;
    if (!form.FormShow())
        return;
    ShowCentredModal(context_, form);
    // Without a saved id nothing was written, and the list keeps its rows and position.
    if (form.SavedId)
        reopenOn(*form.SavedId);
    grid()->setFocus();
}

void TfVysledky::DelNalez() {
    const int id = currentId();
    if (id == 0 || !mayChangeResults(session()))
        return;
    if (session().ui.ask(tr("Chcete opravdu smazat záznam ze seznamu výsledků?"),
                         {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    // The row to go on at is chosen before the deletion, while the rows still hold it. If 40 rows
    // are read and row 39 is current, row 40 is not there yet, so more is read first. At the true
    // end next becomes -1, a valid value that no result is expected to have, and reopenOn then
    // selects the new last row.
    const int row = currentRow();
    // The list goes on at the result that followed, or at the new last one.
    if (row + 1 >= count() && !endReached())
        extendDown();
    const QVariant next = row + 1 < count() ? rows()[row + 1].value(QStringLiteral("ID")) : QVariant(-1);
    if (!DeleteListedResult(session(), id))
        return;
    reopenOn(next);
    grid()->setFocus();
}

void TfVysledky::NalezBtnClick() {
    PanelNalez->setVisible(PanelNalez->isHidden());
    // When the panel has just opened this loads the text, as rowChanged skipped it while the panel
    // was closed.
    rowChanged();
}

void TfVysledky::NahledBtnClick() {
    const auto record = currentRecord();
    if (!record)
        return;
    // A result stored as text goes to the report preview by its id; one kept in a file is opened
    // from its path.
    if (!rlInFile(*record)) {
        TfrepVysledek report(session(), record->value(QStringLiteral("ID")).toInt());
        PreviewReport(session(), report);
    } else {
        OpenResultFile(session(), record->value(QStringLiteral("SOUBOR")).toString());
    }
    grid()->setFocus();
}

void TfVysledky::ObtnClick() {
    const int id = currentId();
    if (id == 0 || !mayChangeResults(session()))
        return;
    // The memo belongs to the current row, because rowChanged refills it on each move while the
    // panel is open. Only the text is written; the date, name and file stay as they are.
    SaveResultText(session(), id, Memo1->toPlainText());
}

void TfVysledky::BitBtn1Click() {
    // The imported text only replaces the memo's content and is stored when the user presses OBtn.
    // Without a picked text the memo stays as it was.
    if (const auto text = TfDasta::pick(session(), this))
        Memo1->setPlainText(*text);
}

void TfVysledky::SpeedButton1Click() {
    PanelNalez->hide();
    grid()->setFocus();
}

void TfVysledky::HelpBtnClick() {
    ShowHelp(session(), kResultsListHelp);
}

}  // namespace karmo
