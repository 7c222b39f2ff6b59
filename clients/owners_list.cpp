/*
 * Runs the register of owners: a list window set up by a definition of its columns, paging, order
 * and card callbacks, with extra buttons that start the reports. The text and spreadsheet exports
 * hand on the list's own query, while labels and the business card read whole records again by id,
 * because the paged rows carry only some columns. PickMode has to be set before FormShow, which
 * sets up the grid and the labels button from it. A pick takes a register from the ready-built
 * supply, runs it modally, copies the result and gives the register back.
 */
#include "clients/owners_list.h"
#include "clients/card_index.h"
#include "clients/list_reads.h"
#include "clients/mailing_list.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <algorithm>

#include "clients/owner_card_form.h"
#include "clients/owner_reports.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/list_window.h"
#include "core/plugin/built_ahead.h"
#include "core/plugin/commands.h"

namespace karmo {

namespace {

// Needed because the pick text begins with the title and a blank, which leaves a blank in front
// when the title is empty.
QString withoutLeadingBlanks(const QString& text) {
    qsizetype blanks = 0;
    while (blanks < text.size() && text[blanks] == u' ')
        ++blanks;
    return text.mid(blanks);
}

// The field name goes in twice, as the first and the sixth member. The braces fill ListColumn by
// position, so a change in the order of its members must be followed here.
ListColumn ownerColumn(const char* field, const QString& title, int width,
                       Qt::Alignment alignment = Qt::AlignLeft) {
    const QString name = QString::fromLatin1(field);
    return ListColumn{name, title, width, alignment, {}, name, {}};
}

}  // namespace

QString OwnerPickText(const QSqlRecord& row) {
    auto v = [&row](const char* field) { return row.value(QString::fromLatin1(field)).toString(); };
    // The separators do not depend on the fields: an owner with a surname alone gives the surname
    // followed by ",  ,  ", the two blanks in front having been dropped.
    return withoutLeadingBlanks(v("titul") + u' ' + v("jmeno") + u' ' + v("prijmeni") + QStringLiteral(", ") +
                                v("ulice") + u' ' + v("cp") + QStringLiteral(", ") + v("psc") + u' ' +
                                v("obec"));
}

void OwnersListRowLook(const QSqlRecord& row, bool highlighted, ListRowLook& look) {
    // A null credit is read as 0 and coloured accordingly.
    look.text = OwnerCreditColour(row.value(QStringLiteral("kredit")).toDouble(), highlighted);
    // A null rating would be read as 0 and pass the test below 100, so it is ruled out first. A
    // rating of 99 is underlined, 100 and null are not.
    look.font.setUnderline(!row.value(QStringLiteral("bonita")).isNull() &&
                           row.value(QStringLiteral("bonita")).toInt() < 100);
}

namespace {

// Handed to ListWindow as a function, not as a finished value, so its texts are translated when it
// is called.
ListDefinition ownersDefinition() {
    ListDefinition d;
    d.objectName = QStringLiteral("fMajitele");
    d.caption = TfMajitele::tr("Seznam majitelů");
    // The shown columns and the postal address the mailing list takes; the card and the business
    // card read the whole record when they need it.
    d.paging = ListPaging{
        .columns = QStringLiteral("id, prijmeni, jmeno, titul, ulice, cp, psc, obec, tel1, tel2, fax, email, "
                                  "typ, ico, dic, chovatel, kateg, bonita, kredit, sleva, postadr"),
        .from = QStringLiteral("majitel"),
        .id = QStringLiteral("id")};
    // Read by the index majitel_seznam in this order.
    d.initialOrder = {QStringLiteral("prijmeni"), QStringLiteral("jmeno"), QStringLiteral("ulice")};
    // Each field here also stands in the paging columns above, in lower case, which the record
    // lookup by name accepts. A column added here must be added there too, or its cells have no
    // value to show.
    d.columns = {
        ownerColumn("PRIJMENI", TfMajitele::tr("Příjmení"), 135),
        ownerColumn("JMENO", TfMajitele::tr("Jméno"), 95),
        ownerColumn("TITUL", TfMajitele::tr("Titul"), 39),
        ownerColumn("ULICE", TfMajitele::tr("Ulice"), 99),
        ownerColumn("CP", TfMajitele::tr("č.p."), 33),
        ownerColumn("PSC", TfMajitele::tr("PSČ"), 36),
        ownerColumn("OBEC", TfMajitele::tr("Obec"), 120),
        ownerColumn("TEL1", TfMajitele::tr("Telefon"), 75),
        ownerColumn("TEL2", TfMajitele::tr("Mobil"), 72),
        ownerColumn("FAX", TfMajitele::tr("Fax"), 72),
        ownerColumn("EMAIL", TfMajitele::tr("email"), 113),
        ownerColumn("TYP", TfMajitele::tr("typ"), 42),
        ownerColumn("ICO", TfMajitele::tr("IČO"), 64),
        ownerColumn("DIC", TfMajitele::tr("DIČ"), 85),
        ownerColumn("CHOVATEL", TfMajitele::tr("chovatel"), 78),
        ownerColumn("KATEG", TfMajitele::tr("kategorie"), 50),
        ownerColumn("BONITA", TfMajitele::tr("bonita"), 36, Qt::AlignRight),
        ownerColumn("KREDIT", TfMajitele::tr("kredit"), 44, Qt::AlignRight),
        ownerColumn("SLEVA", TfMajitele::tr("sleva"), 38, Qt::AlignRight),
        ownerColumn("ID", TfMajitele::tr("ID"), 43, Qt::AlignRight),
    };
    d.sort = ListSort::ColumnToFront;
    // The card lives on the stack for the length of the modal run, so the saved id has to be taken
    // before it goes out of scope. Closing the card without a save returns nullopt.
    d.onNew = [](ListWindow& w) -> std::optional<QVariant> {
        TfMajitel card(w.session(), &w);
        card.IsNew = true;
        card.FormShow();
        w.session().ui.runModal(card);
        if (const auto id = card.savedOwnerId())
            return QVariant(*id);
        return std::nullopt;
    };
    // Takes only the id from the list's row and reads the whole owner again, so the card is filled
    // with all columns and with what the database holds now. If that read gives no owner, no card
    // opens.
    d.onEdit = [](ListWindow& w, const QSqlRecord& row) -> std::optional<QVariant> {
        const auto owner = OwnerRecord(w.session().db, row.value(QStringLiteral("id")));
        if (!owner)
            return std::nullopt;
        TfMajitel card(w.session(), &w);
        card.IsNew = false;
        // The fields are filled before FormShow, and IsNew is cleared before both, so the card is
        // complete when it is shown.
        card.fillFromRow(*owner);
        card.FormShow();
        w.session().ui.runModal(card);
        if (const auto id = card.savedOwnerId())
            return QVariant(*id);
        return std::nullopt;
    };
    d.pickText = OwnerPickText;
    d.rowLook = OwnersListRowLook;
    return d;
}

}  // namespace

TfMajitele::TfMajitele(Session& session, QWidget* parent) : ListWindow(session, &ownersDefinition, parent) {
    newButton()->setToolTip(tr("založit novou kartu majitele"));
    editButton()->setToolTip(tr("oprava údajů na kartě majitele"));
    pickButton()->setToolTip(tr("vybere záznam a zavře okno"));
    closeButton()->setToolTip(tr("zavře okno"));

    QHBoxLayout* buttons = buttonLayout();
    // The position after the edit button. Each added button takes `at` and moves it on by one, so
    // the order of the calls below is the order on screen.
    int at = buttons->indexOf(editButton()) + 1;
    // Kept in a member, unlike the other added buttons, because FormShow hides it while picking.
    labels_ = AddListButton(buttons, at++, QStringLiteral("Najdi"), tr("Štítky"), tr("tisk štítků"));
    auto* vip =
        AddListButton(buttons, at++, QStringLiteral("VIPBtn"), tr("VIP"), tr("seznam majitelů se slevou"));
    auto* kat = AddListButton(buttons, at++, QStringLiteral("KatBtn"), tr("Kateg."),
                              tr("seznam majitelů dle katerorií"));
    auto* filtr = AddListButton(buttons, at++, QStringLiteral("FiltrBtn"), tr("Filtr"),
                                tr("zobrazí okno pro zadání kritéria výběru záznamů"));
    auto* nul = AddListButton(buttons, at++, QStringLiteral("NulBtn"), tr("Nulovat filtr"),
                              tr("vynuluje podmínky a zobrazí celý seznam"));
    auto* exportText = AddListButton(buttons, at++, QStringLiteral("ExportBtn"), tr("Export"),
                                     tr("export seznamu do textového souboru"));
    auto* exportSheet = AddListButton(buttons, at++, QStringLiteral("XLSExportBtn"), tr("Export XLS"),
                                      tr("export seznamu do XLS souboru"));
    auto* card = AddListButton(buttons, at++, QStringLiteral("VizitkaBtn"), tr("Vizitka"),
                               tr("export vizitky do textového souboru pro tisk"));
    auto* help = AddListButton(buttons, at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), tr("nápověda"));
    connect(labels_, &QPushButton::clicked, this, &TfMajitele::NajdiClick);
    connect(vip, &QPushButton::clicked, this, &TfMajitele::VIPBtnClick);
    connect(kat, &QPushButton::clicked, this, &TfMajitele::KatBtnClick);
    connect(filtr, &QPushButton::clicked, this, &TfMajitele::FiltrBtnClick);
    connect(nul, &QPushButton::clicked, this, &TfMajitele::NulBtnClick);
    connect(exportText, &QPushButton::clicked, this, &TfMajitele::ExportBtnClick);
    connect(exportSheet, &QPushButton::clicked, this, &TfMajitele::XLSExportBtnClick);
    connect(card, &QPushButton::clicked, this, &TfMajitele::VizitkaBtnClick);
    connect(help, &QPushButton::clicked, this, &TfMajitele::HelpBtnClick);

