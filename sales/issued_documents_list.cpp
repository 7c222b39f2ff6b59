/*
 * Shows issued documents in a read-only grid and hangs the actions on them: reprinting,
 * cancelling, marking as paid, payment sums, delivery notes, item breakdowns and export. A plan
 * made from the session and the period yields the query, the caption and the initial kind choice;
 * the window is then built on a list declaration made from that plan and filled through FormShow.
 * The current row, the kind radio buttons, the accounting right and the period's VAT mix together
 * decide which buttons work. Single-document actions read the current record, while batch actions
 * use the period in from_ and to_ or the list's own query. After a change to the data the list is
 * read again through reloadAt, which puts the selection back on a given id.
 */
#include "sales/issued_documents_list.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "casecard/api.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/dialogs/formatted_message_dialog.h"
#include "core/dialogs/list_neighbour.h"
#include "core/output/output_files.h"
#include "core/plugin/commands.h"
#include "core/report/report_render.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "invoicing/windows.h"
#include "sales/document_cancel.h"
#include "sales/receipt_prints.h"
#include "sales/report_previews.h"
#include "sales/slip_reprints.h"
#include "takings/windows.h"

namespace karmo {

namespace {

// Columns are never sortable by the user: the order comes from the query, and the number search
// depends on that order to find the first match.
ListColumn idlColumn(const QString& field, const QString& title, int width,
                     std::function<QString(const QSqlRecord&)> text = {}, Qt::Alignment alignment = Qt::AlignLeft) {
    ListColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    c.alignment = alignment;
    c.sortable = false;
    c.text = std::move(text);
    return c;
}

// A null or invalid date gives an empty string, because QDate::toString returns one for it, so a
// document without a due date shows an empty cell.
QString idlDate(const QSqlRecord& row, const char* field) {
    return row.value(QString::fromLatin1(field)).toDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// Builds the whole list declaration from the opening plan: caption, query, columns, number search,
// double-click action and row colours. The caption names the two dates only for a period opening;
// otherwise it speaks of the last documents.
ListDefinition issuedDocumentsDefinition(const IssuedDocumentsOpening& opening, const QDate& from,
                                         const QDate& to, bool caseIdent) {
    // Paging, condition, bound values and order are all taken from this one query, since the
    // values belong to the placeholders of its condition and the paging has to agree with its
    // order.
    const ListRowsQuery query = IssuedDocumentsQuery(opening.scope);
    ListDefinition d;
    d.objectName = QStringLiteral("fDoklady");
    d.caption = opening.byPeriod ? TfDoklady::tr("Seznam vystavených účetních dokladů za období ") +
                                       from.toString(QStringLiteral("dd.MM.yyyy")) + TfDoklady::tr(" až ") +
                                       to.toString(QStringLiteral("dd.MM.yyyy"))
                                 : TfDoklady::tr("Seznam posledně vystavených účetních dokladů");
    d.paging = query.paging;
    d.where = query.condition;
    d.values = query.values;
    d.initialOrder = query.order;
    d.sort = ListSort::None;
    const Qt::Alignment right = Qt::AlignRight;
    // The returned function keeps the bare pointer, not a copy of the text, and is called long
    // after this function has ended. Pass string literals here, which live as long as the program.
    auto amount = [](const char* field) {
        return [field](const QSqlRecord& row) { return IssuedDocumentAmount(row, field); };
    };
    d.columns = {
        idlColumn(QStringLiteral("doklad"), TfDoklady::tr("DOKLAD"), 80),
        idlColumn(QStringLiteral("typ"), TfDoklady::tr("TYP"), 35, {}, Qt::AlignHCenter),
        idlColumn(QStringLiteral("Smajitel"), TfDoklady::tr("Plátce / Majitel"), 200, IssuedDocumentPayer),
        idlColumn(QStringLiteral("Spacient"), TfDoklady::tr("Pacient"), 200, IssuedDocumentPatient),
        idlColumn(QStringLiteral("pid"), TfDoklady::tr("PID"), 80),
        idlColumn(QStringLiteral("Szaloha"), TfDoklady::tr("Záloha"), 70, amount("zaloha"), right),
        idlColumn(QStringLiteral("Szaklad"), TfDoklady::tr("Základ"), 70, amount("zaklad"), right),
        idlColumn(QStringLiteral("Sdph"), TfDoklady::tr("DPH"), 70, amount("cdph"), right),
        idlColumn(QStringLiteral("Skuhrade"), TfDoklady::tr("K úhradě"), 70, amount("kuhrade"), right),
        idlColumn(QStringLiteral("Suhrada"), TfDoklady::tr("Úhrada"), 70, amount("uhrada"), right),
        idlColumn(QStringLiteral("sMena"), TfDoklady::tr("$"), 25, IssuedDocumentCurrency, Qt::AlignHCenter),
        idlColumn(QStringLiteral("datum1"), TfDoklady::tr("Vystaveno"), 75,
                  [](const QSqlRecord& row) { return idlDate(row, "datum1"); }),
        idlColumn(QStringLiteral("datum2"), TfDoklady::tr("Splatnost"), 75,
                  [](const QSqlRecord& row) { return idlDate(row, "datum2"); }),
        idlColumn(QStringLiteral("datum3"), TfDoklady::tr("Zdaň.p."), 75,
                  [](const QSqlRecord& row) { return idlDate(row, "datum3"); }),
        idlColumn(QStringLiteral("forma"), TfDoklady::tr("FORMA"), 70),
        idlColumn(QStringLiteral("ujmeno"), TfDoklady::tr("Vystavil"), 100),
    };
    // Index 4 is the "pid" column, counted from zero: doklad 0, typ 1, Smajitel 2, Spacient 3, pid
    // 4. A column added or moved before it means changing this number too.
    if (!caseIdent)
        d.columns.removeAt(4);
    // A typed text finds the first document of the list whose number begins with it; one beyond the
    // rows read is found by the database.
    d.findRow = [](ListWindow& w, const QString& text) {
        // Every number begins with an empty text, so without this test clearing the search would
        // jump to the first row.
        if (text.isEmpty())
            return -1;
        // The rows in memory can settle which match is first only if they start at the beginning
        // of the list. Otherwise an earlier match may lie above them, and the database has to be
        // asked.
        if (w.startReached()) {
            for (int row = 0; row < w.count(); ++row) {
                if (IssuedDocumentNumber(w.rows().at(row)).startsWith(text, Qt::CaseInsensitive))
                    return row;
            }
            // With both ends read, the loop has seen the whole list, so no match here is final and
            // the query is spared.
            if (w.endReached())
                return -1;
        }
        // Searches with the list's current query, so a kind chosen meanwhile is respected. An
        // absent or invalid id, or one that cannot be located, ends as "not found".
        const auto id = FirstIssuedDocumentWithPrefix(w.session().db, w.rowsQuery(), text);
        if (!id || !id->isValid() || !w.locateId(*id))
            return -1;
        // locateId has made the found document the current row, so its index is read back from the
        // window.
        return w.currentRow();
    };
    // A double click (or Enter) prints the document again.
    d.onEdit = [](ListWindow& w, const QSqlRecord&) -> std::optional<QVariant> {
        // The cast holds because this definition is handed only to TfDoklady. The row passed in is
        // not used; the button's handler reads the current record itself.
        static_cast<TfDoklady&>(w).DuplikatBtnClick();
        return std::nullopt;
    };
    // Cash documents as the grid draws them; the others grey once paid, red until then.
    d.rowLook = [](const QSqlRecord& row, bool, ListRowLook& look) {
        // Leaving the look untouched keeps the grid's own colours; the paid flag is not consulted
        // for these documents.
        if (IssuedDocumentPaidInCash(row))
            return;
        look.text = IssuedDocumentPaid(row) ? QColor(Qt::gray) : QColor(Qt::red);
    };
    return d;
}

}  // namespace

// The plan is made once here and passed on, because both the base class and the members need it,
// and the base class is built before any member exists.
TfDoklady::TfDoklady(CommandContext& context, const QDate& from, const QDate& to, bool periodMode)
    : TfDoklady(context, from, to, periodMode, PlanIssuedDocumentsOpening(context.session, from, to, periodMode)) {}

// The declaration captures copies of the parameters rather than this object's members, which are
// not yet initialised while the ListWindow base is being constructed.
TfDoklady::TfDoklady(CommandContext& context, const QDate& from, const QDate& to, bool periodMode,
                     IssuedDocumentsOpening opening)
    : ListWindow(context.session,
                 ListDeclaration([opening, from, to, caseIdent = IdentNaDokladu(context.session)] {
                     return issuedDocumentsDefinition(opening, from, to, caseIdent);
                 }),
                 context.parent),
      PeriodMode(periodMode),
      context_(context),
      from_(from),
      to_(to),
      opening_(opening),
      scope_(opening.scope),
      caseIdentShown_(IdentNaDokladu(context.session)) {
    // True only for a period opening whose documents are all a VAT payer's. The batch reprints use
    // it to pick the VAT or the non-VAT layout for the whole batch, which is why they refuse a
    // mixed period.
    AllPayerDocuments = opening_.byPeriod && opening_.mix.allPayer();
    // There is no editing here; the list's edit action stays in use for the double click, which
    // reprints the document.
    editButton()->hide();

    // The choices below the grid.
    auto* choices = new QHBoxLayout;
    stamp_ = new QCheckBox(this);
    stamp_->setObjectName(QStringLiteral("ChkRazitko"));
    layoutGroup_ = new QGroupBox(this);
    layoutGroup_->setObjectName(QStringLiteral("TypUctuGroup"));
    // Radio buttons exclude each other among those with the same parent. Each set therefore gets
    // its own group box, so that choosing a kind does not uncheck the simple or detailed layout.
    auto* layoutRow = new QHBoxLayout(layoutGroup_);
    simple_ = new QRadioButton(layoutGroup_);
    simple_->setObjectName(QStringLiteral("TypUctu0"));
    detailed_ = new QRadioButton(layoutGroup_);
    detailed_->setObjectName(QStringLiteral("TypUctu1"));
    layoutRow->addWidget(simple_);
    layoutRow->addWidget(detailed_);
    kindGroup_ = new QGroupBox(this);
    kindGroup_->setObjectName(QStringLiteral("RadioGroup"));
    auto* kindRow = new QHBoxLayout(kindGroup_);
    for (int i = 0; i < 4; ++i) {
        kinds_[i] = new QRadioButton(kindGroup_);
        kinds_[i]->setObjectName(QStringLiteral("RadioGroup%1").arg(i));
        kindRow->addWidget(kinds_[i]);
        // clicked is emitted for the user's action and not by setChecked, so the code can preset a
        // kind without starting another reading of the list.
        connect(kinds_[i], &QRadioButton::clicked, this, [this, i] { RadioGroupClick(i); });
    }
    choices->addWidget(stamp_);
    choices->addWidget(layoutGroup_);
    choices->addWidget(kindGroup_, 1);
    if (auto* top = qobject_cast<QVBoxLayout*>(layout()))
        top->insertLayout(1, choices);

    QHBoxLayout* buttons = buttonLayout();
    // The new buttons follow the delete button in the order of these calls. With the delete button
    // at position 3, help goes to 4, cancel to 5 and so on up to print at 9.
    int at = buttons->indexOf(deleteButton()) + 1;
    help_ = AddListButton(buttons, at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), {});
    cancel_ = AddListButton(buttons, at++, QStringLiteral("StornoBtn"), {}, {});
    duplicate_ = AddListButton(buttons, at++, QStringLiteral("DuplikatBtn"), {}, {});
    duplicates_ = AddListButton(buttons, at++, QStringLiteral("DuplikatyBtn"), {}, {});
    forms_ = AddListButton(buttons, at++, QStringLiteral("FormyBtn"), {}, {});
    print_ = AddListButton(buttons, at++, QStringLiteral("TiskBtn"), {}, {});
    connect(help_, &QPushButton::clicked, this, &TfDoklady::HelpBtnClick);
    connect(cancel_, &QPushButton::clicked, this, &TfDoklady::StornoBtnClick);
    connect(duplicate_, &QPushButton::clicked, this, &TfDoklady::DuplikatBtnClick);
    connect(duplicates_, &QPushButton::clicked, this, &TfDoklady::DuplikatyBtnClick);
    connect(forms_, &QPushButton::clicked, this, &TfDoklady::FormyBtnClick);
    connect(print_, &QPushButton::clicked, this, &TfDoklady::TiskBtnClick);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupUhrazeno"));
    // Creates an item without text, since setTexts fills it in later, and ties it to its handler.
    auto action = [this](const char* name, void (TfDoklady::*slot)()) {
        QAction* a = popup_->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    paid_ = action("Uhrazeny", &TfDoklady::UhrazenyClick);
    allPaid_ = action("UhrazenyVse", &TfDoklady::UhrazenyVseClick);
    notes_ = action("Dodaky", &TfDoklady::DodakyClick);
    noteDuplicates_ = action("DodListy", &TfDoklady::DodListyClick);
    byAnimal_ = action("RozpisZvirat", &TfDoklady::RozpisZviratClick);
    byHerdAnimal_ = action("RozpisKusu", &TfDoklady::RozpisKusuClick);
    export_ = action("Export", &TfDoklady::ExportClick);
    caseIdent_ = action("ZmenaPid", &TfDoklady::ZmenaPidClick);
    // With the custom policy the grid only reports the request. preparePopup returns null for a
    // user without the accounting right, and then no menu appears. The position is in the
    // viewport's coordinates, so it is the viewport that maps it to the screen.
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QMenu* menu = preparePopup())
            menu->popup(grid()->viewport()->mapToGlobal(at));
    });
    // The buttons follow the current document and every reading of the list.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { enableButtons(); });
    // A model reset clears the selection model without emitting its signals, so currentRowChanged
    // alone would leave the buttons in the state of the previous list.
    connect(grid()->model(), &QAbstractItemModel::modelReset, this, [this] { enableButtons(); });

    // Must come after all widgets and menu items have been created, because setTexts uses each of
    // them without a check.
    setTexts();
    resize(1100, 560);
}

