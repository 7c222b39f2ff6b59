/*
 * Loads, edits and saves short ordered lists kept in database tables, in two modal editors.
 * TfCiselnik shows a code list as the lines of a memo, and TfHodnoty shows a value list as a
 * one-column grid whose cells may be text, whole numbers, numbers or dates. Both load in FormShow,
 * work only on what their widget hold, and on OK replace the stored list inside one transaction,
 * closing only if that succeeded. The load and save functions take a table name from the caller
 * and accept it only if it is in a fixed set.
 */
#include "core/dialogs/code_list_editor.h"
#include "core/base/help.h"

#include <QCollator>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/grid/data_grid.h"
#include "core/db/database.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/routines/routines.h"
#include "core/base/session.h"

namespace karmo {

namespace {

// The code lists; their text column is `nazev`.
const QStringList& codeListTables() {
    // Adding a table here makes it loadable and saveable with list index 0, provided it has the
    // columns `nazev` and `id`.
    static const QStringList tables = {
        QStringLiteral("RTGpristroje"), QStringLiteral("RTGfilmy"), QStringLiteral("RTGclony"),
        QStringLiteral("RTGfolie"),     QStringLiteral("cisfarmy"), QStringLiteral("cisumisteni"),
        QStringLiteral("smery"),        QStringLiteral("uceljizd"), QStringLiteral("duvody"),
    };
    return tables;
}
// Kept out of the list above because this one table holds several lists, told apart by `tindex`.
const QString kGroomingTable = QStringLiteral("strihcis");

const QStringList& valueListTables() {
    static const QStringList tables = {QStringLiteral("cis_dgsk"), QStringLiteral("referenti"),
                                       QStringLiteral("RTGf"),     QStringLiteral("RTGkv"),
                                       QStringLiteral("RTGmas"),   QStringLiteral("RTGma")};
    return tables;
}

// The table's name as the fixed list spells it (only such a name goes into SQL text).
QString knownTable(const QStringList& tables, const QString& table) {
    // Case is ignored but the fixed spelling is returned, so "CISFARMY" gives "cisfarmy". An
    // unknown name gives an empty string, which callers test for before building any SQL.
    for (const QString& known : tables) {
        if (known.compare(table, Qt::CaseInsensitive) == 0)
            return known;
    }
    return {};
}

void reportUnknownList(Database& db, const QString& table) {
    db.reportFailure(table, QStringLiteral("Not a list table: ") + table);
}

// A value of a number column as a grid cell shows it.
QString numberCellText(double value) {
    // The point becomes the user's decimal sign, so 2.5 is shown as "2,5" under a Czech locale.
    // boundValue turns the comma back when the cell is saved.
    return FloatToSqlText(value).replace(u'.', QLocale().decimalPoint());
}

QVariant boundValue(int valueKind, const QString& cell) {
    // Converts a cell to the type its column expects. Text that does not fit the kind is bound as
    // text rather than dropped or replaced by a default, so the outcome is decided by the
    // database.
    switch (valueKind) {
        case vkInteger:
            if (IsIntegerText(cell))
                return cell.trimmed().toLongLong();
            break;
        case vkNumber: {
            const QString point = DecimalCommaToPoint(cell);
            bool ok = false;
            // Parsed in the C locale because the comma has just been turned into a point: "2,5"
            // becomes "2.5" and then 2.5, whatever the user's locale is.
            const double value = QLocale::c().toDouble(point, &ok);
            if (ok)
                return value;
            return point;  // the database refuses it and says why
        }
        case vkDate: {
            const QDate date = DateFromText(cell);
            if (date.isValid())
                return date;
            break;
        }
        default:
            break;
    }
    return cell;
}

void openHelp(Session& session) {
    ShowHelp(session, 0);
}

QPushButton* makeButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    // QDialog's push buttons are auto-default otherwise, and Enter reaching the dialog would then
    // click one of them.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// ---- Code lists -----------------------------------------------------------------------------

bool IsCodeList(const QString& table, int listIndex) {
    // The grooming table is valid only with an index from 1 to 8, and every other table only with
    // 0. Callers rely on this: after the check, an index above 0 can only mean the grooming table.
    if (table.compare(kGroomingTable, Qt::CaseInsensitive) == 0)
        return listIndex >= 1 && listIndex <= 8;
    return listIndex == 0 && !knownTable(codeListTables(), table).isEmpty();
}

std::optional<QStringList> LoadCodeList(Database& db, const QString& table, int listIndex) {
    if (!IsCodeList(table, listIndex)) {
        reportUnknownList(db, table);
        return std::nullopt;
    }
    // A failed query gives nullopt and a list without rows gives an empty one, so the caller can
    // tell them apart.
    std::optional<Rows> rows;
    if (listIndex > 0) {
        rows = db.select(Sql(QStringLiteral("SELECT nazev FROM strihcis WHERE tindex = :tindex ORDER BY id"))
                             .bind("tindex", listIndex));
    } else {
        // A table name cannot be a bound parameter, so it is put into the text, in the spelling of
        // the fixed list.
        rows = db.select(
            Sql(QStringLiteral("SELECT nazev FROM %1 ORDER BY id").arg(knownTable(codeListTables(), table))));
    }
    if (!rows)
        return std::nullopt;
    QStringList items;
    for (const Row& row : *rows)
        items.append(row.value(0).toString());
    return items;
}

bool SaveCodeList(Database& db, const QString& table, int listIndex, const QStringList& items) {
    if (!IsCodeList(table, listIndex)) {
        reportUnknownList(db, table);
        return false;
    }
    // The list is replaced as a whole: its rows are deleted and the items inserted again in order.
    // Returning false from the lambda at the first failed statement abandons the save, so the old
    // rows are not lost to a half-written list.
    return db.transaction([&] {
        if (listIndex > 0) {
            // The condition on `tindex` matters: without it, saving one grooming list would delete
            // the others in the same table.
            if (!db.execute(Sql(QStringLiteral("DELETE FROM strihcis WHERE tindex = :tindex"))
                                .bind("tindex", listIndex)))
                return false;
            for (const QString& item : items) {
                if (!db.execute(
                        Sql(QStringLiteral("INSERT INTO strihcis (nazev, tindex) VALUES (:nazev, :tindex)"))
                            .bind("nazev", item)
                            .bind("tindex", listIndex)))
                    return false;
            }
            return true;
        }
        const QString name = knownTable(codeListTables(), table);
        if (!db.execute(Sql(QStringLiteral("DELETE FROM %1").arg(name))))
            return false;
        // No id is given here, while loading sorts by id, so the order of insertion carries the
        // order of the list. Empty items are inserted too, unlike in SaveValueList.
        for (const QString& item : items) {
            if (!db.execute(Sql(QStringLiteral("INSERT INTO %1 (nazev) VALUES (:nazev)").arg(name))
                                .bind("nazev", item)))
                return false;
        }
        return true;
    });
}

// The inverse of MemoText: a line break ends an item rather than separating two. "a\nb\n" and
// "a\nb" both give two items, and "a\n\n" gives "a" and an empty one.
QStringList MemoLines(const QString& text) {
    if (text.isEmpty())
        return {};
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = plain.split(u'\n');
    // split() yields an empty piece after a final line break, which is not an item.
    if (plain.endsWith(u'\n'))
        lines.removeLast();
    return lines;
}

// Each item gets a line break, the last one too, so a list ending in an empty item survives a
// round trip through MemoLines.
QString MemoText(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + u'\n';
    return text;
}

// ---- Value lists ----------------------------------------------------------------------------

bool IsValueList(const QString& table) {
    return !knownTable(valueListTables(), table).isEmpty();
}

std::optional<QStringList> LoadValueList(Database& db, const QString& table) {
    const QString name = knownTable(valueListTables(), table);
    if (name.isEmpty()) {
        reportUnknownList(db, table);
        return std::nullopt;
    }
    const auto rows = db.select(Sql(QStringLiteral("SELECT hodnota FROM %1 ORDER BY id").arg(name)));
    if (!rows)
        return std::nullopt;
    QStringList values;
    // The column type differs between tables, so the text is chosen by the type the driver
    // returned, not by the editor's ValueKind.
    for (const Row& row : *rows) {
        const QVariant value = row.value(0);
        switch (value.metaType().id()) {
            case QMetaType::Double:
            case QMetaType::Float:
                values.append(value.isNull() ? QString() : numberCellText(value.toDouble()));
                break;
            case QMetaType::QDate:
            case QMetaType::QDateTime:
                // A NULL date gives an invalid QDate, whose text is empty.
                values.append(value.toDate().toString(QStringLiteral("d.M.yyyy")));
                break;
            default:
                values.append(value.toString());
                break;
        }
    }
    return values;
}

bool SaveValueList(Database& db, const QString& table, int valueKind, const QStringList& cells) {
    const QString name = knownTable(valueListTables(), table);
    if (name.isEmpty()) {
        reportUnknownList(db, table);
        return false;
    }
    // Replaces the whole list as SaveCodeList does, with the first failed statement ending the
    // transaction by false.
    return db.transaction([&] {
        if (!db.execute(Sql(QStringLiteral("DELETE FROM %1").arg(name))))
            return false;
        for (const QString& cell : cells) {
            // Blank cells are not values. The grid keeps at least one row even for an empty list,
            // and that row must not be stored.
            if (cell.isEmpty())
                continue;
            if (!db.execute(Sql(QStringLiteral("INSERT INTO %1 (hodnota) VALUES (:hodnota)").arg(name))
                                .bind("hodnota", boundValue(valueKind, cell))))
                return false;
        }
        return true;
    });
}

QStringList SortValuesAlphabetically(const QStringList& values) {
    // Drops blanks, then sorts by the locale's rules without regard to case. The sort is stable,
    // so values the collator holds equal keep their order: "b", "A", "a" becomes "A", "a", "b".
    QStringList sorted;
    for (const QString& value : values) {
        if (!value.isEmpty())
            sorted.append(value);
    }
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return sorted;
}

// ---- TfCiselnik -----------------------------------------------------------------------------

TfCiselnik::TfCiselnik(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("fCiselnik"));
    ItemsMemo = new QPlainTextEdit(this);
    ItemsMemo->setObjectName(QStringLiteral("ItemsMemo"));
    // With wrapping off, one visible line is one item.
    ItemsMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    OkBtn_ = makeButton(this, "OkBtn");
    StornoBtn_ = makeButton(this, "StornoBtn");
    HelpBtn_ = makeButton(this, "HelpBtn");
    connect(OkBtn_, &QPushButton::clicked, this, &TfCiselnik::OKBtnClick);
    connect(StornoBtn_, &QPushButton::clicked, this, &TfCiselnik::StornoBtnClick);
    connect(HelpBtn_, &QPushButton::clicked, this, &TfCiselnik::HelpBtnClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(HelpBtn_);
    buttons->addStretch();
    buttons->addWidget(OkBtn_);
    buttons->addWidget(StornoBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ItemsMemo, 1);
    layout->addLayout(buttons);
    resize(320, 360);
    // Comes last because it sets texts on the buttons created above.
    retranslate();
}

void TfCiselnik::retranslate() {
    // The caller may have named the window after the list, so the default title is used only when
    // there is none. A later language change therefore leaves the title alone.
    if (windowTitle().isEmpty())
        setWindowTitle(tr("Položka"));
    OkBtn_->setText(tr("&Uložit"));
    OkBtn_->setToolTip(tr("uloží záznam a zavře okno"));
    StornoBtn_->setText(tr("&Storno"));
    StornoBtn_->setToolTip(tr("zavře okno"));
    HelpBtn_->setText(tr("Nápověda"));
    HelpBtn_->setToolTip(tr("nápověda"));
}

// TableName and ListIndex must be set before this runs, as they decide what is loaded. It also
// marks the form as prepared, so showEvent does not load again over the memo.
void TfCiselnik::FormShow() {
    prepared_ = true;
    ItemsMemo->clear();
    if (const auto items = LoadCodeList(session_.db, TableName, ListIndex))
        ItemsMemo->setPlainText(MemoText(*items));
    ItemsMemo->setFocus();
}

void TfCiselnik::OKBtnClick() {
    // A failed save is reported and changes nothing; the items stay here to be saved again.
    if (!SaveCodeList(session_.db, TableName, ListIndex, MemoLines(ItemsMemo->toPlainText())))
        return;
    accept();
}

void TfCiselnik::StornoBtnClick() {
    reject();
}

void TfCiselnik::HelpBtnClick() {
    openHelp(session_);
}

void TfCiselnik::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Loads the list if the caller has not called FormShow itself. The flag is not cleared here,
    // so showing the same dialog again keeps the memo's text.
    if (!prepared_)
        FormShow();
}

void TfCiselnik::keyPressEvent(QKeyEvent* event) {
    // Esc takes the same path as the Storno button, so the two cannot drift apart.
    if (event->key() == Qt::Key_Escape) {
        StornoBtnClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfCiselnik::changeEvent(QEvent* event) {
    // Qt sends this event when a translator is installed or removed, which lets an open window
    // change its language.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

// ---- TfHodnoty ------------------------------------------------------------------------------

TfHodnoty::TfHodnoty(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("fHodnoty"));
    Panel1_ = new QWidget(this);
    Panel1_->setObjectName(QStringLiteral("Panel1"));
    DataGrid = new TFDataGrid(Panel1_);
    DataGrid->setObjectName(QStringLiteral("DataGrid"));
    DataGrid->setColCount(1);
    DataGrid->setFixedCols(0);
    // No fixed rows or columns, so grid row 0 is the first value and row numbers match positions
    // in the list.
    DataGrid->setFixedRows(0);
    DataGrid->setRowCount(1);
    DataGrid->setOptions(goVertLine | goHorzLine | goColSizing | goEditing);
    DataGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DataGrid->setClock(&session.clock);
    // The key is passed on by reference, so DataGridKeyDown can change what the grid goes on to
    // handle.
    DataGrid->OnKeyDown = [this](int& key, Qt::KeyboardModifiers modifiers) {
        DataGridKeyDown(key, modifiers);
    };
    auto* panelLayout = new QVBoxLayout(Panel1_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(DataGrid);

    UpBtn_ = makeButton(this, "UpBtn");
    DownBtn_ = makeButton(this, "DownBtn");
    ABCBtn_ = makeButton(this, "ABCBtn");
    HelpBtn_ = makeButton(this, "HelpBtn");
    OkBtn_ = makeButton(this, "OkBtn");
    StornoBtn_ = makeButton(this, "StornoBtn");
    UpBtn_->setText(QStringLiteral("▲"));
    DownBtn_->setText(QStringLiteral("▼"));
    connect(UpBtn_, &QPushButton::clicked, this, &TfHodnoty::UpBtnClick);
    connect(DownBtn_, &QPushButton::clicked, this, &TfHodnoty::DownBtnClick);
    connect(ABCBtn_, &QPushButton::clicked, this, &TfHodnoty::ABCBtnClick);
    connect(HelpBtn_, &QPushButton::clicked, this, &TfHodnoty::HelpBtnClick);
    connect(OkBtn_, &QPushButton::clicked, this, &TfHodnoty::OKbtnClick);
    connect(StornoBtn_, &QPushButton::clicked, this, &TfHodnoty::StornoBtnClick);

    auto* side = new QVBoxLayout;
    side->addWidget(UpBtn_);
    side->addWidget(DownBtn_);
    side->addWidget(ABCBtn_);
    side->addStretch();
    side->addWidget(HelpBtn_);
    side->addWidget(OkBtn_);
    side->addWidget(StornoBtn_);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Panel1_, 1);
    layout->addLayout(side);
    resize(300, 320);
    retranslate();
}

void TfHodnoty::retranslate() {
    UpBtn_->setToolTip(tr("posunout  pořadí dopředu"));
    DownBtn_->setToolTip(tr("posunout  pořadí dozadu"));
    ABCBtn_->setText(tr("Abecedně"));
    ABCBtn_->setToolTip(tr("seřadí abecedně hodnoty číselníku"));
    HelpBtn_->setText(tr("Nápověda"));
    HelpBtn_->setToolTip(tr("nápověda"));
    OkBtn_->setText(tr("Uložit"));
    OkBtn_->setToolTip(tr("uloží záznam a zavře okno"));
    StornoBtn_->setText(tr("Storno"));
    StornoBtn_->setToolTip(tr("zavře okno"));
}

// Returns every row, blanks included; saving and sorting are what leave the blanks out.
QStringList TfHodnoty::values() const {
    QStringList list;
    for (int r = 0; r < DataGrid->rowCount(); ++r)
        list.append(DataGrid->cell(0, r));
    return list;
}

void TfHodnoty::setValues(const QStringList& values) {
    // An empty list still gets one row, so that there is a cell to type into. The loop then fills
    // that row with an empty text.
    DataGrid->setRowCount(qMax(1, static_cast<int>(values.size())));
    for (int r = 0; r < DataGrid->rowCount(); ++r)
        DataGrid->setCell(0, r, r < values.size() ? values[r] : QString());
}

void TfHodnoty::FormShow() {
    prepared_ = true;
    // Cleared here and set only after a successful save, so any other way of closing leaves it
    // false for the caller to read.
    session_.DialogOk = false;
    // Sorting compares texts, which would put "10" before "9", so it is offered for text values
    // only.
    ABCBtn_->setVisible(ValueKind == vkText);
    TColumn* column = DataGrid->columns()[0];
    // The column's format is set before the values are loaded into it. An unlisted kind is treated
    // as text.
    switch (ValueKind) {
        case vkInteger:
            column->setFormat(cfInteger);
            column->setAlignment(Qt::AlignRight);
            break;
        case vkNumber:
            column->setFormat(cfNumber);
            column->setAlignment(Qt::AlignRight);
            break;
        case vkDate:
            column->setFormat(cfDate);
            column->setAlignment(Qt::AlignLeft);
            break;
        default:
            column->setFormat(cfString);
            column->setAlignment(Qt::AlignLeft);
            break;
    }
    // A panel 200 wide gives a column of 178, and a very narrow one still gives 10. resizeEvent
    // repeats this formula, so the two must be changed together.
    DataGrid->setColWidth(0, qMax(10, Panel1_->width() - 22));
    setValues(LoadValueList(session_.db, TableName).value_or(QStringList()));
    DataGrid->setFocus();
    DataGrid->setCurrentCell(0, 0);
}

void TfHodnoty::OKbtnClick() {
    // Text still being typed is in the cell editor, not in the cell. Without this, values() would
    // save the old content.
    DataGrid->commitEditor();
    // A failed save is reported and changes nothing; the editor stays open with the values.
    if (!SaveValueList(session_.db, TableName, ValueKind, values()))
        return;
    session_.DialogOk = true;
    accept();
}

void TfHodnoty::StornoBtnClick() {
    reject();
}

// Exchanges the current value with its neighbour, and the selection follows the value, so repeated
// clicks carry it on. With a, b, c and row 2, offset -1 gives a, c, b and row 1.
void TfHodnoty::swapWith(int offset) {
    DataGrid->commitEditor();
    // The click moved the focus to the button, so it is given back to the grid.
    DataGrid->setFocus();
    const int row = DataGrid->row();
    const int other = row + offset;
    // The first value cannot go up nor the last one down; both leave the list as it is. A grid
    // without a current row is refused too.
    if (row < 0 || other < 0 || other >= DataGrid->rowCount())
        return;
    const QString value = DataGrid->cell(0, row);
    DataGrid->setCell(0, row, DataGrid->cell(0, other));
    DataGrid->setCell(0, other, value);
    DataGrid->setCurrentCell(0, other);
}

void TfHodnoty::UpBtnClick() {
    swapWith(-1);
}

void TfHodnoty::DownBtnClick() {
    swapWith(1);
}

void TfHodnoty::ABCBtnClick() {
    // The open editor is committed first so that its text is sorted with the rest.
    DataGrid->commitEditor();
    setValues(SortValuesAlphabetically(values()));
    // Blanks are dropped by the sort, so the grid may have fewer rows and the former current row
    // may be gone.
    DataGrid->setCurrentCell(0, 0);
}

void TfHodnoty::HelpBtnClick() {
    openHelp(session_);
}

void TfHodnoty::DataGridKeyDown(int& key, Qt::KeyboardModifiers) {
    switch (key) {
        case Qt::Key_Down: {
            const int last = DataGrid->rowCount() - 1;
            // Down on the last row adds a new one, but only if the last is filled, so holding the
            // key does not pile up blank rows. The key is left unchanged.
            if (DataGrid->row() == last && !DataGrid->cell(0, last).isEmpty())
                DataGrid->appendRow();
            break;  // the grid moves down into it
        }
        case Qt::Key_Delete:
            // Zeroed before the question, so the grid is left no Delete to act on, whatever the
            // answer is.
            key = 0;
            if (session_.ui.ask(tr("Chcete opravdu smazat vybranou hodnotu?"), {Answer::Yes, Answer::No},
                                Severity::Information) == Answer::Yes)
                DataGrid->deleteRow(DataGrid->row());
            break;
        case Qt::Key_Escape:
            // With the grid focused, Esc arrives here first; keyPressEvent covers it when another
            // widget has the focus.
            key = 0;
            StornoBtnClick();
            break;
        default:
            break;
    }
}

void TfHodnoty::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // As in TfCiselnik, a form the caller has already prepared is not loaded again, so values set
    // beforehand stay.
    if (!prepared_)
        FormShow();
}

void TfHodnoty::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        StornoBtnClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfHodnoty::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void TfHodnoty::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Keeps the single column as wide as the panel allows when the window changes size.
    DataGrid->setColWidth(0, qMax(10, Panel1_->width() - 22));
}

}  // namespace karmo