    // The hint belongs to the title row, where a click sorts.
    grid()->horizontalHeader()->setToolTip(
        tr("parametr pro třídění a vyhledávání nastavíte kliknutím na záhlaví  požadovaného sloupce"));
    // The status bar is the parent and deletes the label, so the class holds a plain pointer.
    selected_ = new QLabel(statusBar());
    selected_->setObjectName(QStringLiteral("SelectedCount"));
    selected_->setMinimumWidth(50);
    selected_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusBar()->addPermanentWidget(selected_);
    // Tied to the selection model the grid has now. Qt gives a view a new one when setModel is
    // called, so setting another model later would leave the count standing still.
    connect(grid()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { showSelectedCount(); });
    AttachMailingList(session, *this);
}

// The label's text is put together from a translated word and a number, so it has to be built
// again once the language changes.
void TfMajitele::retranslate() {
    ListWindow::retranslate();
    showSelectedCount();
}

// selectedRows() gives one index per fully selected row, so rows are counted and not cells.
void TfMajitele::showSelectedCount() {
    selected_->setText(tr("Vybráno: ") + QString::number(grid()->selectionModel()->selectedRows().size()));
}

// Sets shown_ first, so that firstShow() does not prepare the list a second time. PickMode is read
// here: picking allows one row and hides the labels button, otherwise several rows can be selected
// for labels.
void TfMajitele::FormShow() {
    shown_ = true;
    labels_->setVisible(!PickMode);
    grid()->setSelectionMode(PickMode ? QAbstractItemView::SingleSelection
                                      : QAbstractItemView::ExtendedSelection);
    ListWindow::FormShow();
    selected_->setText(tr("Vybráno: 0"));
}