// Holds all fixed texts in one place, so that the constructor and a language change share them. A
// new button or menu item needs its text here, not where it is created.
void TfDoklady::setTexts() {
    stamp_->setText(tr("tisk s razítkem"));
    layoutGroup_->setTitle(tr("typ účtu:"));
    simple_->setText(tr("jednoduchý"));
    detailed_->setText(tr("detailní"));
    kindGroup_->setTitle(QString());
    // QT_TR_NOOP only marks the texts for the translators; tr() translates them in the loop on
    // each call. Their order must match the kind numbers used by kindFilter and DuplikatyBtnClick.
    const char* const kinds[] = {QT_TR_NOOP("vše  (přímo tisk)"), QT_TR_NOOP("faktury/pl.výměry"),
                                 QT_TR_NOOP("stvrzenky"), QT_TR_NOOP("prodejky")};
    for (int i = 0; i < 4; ++i)
        kinds_[i]->setText(tr(kinds[i]));
    help_->setToolTip(tr("nápověda"));
    cancel_->setText(tr("Storno dokladu"));
    cancel_->setToolTip(tr("zruší zaúčtování dokladu"));
    duplicate_->setText(tr("Duplikát"));
    duplicate_->setToolTip(tr("tisk duplikátu účetního dokladu"));
    duplicates_->setText(tr("Duplikáty"));
    duplicates_->setToolTip(tr("tisk duplikátů účetních dokladů"));
    forms_->setText(tr("Formy plateb"));
    forms_->setToolTip(tr("zobrazí přehled úhrad dle formy plateb"));
    print_->setText(tr("Tisk"));
    print_->setToolTip(tr("vytiskne seznam dokladů"));
    paid_->setText(tr("Uhrazený doklad"));
    allPaid_->setText(tr("Uhrazeny všechny doklady"));
    notes_->setText(tr("Přehled dodacích listů k dokladu"));
    noteDuplicates_->setText(tr("Duplikáty dodacích listů k dokladu"));
    byAnimal_->setText(tr("Rozpis položek na zvířata"));
    byHerdAnimal_->setText(tr("Rozpis položek na kusy chovů"));
    export_->setText(tr("Export dokladů"));
    caseIdent_->setText(tr("Změna identifikátoru případu"));
}

