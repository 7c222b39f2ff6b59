/*
 * Describes the columns of the write-offs list and runs the actions of its window. The column
 * definitions take their sort order and search conversion from the write-offs routines, and
 * ListWindow does the reading, sorting and searching from them. The window adds its own buttons
 * beside the inherited ones and turns the delete button into the return of a write-off. The
 * exports share one path: ask for a period, then hand its two dates to the matching export
 * routine. The sort label in the status bar has to be refreshed after each change of order or
 * language.
 */
#include "stock/writeoffs/writeoffs_list.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/list_neighbour.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"
#include "core/routines/store_tables.h"
#include "stock/cards/stock_cards.h"
#include "stock/writeoffs/writeoffs.h"

namespace karmo {

namespace {

// Reads the field as a number, so a NULL amount is shown as zero rather than as an empty cell. The
// trim drops any padding, since the grid aligns the cell itself.
QString writeOffMoney(const QSqlRecord& r, const char* field) {
    return FormatTwoDecimals(r.value(QLatin1String(field)).toDouble()).trimmed();
}

// Whether a column can be sorted is not stated here but follows from WriteOffSortOrder: an empty
// order for the field makes the title unsortable and leaves the column without a search
// conversion. Without a `text` function the column carries an empty one.
ListColumn writeOffColumn(const char* field, const QString& title, int width,
                          std::function<QString(const QSqlRecord&)> text = {}) {
    ListColumn c;
    c.field = QLatin1String(field);
    c.title = title;
    c.width = width;
    c.text = std::move(text);
    c.sortOrder = WriteOffSortOrder(c.field);
    c.sortable = !c.sortOrder.isEmpty();
    if (c.sortable) {
        c.sortExpression = c.sortOrder.first();
        // The lambda is called long after this function has returned, so it captures its own copy
        // of the field name and not a reference to the local column.
        const QString sorted = c.field;
        c.searchValue = [sorted](const QString& typed) { return WriteOffSearchValue(sorted, typed); };
    }
    return c;
}

ListDefinition writeOffsDefinition() {
    ListDefinition d;
    d.objectName = QStringLiteral("fOdpisy");
    d.caption = TfOdpisy::tr("Přehled odpisů ze skladových karet");
    d.paging = WriteOffListPaging();
    // The same order the DATUM column gets from writeOffColumn, so the list as first opened and
    // the list sorted by that title agree.
    d.initialOrder = WriteOffSortOrder(QStringLiteral("DATUM"));
    d.sort = ListSort::ByColumn;
    d.columns = {
        writeOffColumn("DATUM", TfOdpisy::tr("datum odpisu"), 120,
                       [](const QSqlRecord& r) {
                           return r.value(QStringLiteral("DATUM"))
                               .toDateTime()
                               .toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
                       }),
        writeOffColumn("NAZEV", TfOdpisy::tr("název položky"), 220),
        writeOffColumn("CENA", TfOdpisy::tr("cena nákup"), 70,
                       [](const QSqlRecord& r) { return writeOffMoney(r, "CENA"); }),
        writeOffColumn("PRODEJ", TfOdpisy::tr("cena prodej"), 70,
                       [](const QSqlRecord& r) { return writeOffMoney(r, "PRODEJ"); }),
        writeOffColumn("ODPIS", TfOdpisy::tr("odpis"), 55),
        writeOffColumn("STAV", TfOdpisy::tr("ze stavu"), 55),
        writeOffColumn("DUVOD", TfOdpisy::tr("důvod odpisu"), 130),
        writeOffColumn("exp1", TfOdpisy::tr("expirace"), 75,
                       [](const QSqlRecord& r) { return ExpiryText(r.value(QStringLiteral("EXP"))); }),
        writeOffColumn("DODAVATEL", TfOdpisy::tr("dodavatel"), 70),
        writeOffColumn("SKLADID", TfOdpisy::tr("skl.karta"), 60),
        writeOffColumn(
            "skladjm", TfOdpisy::tr("sklad"), 55,
            [](const QSqlRecord& r) { return GetStoreTableName(r.value(QStringLiteral("SKLAD")).toInt()); }),
        writeOffColumn("ODEPSAL", TfOdpisy::tr("odepsal"), 110),
    };
    // Numbers are aligned right by field name, compared with case. A new numeric column must be
    // added to this condition, or it keeps the default alignment.
    for (ListColumn& c : d.columns) {
        if (c.field == QLatin1String("CENA") || c.field == QLatin1String("PRODEJ") ||
            c.field == QLatin1String("ODPIS") || c.field == QLatin1String("STAV") ||
            c.field == QLatin1String("SKLADID"))
            c.alignment = Qt::AlignRight;
    }
    return d;
}

}  // namespace

TfOdpisy::TfOdpisy(Session& session, WindowHost* host, QWidget* parent)
    : ListWindow(session, ListDeclaration(writeOffsDefinition), parent), host_(host) {
    editButton()->hide();
    // "X" returns a write-off rather than deleting a row.
    deleteButton()->show();
    // Cuts every connection from this button to this window, including one made by the base
    // constructor. Without it a click would also run the inherited handler beside VratitClick.
    disconnect(deleteButton(), nullptr, this, nullptr);
    connect(deleteButton(), &QPushButton::clicked, this, &TfOdpisy::VratitClick);
    QHBoxLayout* buttons = buttonLayout();
    // The new buttons follow the delete button in the order of these calls: with "X" at index 2
    // they are given positions 3, 4, 5 and 6.
    int at = buttons->indexOf(deleteButton()) + 1;
    export_ = AddListButton(buttons, at++, QStringLiteral("ExportBtn"), {}, {});
    xls_ = AddListButton(buttons, at++, QStringLiteral("XLSBtn"), {}, {});
    takeOffs_ = AddListButton(buttons, at++, QStringLiteral("OdberyBtn"), {}, {});
    help_ = AddListButton(buttons, at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), {});
    connect(export_, &QPushButton::clicked, this, &TfOdpisy::ExportBtnClick);
    connect(xls_, &QPushButton::clicked, this, &TfOdpisy::XLSBtnClick);
    connect(takeOffs_, &QPushButton::clicked, this, &TfOdpisy::OdberyBtnClick);
    connect(help_, &QPushButton::clicked, this, &TfOdpisy::HelpBtnClick);
    sortLabel_ = new QLabel(statusBar());
    sortLabel_->setObjectName(QStringLiteral("SortLabel"));
    statusBar()->addWidget(sortLabel_, 1);
    // After the list has sorted itself by the clicked title.
    connect(grid()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { showSort(); });
    // Comes after the buttons and the label are created, because setTexts writes to all of them
    // and through showSort to the label too.
    setTexts();
    resize(1000, 560);
}