// Covers a register shown without a call of FormShow() by its caller; such a one is prepared here
// on its first showing.
void TfMajitele::firstShow() {
    // A caller that prepared the list itself is not overruled.
    if (!shown_)
        FormShow();
}

QList<QSqlRecord> TfMajitele::selectedRecords() {
    QList<int> positions;
    for (const QModelIndex& index : grid()->selectionModel()->selectedRows())
        positions.append(index.row());
    // The selection model does not promise the rows in list order, so they are sorted; rows
    // selected as 7, 2, 5 are handled as 2, 5, 7.
    std::sort(positions.begin(), positions.end());
    QVariantList ids;
    for (int row : positions) {
        // Passes over positions outside the rows read so far, which have no record to take an id
        // from.
        if (row >= 0 && row < rows().size())
            ids.append(rows()[row].value(QStringLiteral("id")));
    }
    // A failed read gives an empty list, which the caller cannot tell from an empty selection.
    return OwnerRecords(session().db, ids).value_or(QList<QSqlRecord>());
}

// Focus goes back to the grid whatever the printing returned, so the keyboard works on the list
// again; the report buttons below do the same.
void TfMajitele::NajdiClick() {
    PrintOwnerLabels(session(), selectedRecords());
    grid()->setFocus();
}

// Runs a fixed statement over all owners, so neither the filter nor the selection of the register
// narrows this list; the category list works the same way.
void TfMajitele::VIPBtnClick() {
    WriteOwnerDiscountList(session());
    grid()->setFocus();
}

