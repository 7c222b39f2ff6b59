#include "core/dialogs/list_window.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSqlField>
#include <QStyledItemDelegate>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/grid/cell_painter.h"
#include "core/grid/filter_builder_dialog.h"
#include "core/grid/list_rows_model.h"
#include "core/mail/mail_message_dialog.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

QString columnSortExpression(const ListColumn& column) {
    return column.sortExpression.isEmpty() ? column.field : column.sortExpression;
}

// The ORDER BY terms of a column: "m.prijmeni, m.jmeno" orders by two, each a term of the key a
// paged list reads by.
QStringList columnSortTerms(const ListColumn& column) {
    QStringList terms;
    for (const QString& term : columnSortExpression(column).split(u','))
        terms << term.trimmed();
    return terms;
}

}  // namespace

// The rows and columns of the window as a table model. A row's texts and look are worked out once
// for the row (ListRowsModel keeps them until the rows change), not at every paint of a cell.
class ListWindow::Model : public ListRowsModel {
  public:
    explicit Model(ListWindow& window) : ListRowsModel(&window), window_(window) {
        // A new reading may be another statement (another paging) with its fields elsewhere.
        connect(this, &QAbstractItemModel::modelReset, this, [this] { fieldPositions_.clear(); });
    }

    QString text(int row, int column) const {
        if (column >= window_.columns_.size())
            return {};
        return shownText(row, column);
    }

    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(window_.columns_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        switch (role) {
            case Qt::DisplayRole:
                return text(index.row(), index.column());
            case Qt::TextAlignmentRole:
                return QVariant::fromValue(window_.columns_[index.column()].alignment | Qt::AlignVCenter);
            case Qt::ForegroundRole:
                if (const RowLook* look = shownLook(index.row(), false))
                    return look->text;
                return {};
            case Qt::FontRole:
                if (const RowLook* look = shownLook(index.row(), false))
                    return look->font;
                return {};
            default:
                return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < window_.columns_.size())
            return window_.columns_[section].title;
        return QAbstractTableModel::headerData(section, orientation, role);
    }

  protected:
    QString rowText(const QSqlRecord& record, int column) const override {
        const ListColumn& c = window_.columns_[column];
        return c.text ? c.text(record) : ListFieldText(record.value(fieldPosition(record, c.field)));
    }
    bool rowLook(const QSqlRecord& record, bool highlighted, RowLook& look) const override {
        if (!window_.definition_.rowLook)
            return false;
        ListRowLook listLook{look.text, look.font};
        window_.definition_.rowLook(record, highlighted, listLook);
        look = {listLook.text, listLook.font};
        return true;
    }

  private:
    // The position of the field in the record: the rows of a reading share their fields (a new
    // reading forgets the positions), so the position found by name on one row is taken for the
    // others without asking each row for the name again.
    int fieldPosition(const QSqlRecord& record, const QString& field) const {
        const auto kept = fieldPositions_.constFind(field);
        if (kept != fieldPositions_.cend() && *kept < record.count())
            return *kept;
        const int position = record.indexOf(field);
        fieldPositions_.insert(field, position);
        return position;
    }

    ListWindow& window_;
    mutable QHash<QString, int> fieldPositions_;
};

// Draws rows in the colours and font the list gives them, the selected row while the grid has the
// focus in its own. A cell is painted from what the model keeps for its row, without asking the
// model for each role of it.
class ListWindow::RowDelegate : public QStyledItemDelegate {
  public:
    explicit RowDelegate(ListWindow& window) : QStyledItemDelegate(&window), window_(window) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int column = index.column();
        if (column >= window_.columns_.size()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const bool highlighted = (option.state & QStyle::State_Selected) && window_.ui.DBGrid1->hasFocus();
        const RowLook* look = window_.model_->shownLook(index.row(), highlighted);
        PaintTextCell(
            painter, option, index,
            {window_.model_->text(index.row(), column), window_.columns_[column].alignment | Qt::AlignVCenter,
             look ? look->font : option.font, look ? std::optional<QColor>(look->text) : std::nullopt});
    }

  protected:
    // What the style sizes a cell by.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const bool highlighted = (option->state & QStyle::State_Selected) && window_.ui.DBGrid1->hasFocus();
        const RowLook* look = window_.model_->shownLook(index.row(), highlighted);
        if (!look)
            return;
        option->palette.setColor(QPalette::Text, look->text);
        option->palette.setColor(QPalette::HighlightedText, look->text);
        option->font = look->font;
    }

  private:
    ListWindow& window_;
};