// This puts the default text back on the paid item too; preparePopup sets the right one again
// before the menu is next shown for a current row.
void TfDoklady::retranslate() {
    ListWindow::retranslate();
    setTexts();
}

// Asked afresh on each use instead of being stored. The handlers repeat this check even where a
// button is already disabled or the menu withheld, so they hold however they are called.
bool TfDoklady::accountant() const {
    return HasRight(context_.session, RightAccounting);
}

// Returns 0 for all documents, 1 for invoices, 2 for receipts and 3 for sales slips. With no
// button checked, as before FormShow presets one, it counts as all.
int TfDoklady::kindFilter() const {
    for (int i = 0; i < 4; ++i) {
        if (kinds_[i]->isChecked())
            return i;
    }
    return 0;
}

// Warns about a mixed period before showing the list, then sets the choices and the button states.
// The opener calls this before it runs the window modally.
void TfDoklady::FormShow() {
    if (opening_.mix.mixed())
        session().ui.message(Severity::Information,
                             tr("V zadaném období jsou doklady plátce i neplátce DPH.") + QStringLiteral("\r\n") +
                                 tr("Hromadný tisk duplikátů nelze použít."));
    ListWindow::FormShow();
    // The kind choice shows what the opening chose (a user without the accounting right and
    // without "smí účtovat" gets the sales slips).
    kinds_[opening_.kindFilter]->setChecked(true);
    (session().Settings.ReceiptType == 2 ? detailed_ : simple_)->setChecked(true);
    // The others see which kind they were given but cannot change it; RadioGroupClick refuses them
    // as well.
    kindGroup_->setEnabled(accountant());
    // Has to follow the presetting of the kind, since the batch reprint button depends on
    // kindFilter.
    enableButtons();
    grid()->setFocus();
}

