/*
 * Collects owners' addresses in a local SQLite table and turns them into a text export, a label
 * sheet or e-mail windows, driven from a panel beside the owner grid. The panel converts an owner
 * record with MailingAddressOf, stores it through MailingList and then calls reread, which refills
 * entries_ and the table model from the database, so the screen follows the table. The output
 * buttons read the table afresh and hand the entries to free functions that keep no state. The
 * database connection and the panel's widgets are both made on first need, so grid_ and model_ are
 * null until build has run.
 */
#include "clients/mailing_list.h"

#include <QAction>
#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QUuid>
#include <QVBoxLayout>

#include "clients/owners_list.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/db/schema_registry.h"
#include "core/db/sql_error.h"
#include "core/dialogs/count_dialog.h"
#include "core/mail/mail_message_dialog.h"
#include "core/output/document_template.h"
#include "core/output/output_files.h"

namespace karmo {

namespace {

// This number is tied to the columns A1 to A6 in the SQL below and to the six letters of kLines in
// PrintMailingLabels; they have to change together.
constexpr int kMailingLines = 6;

// Joining name parts with blanks leaves blanks in front when the first parts are empty: without a
// title, " Jan Novák" becomes "Jan Novák". Only plain spaces at the start are dropped; tabs and
// trailing spaces stay.
QString mailingWithoutLeadingBlanks(QString text) {
    while (text.startsWith(u' '))
        text.remove(0, 1);
    return text;
}

}  // namespace

// The result has exactly six lines, whichever source is used, because short addresses are padded
// with empty ones. "Firma|Dlouhá 5" gives two lines and four empty ones; the seventh and later
// parts of a longer postal address are dropped. Empty parts between two bars keep their place as
// empty lines.
MailingAddress MailingAddressOf(const QSqlRecord& owner) {
    auto v = [&owner](const char* field) { return owner.value(QString::fromLatin1(field)).toString(); };
    MailingAddress address;
    const QString postal = v("postadr");
    // A postal address of blanks alone counts as none, so the owner's name and street are used
    // instead.
    if (!postal.trimmed().isEmpty()) {
        address.lines = postal.split(u'|').mid(0, kMailingLines);
    } else {
        address.lines = {mailingWithoutLeadingBlanks(v("titul") + u' ' + v("jmeno") + u' ' + v("prijmeni")),
                         v("ulice") + u' ' + v("cp"), v("psc") + u' ' + v("obec")};
    }
    while (address.lines.size() < kMailingLines)
        address.lines.append(QString());
    address.email = v("email");
    return address;
}

// Three filled lines "Jan Novák", "Dlouhá 5" and "110 00 Praha" give "Jan Novák, Dlouhá 5, 110 00
// Praha". Reading with value() makes a list shorter than six lines act as if it were padded.
QString MailingNameText(const MailingAddress& address) {
    QString text = address.lines.value(0);
    for (int i = 1; i < kMailingLines; ++i) {
        if (!address.lines.value(i).isEmpty())
            text += QStringLiteral(", ") + address.lines.value(i);
    }
    return text;
}

// The connection name gets a fresh UUID because Qt keeps connections in a table keyed by name, and
// adding a name already in use would replace the other object's connection. Nothing is opened
// here.
MailingList::MailingList(Session& session)
    : session_(session), connection_(QStringLiteral("mailing-list-") + QUuid::createUuid().toString()) {}

// The first call decides for the life of the object: a failed open is remembered in open_ and not
// tried again. From that call on the connection name is registered with Qt, even when opening
// failed, which is why the destructor tests tried_ and not open_.
bool MailingList::ensureOpen() {
    if (tried_)
        return open_;
    tried_ = true;
    const QString file = session_.paths.localDatabase();
    // SQLite creates a missing database file but not the folder it lies in.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(file);
    QString error;
    // The list counts as open only when its tables could be ensured as well, so the statements
    // below can rely on Adresy.
    open_ = db.open() && SchemaRegistry::global().ensureLocal(db, &error);
    return open_;
}

MailingList::~MailingList() {
    // Without a first use there is no registered connection to remove.
    if (!tried_)
        return;
    {
        // The handle lives in a block of its own so that it is gone before removeDatabase; Qt
        // warns about a connection still in use when a QSqlDatabase copy survives. Passing false
        // keeps the lookup from opening a closed connection.
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

bool MailingList::clear() {
    if (!ensureOpen())
        return false;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    return query.exec(QStringLiteral("DELETE FROM Adresy"));
}

// The panel passes the returned id to reread to select the new row. Unlike the other methods,
// which just return a failure, this one reports it, and a list that could not be opened takes the
// same path.
std::optional<qint64> MailingList::add(const MailingAddress& address) {
    const QString statement =
        QStringLiteral("INSERT INTO Adresy (A1, A2, A3, A4, A5, A6, Email) VALUES (?, ?, ?, ?, ?, ?, ?)");
    ensureOpen();
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    bool ok = open_ && query.prepare(statement);
    if (ok) {
        // The values are bound by position, so the order has to be that of the statement: six
        // lines, then the e-mail address.
        for (int i = 0; i < kMailingLines; ++i)
            query.addBindValue(address.lines.value(i));
        query.addBindValue(address.email);
        ok = query.exec();
    }
    if (!ok) {
        // When the file never opened, the query was not run and has no error text of its own, so
        // an empty text is reported.
        ReportSqlError(session_, statement, open_ ? query.lastError().text() : QString());
        return std::nullopt;
    }
    return query.lastInsertId().toLongLong();
}

bool MailingList::remove(qint64 id) {
    if (!ensureOpen())
        return false;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (!query.prepare(QStringLiteral("DELETE FROM Adresy WHERE ID = ?")))
        return false;
    query.addBindValue(id);
    return query.exec();
}

// A table without rows gives an empty list, while a failure gives nullopt; EmailBtnClick depends
// on that difference.
std::optional<QList<MailingEntry>> MailingList::entries() {
    if (!ensureOpen())
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    // Ordering by ID keeps the entries in a fixed order, which the label positions, the mail
    // counters and the rows of the panel follow.
    if (!query.exec(QStringLiteral("SELECT ID, A1, A2, A3, A4, A5, A6, Email FROM Adresy ORDER BY ID")))
        return std::nullopt;
    QList<MailingEntry> entries;
    while (query.next()) {
        MailingEntry entry;
        entry.id = query.value(0).toLongLong();
        // Column 0 is the id, so line i is read from column i + 1 and the e-mail address from
        // column 7.
        for (int i = 0; i < kMailingLines; ++i)
            entry.address.lines.append(query.value(1 + i).toString());
        entry.address.email = query.value(7).toString();
        entries.append(entry);
    }
    return entries;
}

QStringList MailingListTextLines(const QList<MailingEntry>& entries) {
    QStringList lines = {MailingListPanel::tr("V Y B R A N Ý  S E Z N A M  Z  K A R T O T É K Y"), QString()};
    for (const MailingEntry& entry : entries)
        lines.append(MailingNameText(entry.address));
    return lines;
}

// The title and the blank line are written even when there are no entries.
bool WriteMailingListText(Session& session, const QList<MailingEntry>& entries) {
    TextReportFile file(session, QStringLiteral("sestava.txt"), TextReportFile::Encoding::Cp1250);
    file.addLines(MailingListTextLines(entries));
    return file.finish(MailingListPanel::tr("Seznam byl uložen do souboru ") +
                       ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

// Fills a copy of the label template by replacing placeholders, saves it to the temp folder and
// opens it. False comes back when the user cancels the question or saving fails; an unusable
// template is left to PrintLabels, called with no labels.
bool PrintMailingLabels(Session& session, const QList<MailingEntry>& entries) {
    const QString path = LabelTemplatePath(session);
    // Without a template the user is not asked for the first label at all.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return PrintLabels(session, 1, {});
    int first = 1;
    if (!AskInteger(session, QString(), MailingListPanel::tr("Zadejte pořadové číslo prvního štítku"), first))
        return false;
    const QString extension = GetTemplateExtension(session.paths);
    auto sheet =
        DocumentTemplate::load(path, session.paths.templatesFolder() + QStringLiteral("Stitky/"), extension);
    if (!sheet)
        return PrintLabels(session, 1, {});
    static const QChar kLines[] = {u'a', u'b', u'c', u'd', u'e', u'f'};
    for (qsizetype k = 0; k < entries.size(); ++k) {
        // Entries take consecutive slots from the chosen one: with 3 entered, the first entry goes
        // to slot 3 and the second to slot 4. Entries that fall outside 1 to kLabelSlots are
        // skipped, as there is one sheet only.
        const qsizetype slot = first + k;
        if (slot < 1 || slot > kLabelSlots)
            continue;
        for (int line = 0; line < kMailingLines; ++line)
            sheet->replace(LabelPlaceholder(int(slot), kLines[line]),
                           mailingWithoutLeadingBlanks(entries[k].address.lines.value(line)));
    }
    // This has to run after the filling: it blanks the placeholders of the slots that got no
    // entry, which would otherwise be printed as text.
    for (int slot = 1; slot <= kLabelSlots; ++slot)
        for (QChar line : kLines)
            sheet->replace(LabelPlaceholder(slot, line), QString());
    // The saved file keeps the template's extension, since ShellOpen starts the program by it.
    const QString fileName = QStringLiteral("sestava.") + extension;
    if (!sheet->save(session, fileName))
        return false;
    return ShellOpen(session, session.paths.tempFolder() + fileName);
}

// With three entries of which the second has no e-mail address, two windows open, marked "1/3" and
// "3/3", and the result is 2.
int SendMailingListMail(Session& session, const QList<MailingEntry>& entries, QWidget* parent) {
    int opened = 0;
    const QString count = QString::number(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const MailingAddress& address = entries[i].address;
        if (address.email.isEmpty())
            continue;
        MailAddressee to;
        to.address = address.email;
        to.clientText = MailingNameText(address);
        to.counter = QString::number(i + 1) + u'/' + count;
        // Sent or cancelled, the next address follows.
        RunMailMessage(session, to, parent);
        ++opened;
    }
    return opened;
}

// Only the commands on the owner grid are set up here; they are children of that grid, while their
// slots belong to the panel. The filter goes on both the grid and its viewport because key presses
// reach the grid and double clicks reach the viewport.
MailingListPanel::MailingListPanel(Session& session, TfMajitele& owners)
    : QWidget(&owners),
      session_(session),
      owners_(owners),
      ownerGrid_(owners.grid()),
      ownerView_(owners.grid()->viewport()),
      list_(session) {
    setObjectName(QStringLiteral("MailingList"));

    // The owner grid's commands that fill the list.
    QTableView* ownerGrid = owners.grid();
    auto* toggle = new QAction(tr("Seznam"), ownerGrid);
    toggle->setObjectName(QStringLiteral("miSeznam"));
    toggle->setShortcut(Qt::Key_F5);
    // The address grid has its own F5 action. Limiting each shortcut to the widget with the focus
    // keeps the two from being ambiguous.
    toggle->setShortcutContext(Qt::WidgetShortcut);
    connect(toggle, &QAction::triggered, this, &MailingListPanel::miSeznamClick);
    addOne_ = new QAction(tr("Do seznamu"), ownerGrid);
    addOne_->setObjectName(QStringLiteral("miDoSeznamu"));
    addOne_->setShortcut(Qt::Key_Insert);
    addOne_->setShortcutContext(Qt::WidgetShortcut);
    // Insert does nothing until the panel is shown; miSeznamClick switches the action together
    // with the panel's visibility.
    addOne_->setEnabled(false);
    connect(addOne_, &QAction::triggered, this, [this] { miDoSeznamuClick(true); });
    auto* addAll = new QAction(tr("Vše do seznamu"), ownerGrid);
    addAll->setObjectName(QStringLiteral("miVseDoSeznamu"));
    connect(addAll, &QAction::triggered, this, &MailingListPanel::miVseDoSeznamuClick);
    ownerGrid->addActions({toggle, addOne_, addAll});
    ownerGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    ownerGrid->installEventFilter(this);
    ownerGrid->viewport()->installEventFilter(this);
}

// Can be called repeatedly: grid_ doubles as the mark that the widgets exist. Code that uses
// model_ or count_ has to come after it.
void MailingListPanel::build() {
    if (grid_)
        return;
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid2"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setToolTip(owners_.grid()->horizontalHeader()->toolTip());
    // The columns are the six lines, the e-mail address and the id, in the order in which reread
    // appends the cells.
    model_ = new QStandardItemModel(0, 8, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"),
                                       QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("A6"),
                                       QStringLiteral("Email"), QStringLiteral("ID")});
    grid_->setModel(model_);
    // A clicked title moves its column to the front; the entries keep their order.
    grid_->horizontalHeader()->setSectionsClickable(true);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        QHeaderView* header = grid_->horizontalHeader();
        // Only the visual position changes; the model's columns stay as they are, so reread needs
        // no knowledge of the move.
        header->moveSection(header->visualIndex(column), 0);
    });
    for (int c = 0; c < 7; ++c)
        grid_->setColumnWidth(c, 100);
    grid_->setColumnWidth(7, 48);

    count_ = new QLabel(QStringLiteral("0"), this);
    count_->setObjectName(QStringLiteral("Pocet"));
    auto* email = new QPushButton(tr("e-mail"), this);
    email->setObjectName(QStringLiteral("EmailBtn"));
    email->setToolTip(tr("odešle maily na vybrané adresy"));
    auto* exportText = new QPushButton(tr("Export"), this);
    exportText->setObjectName(QStringLiteral("ExpBtn"));
    exportText->setToolTip(tr("export vybraných adres do textového souboru"));
    auto* labels = new QPushButton(tr("Štítky"), this);
    labels->setObjectName(QStringLiteral("StitkyBtn1"));
    labels->setToolTip(tr("tisk štítků z vybraného seznamu"));
    // In a dialog, an auto-default button would be pressed by Enter, which in the owner grid is
    // meant to add an owner.
    for (QPushButton* button : {email, exportText, labels})
        button->setAutoDefault(false);
    connect(email, &QPushButton::clicked, this, &MailingListPanel::EmailBtnClick);
    connect(exportText, &QPushButton::clicked, this, &MailingListPanel::ExpBtnClick);
    connect(labels, &QPushButton::clicked, this, &MailingListPanel::StitkyBtn1Click);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("Počet:"), this));
    bottom->addWidget(count_);
    bottom->addStretch(1);
    bottom->addWidget(email);
    bottom->addWidget(exportText);
    bottom->addWidget(labels);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_, 1);
    layout->addLayout(bottom);

    // The address grid's own menu.
    auto* close = new QAction(tr("Zavřít"), grid_);
    close->setObjectName(QStringLiteral("miZavrit"));
    close->setShortcut(Qt::Key_F5);
    close->setShortcutContext(Qt::WidgetShortcut);
    connect(close, &QAction::triggered, this, &MailingListPanel::miSeznamClick);
    auto* remove = new QAction(tr("Smazat"), grid_);
    remove->setObjectName(QStringLiteral("miSmazat"));
    remove->setShortcut(Qt::Key_Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    connect(remove, &QAction::triggered, this, &MailingListPanel::miSmazatClick);
    grid_->addActions({close, remove});
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

bool MailingListPanel::eventFilter(QObject* object, QEvent* event) {
    // The event alone decides whether the register is looked at: its grid also sends events while
    // the register is being destroyed (hidden by the dialog's destructor, its children removed),
    // and then nothing of the register may be touched.
    const bool doubleClick = object == ownerView_ && event->type() == QEvent::MouseButtonDblClick;
    bool enter = false;
    if (object == ownerGrid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    // The order of the tests matters: the register is read last, after the event has proved to be
    // a double click or Enter. In pick mode, or with the panel hidden, the event goes on to the
    // grid's usual handling.
    if ((!doubleClick && !enter) || isHidden() || owners_.PickMode)
        return QWidget::eventFilter(object, event);
    miDoSeznamuClick(false);
    // Returning true consumes the event, so the grid does not act on the same double click or
    // Enter as well.
    return true;
}

MailingListPanel::~MailingListPanel() = default;

// Gives -1 both before the grid is built and when no row is current; otherwise the number is also
// the index into entries_.
int MailingListPanel::currentEntry() const {
    const QModelIndex index = grid_ ? grid_->currentIndex() : QModelIndex();
    return index.isValid() ? index.row() : -1;
}

// A row out of range is ignored, so reread can pass 0 or -1 for an empty list without testing
// first.
void MailingListPanel::setCurrentEntry(int row) {
    if (model_ && row >= 0 && row < model_->rowCount())
        grid_->setCurrentIndex(model_->index(row, 0));
}

// Builds the widgets if needed, so the pointer returned is not null even while the panel has never
// been shown.
QTableView* MailingListPanel::grid() {
    build();
    return grid_;
}

// Reloads everything from the table and picks the current row: the entry with the id `locate`, the
// last row when that id is absent, the first row when no id is given. A table that cannot be read
// shows as an empty list.
void MailingListPanel::reread(std::optional<qint64> locate) {
    build();
    entries_ = list_.entries().value_or(QList<MailingEntry>());
    // Dropping the rows keeps the column titles, which clearing the whole model would remove. The
    // model owns the items appended below and frees them here.
    model_->setRowCount(0);
    int located = -1;
    for (const MailingEntry& entry : entries_) {
        QList<QStandardItem*> cells;
        for (const QString& line : entry.address.lines)
            cells.append(new QStandardItem(line));
        cells.append(new QStandardItem(entry.address.email));
        cells.append(new QStandardItem(QString::number(entry.id)));
        model_->appendRow(cells);
        if (locate && entry.id == *locate)
            located = model_->rowCount() - 1;
    }
    count_->setText(QString::number(entries_.size()));
    if (locate)
        setCurrentEntry(located >= 0 ? located : model_->rowCount() - 1);
    else
        setCurrentEntry(0);
}

// Both F5 actions end here, so the same key opens the panel from the owner grid and closes it from
// the address grid.
void MailingListPanel::miSeznamClick() {
    const bool show = isHidden();
    if (show) {
        QWidget* window = owners_.window();
        // The window is only ever widened, to make room for two grids side by side; hiding the
        // panel does not shrink it again.
        if (window->width() < 900)
            window->resize(900, window->height());
        // Each showing starts a new list.
        list_.clear();
        reread();
    }
    setVisible(show);
    addOne_->setEnabled(show);
    // The focus returns to the owner grid, where F5 and Insert work for the next step.
    owners_.grid()->setFocus();
}

// Without a current owner, or when the insert fails, the list and the selection stay as they were.
void MailingListPanel::miDoSeznamuClick(bool fromMenu) {
    const auto owner = owners_.currentRecord();
    if (!owner)
        return;
    const auto id = list_.add(MailingAddressOf(*owner));
    if (!id)
        return;
    reread(id);
    // Repeated Insert adds one owner after another.
    if (fromMenu && owners_.currentRow() + 1 < owners_.count())
        owners_.setCurrentRow(owners_.currentRow() + 1);
    owners_.grid()->setFocus();
}

// Reads all rows of the owner list's query from the database rather than the rows the grid holds,
// and appends them to the entries already there. The panel is refreshed once at the end, not after
// each insert.
void MailingListPanel::miVseDoSeznamuClick() {
    const auto owners = session_.db.select(owners_.query());
    if (!owners)
        return;
    for (const QSqlRecord& owner : *owners)
        list_.add(MailingAddressOf(owner));  // a failed insert is reported; the next owner follows
    reread();
    owners_.grid()->setFocus();
}

void MailingListPanel::miSmazatClick() {
    const int row = currentEntry();
    if (row < 0 || row >= entries_.size())
        return;
    list_.remove(entries_[row].id);
    // The list stays on the entry that followed, or on the last one.
    const std::optional<qint64> next =
        row + 1 < entries_.size() ? std::optional<qint64>(entries_[row + 1].id) : std::optional<qint64>(-1);
    // The id of the following entry had to be taken before this call, which replaces entries_.
    // With ids 4, 7 and 9, deleting 7 selects 9; deleting 9 passes -1, which matches no entry, so
    // reread falls back to the last row, 7.
    reread(next);
    grid_->setFocus();
}

// An unreadable table is reported here instead of passing for an empty list.
void MailingListPanel::EmailBtnClick() {
    if (const auto entries = list_.entries())
        SendMailingListMail(session_, *entries, &owners_);
    else
        ReportSqlError(session_, QStringLiteral("SELECT * FROM Adresy"), QString());
    owners_.grid()->setFocus();
}

void MailingListPanel::ExpBtnClick() {
    WriteMailingListText(session_, list_.entries().value_or(QList<MailingEntry>()));
    owners_.grid()->setFocus();
}

// The entries come from the table and not from entries_, in id order, which decides the label each
// one gets.
void MailingListPanel::StitkyBtn1Click() {
    PrintMailingLabels(session_, list_.entries().value_or(QList<MailingEntry>()));
    owners_.grid()->setFocus();
}

// Swaps the grid in its layout for a splitter holding the grid and the panel. The panel belongs to
// its parent widget, so the caller must not delete it. Where the grid's parent has no box layout,
// the panel stays a hidden child of the owner window.
MailingListPanel* AttachMailingList(Session& session, TfMajitele& owners) {
    QTableView* grid = owners.grid();
    auto* layout = qobject_cast<QBoxLayout*>(grid->parentWidget()->layout());
    auto* panel = new MailingListPanel(session, owners);
    // An explicit hide keeps the panel from appearing with its parent, and miSeznamClick reads
    // this state to decide that the first call shows it.
    panel->hide();
    if (!layout)
        return panel;
    auto* splitter = new QSplitter(Qt::Horizontal, grid->parentWidget());
    splitter->setObjectName(QStringLiteral("MailingSplitter"));
    // The splitter has to take the grid's place before the grid moves into it. replaceWidget hands
    // back the old layout item, which the caller owns; deleting it leaves the grid itself alive.
    delete layout->replaceWidget(grid, splitter);
    splitter->addWidget(grid);
    splitter->addWidget(panel);
    // Extra width goes to the owner grid.
    splitter->setStretchFactor(0, 1);
    return panel;
}

}  // namespace karmo