// Holds every text that depends on the language, so the constructor and retranslate share it. A
// text set elsewhere would keep the old language after a switch. The sort label is rebuilt as
// well, since its prefix is translated.
void TfOdpisy::setTexts() {
    deleteButton()->setText(QStringLiteral("X"));
    deleteButton()->setToolTip(tr("vrátí odpis zpět na skladovou kartu"));
    export_->setText(tr("Export"));
    export_->setToolTip(tr("export seznamu do textového souboru"));
    xls_->setText(tr("Export"));
    xls_->setToolTip(tr("export seznamu do XLS souboru"));
    takeOffs_->setText(tr("Odběry"));
    takeOffs_->setToolTip(tr("seznam odběrů zaměstnanců"));
    help_->setToolTip(tr("nápověda"));
    showSort();
}

void TfOdpisy::retranslate() {
    ListWindow::retranslate();
    setTexts();
}

// The base call comes first: it puts the list into its starting order, and the label then reads
// the title of that order.
void TfOdpisy::FormShow() {
    ListWindow::FormShow();
    showSort();
}

QString TfOdpisy::sortText() const {
    return tr("Třídění dle: ") + sortTitle();
}

void TfOdpisy::showSort() {
    sortLabel_->setText(sortText());
}

// Returns the two dates, or nothing when the dialog is not confirmed, which the callers take as
// "do not export".
std::optional<std::pair<QDate, QDate>> TfOdpisy::askPeriod() {
    // Stays empty when a host supplies the dialogs. It is declared at function level because
    // `dialogs` and `period` may refer into it, and the dates are still read from the dialog in
    // the return statement.
    std::optional<SharedDialogs> own;
    SharedDialogs& dialogs = host_ ? host_->dialogs(session()) : own.emplace(session(), this);
    TfObdobi& period = dialogs.fObdobi();
    if (!period.run())
        return std::nullopt;
    return std::pair(DateFromText(period.edit1()), DateFromText(period.edit2()));
}