// Derives every button state anew from the row count, the rights, the current row and the chosen
// kind, so it may be called at any time and in any number. Cancelling and single reprints are open
// to users without the accounting right too.
void TfDoklady::enableButtons() {
    const bool any = count() > 0;
    const bool accounting = accountant();
    const auto row = currentRecord();
    // An invoice prints again through the invoicing's reprint, once invoicing offers it.
    const bool invoiceReprint = context_.windows.has(invoicing::StoredInvoiceReprint);
    cancel_->setEnabled(any);
    // Without a current row the button stays enabled and pressing it does nothing. Only a current
    // invoice ("F") needs the invoicing window; receipts and slips are printed from here.
    duplicate_->setEnabled(any && (!row || IssuedDocumentKind(*row) != QStringLiteral("F") || invoiceReprint));
    layoutGroup_->setEnabled(any);
    const int kind = kindFilter();
    // For example, an accountant with a filled, unmixed list and no invoicing reprint on offer
    // loses this button for kind 1 (invoices) but keeps it for kinds 0, 2 and 3.
    duplicates_->setEnabled(any && accounting && !mixedPeriod() && (kind != 1 || invoiceReprint));
    forms_->setEnabled(any && accounting);
    print_->setEnabled(any && (accounting || PeriodMode));
}