ListWindow::ListWindow(Session& session, ListDefinition definition, QWidget* parent)
    : UiFormDialog(parent), session_(session), definition_(std::move(definition)) {
    // Every list names its own window.
    setObjectName(definition_.objectName);
    setWindowTitle(definition_.caption);
    columns_ = definition_.columns;

    // The rows, their look and the row height come from the list and the font, not from Designer.
    model_ = new Model(*this);
    ui.DBGrid1->setModel(model_);
    model_->attach(ui.DBGrid1);
    ui.DBGrid1->setItemDelegate(new RowDelegate(*this));
    ui.DBGrid1->verticalHeader()->setDefaultSectionSize(ui.DBGrid1->fontMetrics().height() + 4);
    ui.DBGrid1->installEventFilter(this);
    // A click on a column title sorts (Designer offers no property for it).
    ui.DBGrid1->horizontalHeader()->setSectionsClickable(true);
    connect(ui.DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &ListWindow::TitleClick);
    connect(ui.DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(ui.DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { currentChanged(); });

    connect(ui.NBtn, &QPushButton::clicked, this, &ListWindow::NBtnClick);
    connect(ui.OBtn, &QPushButton::clicked, this, &ListWindow::OBtnClick);
    connect(ui.ZBtn, &QPushButton::clicked, this, &ListWindow::ZBtnClick);
    connect(ui.VybratBtn, &QPushButton::clicked, this, &ListWindow::VybratBtnClick);
    connect(ui.ZpetBtn, &QPushButton::clicked, this, &ListWindow::ZpetClick);
    // The commands the list offers.
    ui.NBtn->setVisible(static_cast<bool>(definition_.onNew));
    ui.OBtn->setVisible(static_cast<bool>(definition_.onEdit));
    ui.ZBtn->setVisible(!definition_.deleteTable.isEmpty());
    ui.VybratBtn->setVisible(false);
    if (definition_.mailTo) {
        auto* email = new QPushButton(tr("e-mail"), this);
        email->setObjectName(QStringLiteral("EmailBtn"));
        email->setAutoDefault(false);
        ui.buttons->insertWidget(ui.buttons->indexOf(ui.ZBtn) + 1, email);
        connect(email, &QPushButton::clicked, this, &ListWindow::EmailBtnClick);
    }

    // A label, not a status message: status tips of the buttons would wipe a message. A status
    // bar takes its widgets in code only.
    countLabel_ = new QLabel(ui.TableStatusBar);
    countLabel_->setObjectName(QStringLiteral("CountLabel"));
    countLabel_->installEventFilter(this);
    ui.TableStatusBar->addWidget(countLabel_, 1);
    applyColumnWidths();
}

ListWindow::ListWindow(Session& session, ListDeclaration declare, QWidget* parent)
    : ListWindow(session, declare(), parent) {
    declare_ = std::move(declare);
}

ListWindow::~ListWindow() {
    // The dialog hides itself as it is destroyed, after the columns are gone: the grid must not
    // ask for them then.
    ui.DBGrid1->setModel(nullptr);
}

void ListWindow::retranslate() {
    UiFormDialog::retranslate();
    declareTextsAgain();
    showCount();
    if (auto* email = findChild<QPushButton*>(QStringLiteral("EmailBtn")))
        email->setText(tr("e-mail"));
}

void ListWindow::declareTextsAgain() {
    if (!declare_)
        return;
    const ListDefinition texts = declare_();
    definition_.caption = texts.caption;
    definition_.deleteQuestion = texts.deleteQuestion;
    setWindowTitle(definition_.caption);
    // A column is known by its field: a title click may have moved it.
    const auto titleOf = [&texts](const ListColumn& column) {
        for (const ListColumn& declared : texts.columns) {
            if (declared.field == column.field)
                return declared.title;
        }
        return column.title;
    };
    for (ListColumn& column : definition_.columns)
        column.title = titleOf(column);
    for (ListColumn& column : columns_)
        column.title = titleOf(column);
    // Only the titles change: the rows, the widths and the hidden columns stay. The cells' texts
    // may be translated ones: they are worked out again.
    if (!columns_.isEmpty())
        emit model_->headerDataChanged(Qt::Horizontal, 0, int(columns_.size()) - 1);
    model_->forgetShown();
}

void ListWindow::applyColumnWidths() {
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_[i].width > 0)
            ui.DBGrid1->setColumnWidth(i, columns_[i].width);
    }
}