void TfMajitele::KatBtnClick() {
    WriteOwnerCategoryList(session());
    grid()->setFocus();
}

void TfMajitele::FiltrBtnClick() {
    openFilter();
}

void TfMajitele::NulBtnClick() {
    resetFilter();
}

// Works from the query and not from the grid, so the selection and the number of rows read so far
// make no difference.
void TfMajitele::ExportBtnClick() {
    WriteOwnerTextExport(session(), query());
    grid()->setFocus();
}

void TfMajitele::XLSExportBtnClick() {
    QList<OwnerSheetColumn> columns;
    const QStringList fields = columnFields();
    // Pairs field i with the title and width of grid column i, so columnFields() and the grid's
    // model must keep the same order. Widths are the current ones, and a column the user has
    // widened is wider in the sheet too.
    for (int i = 0; i < fields.size(); ++i)
        columns.append(
            {fields[i], grid()->model()->headerData(i, Qt::Horizontal).toString(), grid()->columnWidth(i)});
    WriteOwnerSpreadsheet(session(), query(), columns);
    grid()->setFocus();
}

void TfMajitele::VizitkaBtnClick() {
    if (const auto row = currentRecord()) {
        // The card prints cdokladu and narozen, which the paged rows do not contain, so the owner
        // is read by id. Without a current row or a found owner nothing is written.
        if (const auto owner = OwnerRecord(session().db, row->value(QStringLiteral("id"))))
            WriteOwnerBusinessCard(session(), *owner);
    }
    grid()->setFocus();
}

void TfMajitele::HelpBtnClick() {
    ShowHelp(session(), 22);
}

namespace {

// Created on the first call and shared by taking and releasing, so both work on the same supply of
// registers.
const BuiltAhead<TfMajitele>& ownerRegisters() {
    static const BuiltAhead<TfMajitele> registers(
        QStringLiteral("ReadyOwnerRegister"),
        [](CommandContext& c, QWidget* parent) { return new TfMajitele(c.session, parent); });
    return registers;
}

}  // namespace

// Must be paired with ReleaseOwnerRegister, also when the register was closed without a pick.
TfMajitele* OwnerRegisterForOpening(CommandContext& c) {
    return ownerRegisters().forOpening(c);
}

void ReleaseOwnerRegister(CommandContext& c, TfMajitele* list) {
    ownerRegisters().release(c, list);
}

std::optional<clients::PickedOwner> RunOwnerPick(CommandContext& c) {
    TfMajitele* list = OwnerRegisterForOpening(c);
    // Set before FormShow(), which turns it into single selection and hides the labels button.
    // Calling FormShow() here also keeps firstShow() from doing it again.
    list->PickMode = true;
    list->FormShow();
    c.session.ui.runModal(*list);
    std::optional<clients::PickedOwner> picked;
    // The id and text are copied out before the release below, which frees the list they come
    // from. A closed register leaves `picked` empty but is released all the same.
    if (list->picked())
        picked = clients::PickedOwner{list->picked()->intId(), list->picked()->text};
    ReleaseOwnerRegister(c, list);
    return picked;
}

}  // namespace karmo