// Reads the list again and returns to the document with the given id. If the id is invalid or no
// longer in the list, the last document becomes current; an empty list gets no current row.
void TfDoklady::reloadAt(const QVariant& id) {
    openList();
    if (!id.isValid() || !locateId(id)) {
        // Rows are read in portions, so the true last row is known only once the end is reached. A
        // failed reading or one that adds no rows counts as 0 and ends the loop, which could
        // otherwise run forever.
        while (!endReached() && extendDown().value_or(0) > 0) {
        }
        if (count() > 0)
            setCurrentRow(count() - 1);
    }
    enableButtons();
    grid()->setFocus();
}

// Swaps the condition together with its bound values, which must always match. The paging and the
// order stay as the declaration set them.
void TfDoklady::reloadScope(const IssuedDocumentsScope& scope) {
    scope_ = scope;
    const ListRowsQuery query = IssuedDocumentsQuery(scope);
    setWhere(query.condition, query.values);
    enableButtons();
    grid()->setFocus();
}

void TfDoklady::RadioGroupClick(int index) {
    // The kind choice is the accountant's: a user without the right keeps what he was given.
    if (!accountant() || index < 0 || index > 3)
        return;
    kinds_[index]->setChecked(true);
    // The scope is built anew from the window's period and the chosen kind; nothing of the scope
    // the window was opened with is carried over.
    reloadScope({from_, to_, IssuedDocumentKindOfFilter(index), 0, std::nullopt, false});
}