void ListWindow::FormShow() {
    prepared_ = true;
    picked_.reset();
    locate_.clear();
    ui.LocateT->clear();
    ui.VybratBtn->setVisible(PickMode);
    columns_ = definition_.columns;
    sortColumn_ = definition_.searchColumn;
    filter_.reset();
    if (!definition_.keepOrderOnShow || order_.isEmpty())
        order_ = definition_.initialOrder;
    openList();
    ui.DBGrid1->setFocus();
}

ListRowsQuery ListWindow::rowsQuery() const {
    ListRowsQuery q;
    q.list = objectName();
    q.select = definition_.select;
    q.paging = definition_.paging;
    QStringList conditions;
    if (!definition_.where.isEmpty())
        conditions.append(u'(' + definition_.where + u')');
    if (filter_)
        conditions.append(u'(' + filter_->text + u')');
    q.condition = conditions.join(QStringLiteral(" AND "));
    q.values = definition_.values;
    if (filter_)
        q.values.append(filter_->values);
    q.order = order_;
    q.idField = definition_.idField;
    return q;
}

Sql ListWindow::query() const {
    return rowsQuery().whole();
}

bool ListWindow::reopen(const std::function<std::optional<bool>(ListRows&)>& open, bool onlyWhenFound,
                        bool sameRows) {
    // The open and every refresh read in one snapshot.
    const Database::ReadScope reads(session_.db);
    const ListRowsQuery query = rowsQuery();
    std::unique_ptr<ListRows> rows;
    if (sameRows && model_->listRows() && model_->listRows()->query() == query)
        rows = model_->listRows()->again();
    if (!rows)
        rows = definition_.readRows ? definition_.readRows(*this, query) : ListRows::make(session_.db, query);
    session_.ui.setBusy(true);
    const std::optional<bool> found = open(*rows);
    if (onlyWhenFound && !found.value_or(false)) {
        session_.ui.setBusy(false);
        return false;  // the list stays as it was
    }
    bool ok = found.has_value();
    if (found && !*found)  // no such row (any more): the list from its start
        ok = rows->openAtStart();
    session_.ui.setBusy(false);
    opened_ = ok;
    recordCount_.reset();
    if (ok && rows->startReached() && rows->endReached())
        recordCount_ = static_cast<int>(rows->rows().size());
    model_->setListRows(std::move(rows));
    applyColumnWidths();
    showCount();
    if (!this->rows().isEmpty())
        setCurrentRow(0);
    return ok;
}

bool ListWindow::openList() {
    return reopen([](ListRows& rows) { return std::optional<bool>(rows.openAtStart()); });
}

bool ListWindow::reopenAt(const QVariant& id) {
    return reopenAround(id, false);
}

bool ListWindow::reopenAround(const QVariant& id, bool sameRows) {
    const bool ok = reopen([&id](ListRows& rows) { return rows.openAtId(id); }, false, sameRows);
    ListRows* rows = model_->listRows();
    if (definition_.readBeforeRow && !rows->startReached()) {
        const QScopedValueRollback locating(locating_, true);
        model_->extend(ListRows::Direction::Backward);
        if (rows->startReached() && rows->endReached())
            recordCount_ = static_cast<int>(rows->rows().size());
        showCount();
    }
    const int row = rows->indexOfId(id);
    if (row >= 0)
        setCurrentRow(row);
    return ok;
}

QString ListWindow::statusText() const {
    if (!opened_)
        return QStringLiteral("  ") + tr("0 záznamů");
    if (!recordCount_)
        return tr(" Počet záznamů: ") + QStringLiteral("?");
    return tr(" Počet záznamů: ") + QString::number(*recordCount_);
}

void ListWindow::showCount() {
    countLabel_->setText(statusText());
    countLabel_->setToolTip(recordCount_ || !opened_ ? QString() : tr("Počet záznamů zjistíte kliknutím"));
}

void ListWindow::countRecords() {
    if (!model_->listRows() || !opened_)
        return;
    session_.ui.setBusy(true);
    const auto counted = model_->listRows()->count();
    session_.ui.setBusy(false);
    if (counted)
        recordCount_ = *counted;
    showCount();
}

QVariant ListWindow::idOf(int row) const {
    if (row < 0 || row >= rows().size())
        return {};
    return rows()[row].value(definition_.idField);
}