// Returns the selected write-off in a fixed order: check the card, ask the user, remember the
// neighbouring row, return the write-off, then reload. With no row selected nothing happens.
void TfOdpisy::VratitClick() {
    grid()->setFocus();
    const auto row = currentRecord();
    if (!row)
        return;
    Interaction& ui = session().ui;
    const QString gone = tr("Nelze vrátit odpis zpět na skladovou kartu") + QStringLiteral("\r\n") +
                         tr("neboť karta již neexistuje.");
    // The result has three states: empty when the check itself gave no answer, false when the card
    // is gone, true when it exists. The first ends quietly, the second with a warning, and only
    // the third goes on to the question.
    const auto exists = WriteOffCardExists(session(), row->value(QStringLiteral("SKLAD")).toInt(),
                                           row->value(QStringLiteral("SKLADID")).toInt());
    if (!exists)
        return;
    if (!*exists) {
        ui.message(Severity::Warning, gone);
        return;
    }
    if (ui.ask(tr("Chcete opravdu vrátit odpis zpět na skladovou kartu?"), {Answer::Yes, Answer::No},
               Severity::Information) != Answer::Yes)
        return;
    // The row after the returned one stays selected; after the last row, the one before.
    const QVariant next = NeighbourId(*this, QStringLiteral("ID"), true);
    // The card was checked before the question, but it may vanish or the write-off be returned
    // elsewhere while the user decides, so the outcome is judged again here. Failed and CardGone
    // leave the list as it is; AlreadyReturned goes on to the reload like Returned, because the
    // displayed row is out of date.
    switch (ReturnWriteOff(session(), row->value(QStringLiteral("ID")).toInt())) {
        case WriteOffReturn::Failed:
            return;
        case WriteOffReturn::AlreadyReturned:
            ui.message(Severity::Warning, tr("Odpis již byl vrácen na skladovou kartu."));
            break;
        case WriteOffReturn::CardGone:
            ui.message(Severity::Warning, gone);
            return;
        case WriteOffReturn::Returned:
            break;
    }
    // Reloading loses the old position, which is why the neighbour's id was taken before the
    // return. If there was no neighbour, no row is looked up.
    openList();
    if (next.isValid())
        locateId(next);
    grid()->setFocus();
}

void TfOdpisy::ExportBtnClick() {
    grid()->setFocus();
    if (const auto period = askPeriod())
        ExportWriteOffsText(session(), period->first, period->second);
}

void TfOdpisy::XLSBtnClick() {
    grid()->setFocus();
    if (const auto period = askPeriod())
        ExportWriteOffsSpreadsheet(session(), period->first, period->second);
}

void TfOdpisy::OdberyBtnClick() {
    grid()->setFocus();
    if (const auto period = askPeriod())
        ExportTakeOffs(session(), period->first, period->second);
}

void TfOdpisy::HelpBtnClick() {
    ShowHelp(session(), 90);
    grid()->setFocus();
}

}  // namespace karmo