// Chooses the print by the document's kind: "F" is an invoice, "S" a receipt and "P" a sales slip;
// another kind prints nothing. The VAT layout of invoices and slips follows the document itself,
// so single reprints also work in a mixed period.
void TfDoklady::reprint(const QSqlRecord& row) {
    const QString kind = IssuedDocumentKind(row);
    const QString number = IssuedDocumentNumber(row);
    if (kind == QStringLiteral("F")) {
        context_.windows.open(invoicing::StoredInvoiceReprint, context_,
                              {.docNumber = number,
                               .vatPayer = IssuedDocumentOfPayer(row),
                               .detailed = detailed_->isChecked(),
                               .stamp = stamp_->isChecked(),
                               .caseIdentOnDocuments = caseIdentShown_});
    } else if (kind == QStringLiteral("S")) {
        // The receipt is rebuilt from the values of the list row, whereas invoices and slips are
        // handed over by their document number.
        TfrepStvrzenka report(session(), StoredReceiptPrintOf(row));
        PreviewSalesReport(session(), this, report);
    } else if (kind == QStringLiteral("P")) {
        std::unique_ptr<SlipReprint> report;
        if (IssuedDocumentOfPayer(row))
            report = std::make_unique<TfrepProdejkaDPHc>(session());
        else
            report = std::make_unique<TfrepProdejkaC>(session());
        // Both slip layouts share the SlipReprint base, so the number and the patient's text are
        // set once, and before the preview that needs them.
        report->DocNumber = number;
        report->PatientText = IssuedDocumentPatient(row);
        PreviewSalesReport(session(), this, *report);
    }
}

void TfDoklady::DuplikatBtnClick() {
    grid()->setFocus();
    if (const auto row = currentRecord())
        reprint(*row);
}

// Reprints the whole period in one go for the chosen kind. One VAT layout serves the entire batch,
// so a period mixing payer and non-payer documents is turned away.
void TfDoklady::DuplikatyBtnClick() {
    grid()->setFocus();
    if (!accountant() || count() == 0 || mixedPeriod())
        return;
    switch (kindFilter()) {
        case 1:
            reprintInvoices(stamp_->isChecked());
            break;
        case 2: {
            TfrepStvrzenky report(session(), from_, to_);
            PreviewSalesReport(session(), this, report, 1, true);
            break;
        }
        case 3: {
            // The two slip reports have only ReportForm in common here, and they take the period
            // in their constructors, so nothing is left to set before the preview.
            std::unique_ptr<ReportForm> report;
            if (AllPayerDocuments)
                report = std::make_unique<TfrepProdejkaDPHcS>(session(), from_, to_);
            else
                report = std::make_unique<TfrepProdejkaCS>(session(), from_, to_);
            PreviewSalesReport(session(), this, *report, 1, true);
            break;
        }
        default:
            printAllDirectly();
            break;
    }
}

// The same invoicing window as for a single reprint, but asked for a period instead of a number.
// The stamp is a parameter because the direct print of all kinds leaves it out, while the invoice
// batch follows the check box.
void TfDoklady::reprintInvoices(bool stamp) {
    context_.windows.open(invoicing::StoredInvoiceReprint, context_,
                          {.period = true,
                           .from = from_,
                           .to = to_,
                           .vatPayer = AllPayerDocuments,
                           .detailed = detailed_->isChecked(),
                           .stamp = stamp,
                           .caseIdentOnDocuments = caseIdentShown_});
}

// Prints the receipts and slips found by the list's current query without a preview, then hands
// the invoices to invoicing. If the first step yields no result, nothing is printed, the invoices
// included.
void TfDoklady::printAllDirectly() {
    const auto print = ReceiptsAndSlipsOfList(session(), rowsQuery(), AllPayerDocuments);
    if (!print)
        return;
    // A list holding only invoices gives no pages here; it skips the printing and still reaches
    // the invoice step below.
    if (!print->document.pages.isEmpty()) {
        if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
            // A failed print is reported, and the method then still goes on to the invoices.
            if (!PrintReport(print->document, QString(), PrintChoice{}))
                session().ui.message(Severity::Error, tr("Tisk se nezdařil."));
        } else {
            // No printer here: the pages go to a file in temp/, opened with its program.
            const QString file = QStringLiteral("doklady.pdf");
            // Creates the folder with any missing parents and does nothing if it already exists.
            // The file name is appended directly, so tempFolder() must end with a separator.
            QDir().mkpath(session().paths.tempFolder());
            if (!SaveReportPdf(print->document, session().paths.tempFolder() + file)) {
                session().ui.message(Severity::Error, tr("Tisk se nezdařil."));
                // Without the file there is nothing to open, and the invoice step is left out as
                // well.
                return;
            }
            session().ui.message(Severity::Information,
                                 tr("Doklady byly uloženy do souboru ") + ShownTempPath(session().paths, file));
            ShellOpen(session(), session().paths.tempFolder() + file);
        }
    }
    // The invoices print through the invoicing's reprint of the period, without the stamp.
    if (print->invoices)
        reprintInvoices(false);
}