bool ListWindow::locateId(const QVariant& id) {
    ListRows* rows = model_->listRows();
    if (!rows)
        return false;
    int row = rows->indexOfId(id);
    if (row < 0 && rows->paged()) {
        // A row not in the list leaves the list where it was.
        if (!reopen([&id](ListRows& r) { return r.openAtId(id); }, true, true))
            return false;
        row = model_->listRows()->indexOfId(id);
    }
    if (row < 0)
        return false;
    setCurrentRow(row);
    return true;
}

const QList<QSqlRecord>& ListWindow::rows() const {
    return model_->rows();
}

int ListWindow::count() const {
    return static_cast<int>(rows().size());
}

bool ListWindow::startReached() const {
    return !model_->listRows() || model_->listRows()->startReached();
}

bool ListWindow::endReached() const {
    return !model_->listRows() || model_->listRows()->endReached();
}

std::optional<int> ListWindow::extendDown() {
    return model_->extend(ListRows::Direction::Forward);
}

std::optional<int> ListWindow::extendUp() {
    return model_->extend(ListRows::Direction::Backward);
}

int ListWindow::currentRow() const {
    const QModelIndex index = ui.DBGrid1->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void ListWindow::setCurrentRow(int row) {
    if (row < 0 || row >= rows().size())
        return;
    const int column = qMax(0, ui.DBGrid1->currentIndex().column());
    const QModelIndex index = model_->index(row, column);
    ui.DBGrid1->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ui.DBGrid1->scrollTo(index);
}

std::optional<QSqlRecord> ListWindow::currentRecord() const {
    const int row = currentRow();
    if (row < 0 || row >= rows().size())
        return std::nullopt;
    return rows()[row];
}

QString ListWindow::cellText(int row, int column) const {
    return model_->text(row, column);
}

QStringList ListWindow::columnFields() const {
    QStringList fields;
    for (const ListColumn& c : columns_)
        fields.append(c.field);
    return fields;
}

QString ListWindow::orderBy() const {
    return order_.join(u',');
}

QString ListWindow::sortTitle() const {
    return sortColumn_ < columns_.size() ? columns_[sortColumn_].title : QString();
}

QString ListWindow::locateText() const {
    return locate_;
}

int ListWindow::searchColumn() const {
    switch (definition_.sort) {
        case ListSort::ColumnToFront:
            return 0;
        case ListSort::ByColumn:
            return sortColumn_;
        case ListSort::None:
            break;
    }
    return definition_.searchColumn;
}

void ListWindow::afterEditor(const std::optional<QVariant>& saved) {
    if (saved)
        reopenAt(*saved);
    ui.DBGrid1->setFocus();
}

void ListWindow::NBtnClick() {
    if (!definition_.onNew)
        return;
    afterEditor(definition_.onNew(*this));
}

void ListWindow::OBtnClick() {
    const auto record = currentRecord();
    if (!definition_.onEdit || !record)
        return;
    afterEditor(definition_.onEdit(*this, *record));
}

void ListWindow::ZBtnClick() {
    const auto record = currentRecord();
    if (definition_.deleteTable.isEmpty() || !record)
        return;
    if (definition_.canDelete && !definition_.canDelete(*this, *record))
        return;
    const QString question = definition_.deleteQuestion.isEmpty() ? tr("Chcete záznam opravdu smazat?")
                                                                  : definition_.deleteQuestion;
    if (session_.ui.ask(question, {Answer::Yes, Answer::No}, Severity::Information) != Answer::Yes)
        return;
    const QVariant id = record->value(definition_.idField);
    if (!DeleteListRow(session_.db, definition_.deleteTable, definition_.idField, id))
        return;
    // The row after the deleted one stays current; after the last row the first becomes current.
    const int row = currentRow();
    const QVariant next = row + 1 < rows().size() ? idOf(row + 1) : id;
    reopenAt(next);
    ui.DBGrid1->setFocus();
}

void ListWindow::VybratBtnClick() {
    const auto record = currentRecord();
    if (PickMode && record && definition_.onPick && definition_.onPick(*this, *record)) {
        locate_.clear();
        ui.LocateT->clear();
        return;
    }
    if (PickMode && record) {
        picked_ = ListPick{record->value(definition_.idField), *record,
                           definition_.pickText ? definition_.pickText(*record) : QString()};
        accept();
        return;
    }
    reject();
}

void ListWindow::ZpetClick() {
    reject();
}

void ListWindow::DBGrid1DblClick() {
    if (PickMode)
        VybratBtnClick();
    else
        OBtnClick();
}

void ListWindow::EmailBtnClick() {
    if (!definition_.mailTo)
        return;
    RunMailMessage(session_, definition_.mailTo(currentRecord()), this);
    ui.DBGrid1->setFocus();
}

void ListWindow::TitleClick(int position) {
    if (definition_.sort == ListSort::None || position < 0 || position >= columns_.size())
        return;
    if (!columns_[position].sortable)
        return;
    if (definition_.sort == ListSort::ColumnToFront) {
        columns_.move(position, 0);
        QStringList order;
        for (int i = 0; i < qMin<qsizetype>(3, columns_.size()); ++i)
            order.append(columnSortTerms(columns_[i]));
        // A large list reads along the index of its first column rather than sorting.
        order_ = columns_[0].sortOrder.isEmpty() ? order : columns_[0].sortOrder;
    } else {
        sortColumn_ = position;
        const QString clicked = columnSortExpression(columns_[position]);
        const QString first = columnSortExpression(columns_[0]);
        if (!columns_[position].sortOrder.isEmpty()) {
            order_ = columns_[position].sortOrder;
        } else {
            order_ = columnSortTerms(columns_[position]);
            if (clicked != first)
                order_.append(columnSortTerms(columns_[0]));
        }
    }
    if (!openList())
        return;
    locate_.clear();
    ui.LocateT->clear();
    ui.DBGrid1->setFocus();
}

void ListWindow::locate(const QString& text) {
    locate_ = text;
    ui.LocateT->setText(text);
    locatePrefix();
}

void ListWindow::locatePrefix() {
    const QScopedValueRollback locating(locating_, true);
    if (definition_.searchKey) {
        if (const auto id = definition_.searchKey(*this, locate_)) {
            if (id->isValid() && locateId(*id)) {
                locate_.clear();
                ui.LocateT->clear();
            }
            ui.DBGrid1->setFocus();
            return;
        }
    }
    int found = -1;
    const int column = searchColumn();
    if (definition_.findRow) {
        found = definition_.findRow(*this, locate_);
    } else {
        found = firstRowStartingWith(locate_);
        // The first match of the rows read is the list's first only when they reach the list's
        // start: the values that begin with the letters need not follow one another ("c" begins
        // "Cibulka" and "Chalupa", with "Čech" between them), so otherwise the list is asked.
        const bool leading = column < columns_.size() && !order_.isEmpty() &&
                             columnSortExpression(columns_[column])
                                     .trimmed()
                                     .compare(order_.first().trimmed(), Qt::CaseInsensitive) == 0;
        QVariant anchor = locate_;
        if (leading && columns_[column].searchValue)
            anchor = columns_[column].searchValue(locate_);
        if (leading && anchor.isValid() && (found < 0 || !startReached()))
            found = reopenAtPrefix(anchor, locate_);
    }
    setCurrentRow(found);
    ui.DBGrid1->setFocus();
}

int ListWindow::firstRowStartingWith(const QString& text) const {
    const int column = searchColumn();
    for (int row = 0; row < rows().size(); ++row) {
        if (model_->text(row, column).startsWith(text, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

int ListWindow::reopenAtPrefix(const QVariant& anchor, const QString& text) {
    ListRows* rows = model_->listRows();
    if (!rows || !rows->paged())
        return firstRowStartingWith(text);
    const QVariant current = idOf(currentRow());
    // A reading that keeps its order finds no row there when none begins so: the list stays.
    if (!reopen([&anchor](ListRows& r) { return r.openAtPrefix(anchor); }, true, true))
        return -1;
    const int found = firstRowStartingWith(text);
    if (found < 0 && !current.isNull())  // nothing begins so: the list stays where it was
        reopenAround(current, true);
    return found;
}

std::optional<int> ListWindow::locateLeading(const std::function<bool(const QVariant&)>& matches) {
    ListRows* rows = model_->listRows();
    if (!rows || !rows->keepsOrder())
        return std::nullopt;
    // The window opens with the match as its first row; rows read above it as the view settles
    // move it down, so it is found again by its id.
    QVariant match;
    const QString idField = definition_.idField;
    if (!reopen(
            [&matches, &match, &idField](ListRows& r) {
                const auto found = r.openAtLeading(matches);
                if (found.value_or(false) && !r.rows().isEmpty())
                    match = r.rows().first().value(idField);
                return found;
            },
            true, true))
        return -1;
    return model_->listRows()->indexOfId(match);
}

void ListWindow::currentChanged() {
    // A row the search text no longer fits ends the search.
    const int row = currentRow();
    if (locate_.isEmpty() || row < 0 || locating_)
        return;
    if (!model_->text(row, searchColumn()).startsWith(locate_, Qt::CaseInsensitive)) {
        locate_.clear();
        ui.LocateT->clear();
    }
}

QPushButton* AddListButton(QHBoxLayout* layout, int index, const QString& name, const QString& text,
                           const QString& toolTip) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    layout->insertWidget(index, button);
    return button;
}

std::optional<QString> TypeAheadText(const QString& text, const QKeyEvent& event) {
    if (event.key() == Qt::Key_Backspace)
        return text.chopped(qMin<qsizetype>(1, text.size()));
    const QString typed = event.text();
    if (typed.isEmpty() || !typed.at(0).isPrint() ||
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return std::nullopt;
    return text + typed;
}

bool ListWindow::FormKeyPress(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            DBGrid1DblClick();
            return true;
        case Qt::Key_Escape:
            reject();
            return true;
        default:
            break;
    }
    const std::optional<QString> text = TypeAheadText(locate_, *event);
    if (!text)
        return false;
    locate_ = *text;
    ui.LocateT->setText(locate_);
    locatePrefix();
    return true;
}

QList<FilterRow> ListWindow::filterRows() {
    QSqlRecord layout;
    if (!rows().isEmpty()) {
        layout = rows().first();
    } else {
        layout = ListFieldLayout(session_.db, definition_.select, definition_.paging);
    }
    QList<FilterRow> rows;
    for (const ListColumn& c : columns_) {
        if (c.filterExpression.isEmpty())
            continue;
        const int field = layout.indexOf(c.field);
        rows.append(
            FilterRowForField(c.title, c.field, field >= 0 ? layout.field(field).metaType() : QMetaType()));
    }
    return rows;
}

bool ListWindow::applyFilter(const QList<FilterCondition>& conditions) {
    QHash<QString, QString> expressions;
    for (const ListColumn& c : definition_.columns) {
        if (!c.filterExpression.isEmpty())
            expressions.insert(c.field, c.filterExpression);
    }
    const auto condition = FilterSqlCondition(conditions, expressions, QStringLiteral("filtr"));
    if (!condition)
        return false;
    filter_ = condition;
    const bool ok = openList();
    ui.DBGrid1->setFocus();
    return ok;
}

bool ListWindow::resetFilter() {
    filter_.reset();
    const bool ok = openList();
    ui.DBGrid1->setFocus();
    return ok;
}

bool ListWindow::setWhere(const QString& where) {
    return setWhere(where, definition_.values);
}

bool ListWindow::setWhere(const QString& where, const QList<QPair<QString, QVariant>>& values) {
    definition_.where = where;
    definition_.values = values;
    const bool ok = openList();
    ui.DBGrid1->setFocus();
    return ok;
}

void ListWindow::setPaging(const ListPaging& paging, const QString& where,
                           const QList<QPair<QString, QVariant>>& values) {
    definition_.paging = paging;
    definition_.where = where;
    definition_.values = values;
}

bool ListWindow::openFilter() {
    const auto conditions = RunFilterBuilder(session_, filterRows());
    if (!conditions)
        return false;
    return applyFilter(*conditions);
}

void ListWindow::firstShow() {
    // A caller that prepared the list itself is not overruled.
    if (!prepared_)
        FormShow();
}

// The list's keys come first wherever the focus is (the window previews them), so Enter and Esc
// are the list's own rather than the dialog's.
void ListWindow::keyPressEvent(QKeyEvent* event) {
    if (FormKeyPress(event))
        return;
    UiFormDialog::keyPressEvent(event);
}

bool ListWindow::eventFilter(QObject* object, QEvent* event) {
    if (object == countLabel_ && event->type() == QEvent::MouseButtonPress) {
        countRecords();
        return true;
    }
    if (object == ui.DBGrid1 && event->type() == QEvent::KeyPress &&
        FormKeyPress(static_cast<QKeyEvent*>(event)))
        return true;
    return UiFormDialog::eventFilter(object, event);
}

}  // namespace karmo