void TfDoklady::FormyBtnClick() {
    grid()->setFocus();
    if (!accountant() || count() == 0)
        return;
    // The busy state covers just the summing and is lifted before the result window opens, as that
    // window waits for the user.
    session().ui.setBusy(true);
    // Sums the whole period for the kind chosen above the grid, independent of the current row.
    // Without a result no window is shown.
    const auto text = PaymentFormSumsText(session(), from_, to_, IssuedDocumentKindOfFilter(kindFilter()));
    session().ui.setBusy(false);
    if (text)
        ShowFormMessage(session().ui, tr("Sumy plateb dle formy úhrady"), *text, 10, 351);
}

// Repeats the condition that enables the button: the accountant, or a user whose list was opened
// in period mode. The printed list covers from_ to to_, and the kind choice is not passed to it.
void TfDoklady::TiskBtnClick() {
    grid()->setFocus();
    if (count() == 0 || !(accountant() || PeriodMode))
        return;
    PreviewDocumentList(session(), this, from_, to_);
}

void TfDoklady::HelpBtnClick() {
    ShowHelp(session(), 47);
    grid()->setFocus();
}

// Fits the menu to the current row just before it is shown. Returning null means that no menu is
// shown at all.
QMenu* TfDoklady::preparePopup() {
    if (!accountant())
        return nullptr;
    const auto row = currentRecord();
    // The paid flag of a document paid when issued is not offered.
    paid_->setVisible(row && !IssuedDocumentPaidInCash(*row));
    // The item names the state the click will bring about, not the present one: a paid document
    // offers "Neuhrazený doklad".
    if (row)
        paid_->setText(IssuedDocumentPaid(*row) ? tr("Neuhrazený doklad") : tr("Uhrazený doklad"));
    caseIdent_->setVisible(caseIdentShown_);
    return popup_;
}

// Reverses the paid flag of the current document. Documents paid when issued are refused here as
// well as hidden in the menu. If the write fails, the list is not read again.
void TfDoklady::UhrazenyClick() {
    grid()->setFocus();
    const auto row = currentRecord();
    if (!accountant() || !row || IssuedDocumentPaidInCash(*row))
        return;
    const QVariant id = row->value(QStringLiteral("id"));
    // The value the item offered, written by the document's id.
    if (!SetIssuedDocumentPaid(session(), id.toLongLong(), !IssuedDocumentPaid(*row)))
        return;
    reloadAt(id);
}

// Marks by the period, not by the rows shown: the kind choice is not passed on, so a list narrowed
// to receipts does not narrow the marking.
void TfDoklady::UhrazenyVseClick() {
    grid()->setFocus();
    if (!accountant() || count() == 0)
        return;
    // Read before the update so that the user returns to the same document afterwards; without a
    // current row an invalid id sends reloadAt to the last one.
    const auto row = currentRecord();
    if (!MarkPeriodDocumentsPaid(session(), from_, to_))
        return;
    reloadAt(row ? row->value(QStringLiteral("id")) : QVariant());
}

void TfDoklady::DodakyClick() {
    grid()->setFocus();
    const auto row = currentRecord();
    if (!accountant() || !row)
        return;
    PreviewDocumentDeliveryNotes(session(), this, IssuedDocumentNumber(*row));
}

void TfDoklady::DodListyClick() {
    grid()->setFocus();
    const auto row = currentRecord();
    if (!accountant() || !row)
        return;
    // The VAT choice comes from the document itself, not from AllPayerDocuments, so it is also
    // right in a mixed period.
    PreviewDeliveryNotes(session(), this,
                         {.scope = sales::DeliveryNoteScope::Document,
                          .docNumber = IssuedDocumentNumber(*row),
                          .withVat = IssuedDocumentOfPayer(*row),
                          .copies = 1});
}

// Differs from RozpisKusuClick only in byHerdAnimal, which selects the breakdown by animals or by
// the individual animals of a herd.
void TfDoklady::RozpisZviratClick() {
    grid()->setFocus();
    const auto row = currentRecord();
    if (!accountant() || !row)
        return;
    PreviewItemBreakdown(session(), this, {.docNumber = IssuedDocumentNumber(*row), .byHerdAnimal = false});
}

void TfDoklady::RozpisKusuClick() {
    grid()->setFocus();
    const auto row = currentRecord();
    if (!accountant() || !row)
        return;
    PreviewItemBreakdown(session(), this, {.docNumber = IssuedDocumentNumber(*row), .byHerdAnimal = true});
}

// Needs no current row, since the export is given the period and neither the selection nor the
// chosen kind.
void TfDoklady::ExportClick() {
    grid()->setFocus();
    if (!accountant())
        return;
    ExportIssuedDocuments(session(), from_, to_);
}

void TfDoklady::ZmenaPidClick() {
    grid()->setFocus();
    const auto row = currentRecord();
    if (!accountant() || !caseIdentShown_ || !row)
        return;
    const QString old = row->value(QStringLiteral("pid")).toString();
    const auto typed = session().ui.inputText(tr("Změna identifikátoru případu"), tr("Nový identifikátor"), old);
    // No answer, or the identifier left as it was, writes nothing. An emptied field differs from a
    // filled old value and is therefore passed on to be stored.
    if (!typed || *typed == old)
        return;
    const QVariant id = row->value(QStringLiteral("id"));
    if (!SetIssuedDocumentCaseIdent(session(), id.toLongLong(), *typed))
        return;
    reloadAt(id);
}

// Cancels the current document after a confirmation, then reports the outcome, may offer the
// numbering setting and finally reads the list again. It needs a current row but not the
// accounting right.
void TfDoklady::StornoBtnClick() {
    grid()->setFocus();
    const auto row = currentRecord();
    if (!row)
        return;
    Interaction& ui = session().ui;
    if (ui.ask(tr("Jste si jist(a), že chcete zrušit zaúčtování vybraného dokladu?"), {Answer::Yes, Answer::No},
               Severity::Information) != Answer::Yes)
        return;
    // The row after the cancelled one is selected afterwards; after the last row, the new last.
    const QVariant next = NeighbourId(*this, QStringLiteral("id"), false);

    // The neighbour's id has to be taken before this call, because the row is still in the list
    // then and afterwards there may be nothing to count from.
    const CancelledDocument cancelled = CancelIssuedDocument(session(), IssuedDocumentId(*row));
    switch (cancelled.outcome) {
        case CancelledDocument::Outcome::Failed:
            return;  // reported; nothing changed, the list stays as it was
        case CancelledDocument::Outcome::AlreadyCancelled:
            ui.message(Severity::Warning, tr("Doklad %1 byl mezitím zrušen na jiném pracovišti.")
                                              .arg(IssuedDocumentNumber(*row)));
            // The list on screen is out of date in this case, so it is read again although this
            // call cancelled nothing.
            reloadAt(next);
            return;
        case CancelledDocument::Outcome::Cancelled:
            break;
    }
    // The card index shows the client's corrected credit.
    if (cancelled.creditCorrected)
        context_.main.refreshCardIndex();
    // These messages come before the numbering question, so the user knows what the cancellation
    // did when answering it.
    for (const QString& message : CancelledDocumentMessages(cancelled))
        ui.message(Severity::Information, message);
    // The number is not given back by itself: the user may set the series by hand, once the
    // takings offer the setting.
    const auto series =
        NumberSeriesOfCancelled(cancelled.kind, cancelled.paymentForm, session().Settings.SalesSlipNumbering);
    // The order of the conditions matters: the question is asked only if the cancelled document
    // has a number series and the setting window is available. *series is read only after the
    // first test has proved it present.
    if (series && context_.windows.has(takings::NumberSeriesSetting) &&
        ui.ask(tr("Přejete si nyní opravit nastavení číslování dokladů?"), {Answer::Yes, Answer::No},
               Severity::Information) == Answer::Yes)
        context_.windows.open(takings::NumberSeriesSetting, context_, {.series = *series});
    // Comes last, after all messages and the numbering window. If the cancelled document was the
    // last row, next is expected to match nothing and the new last row is selected.
    reloadAt(next);
}

}  // namespace karmo
