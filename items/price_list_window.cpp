/*
 * Shows the service or material price list, to be maintained or to pick from, and carries out its
 * repricing, VAT rate change, exports and reports. The constructor hands the base list a
 * definition whose callbacks lead back into this class for editing and bulk picks. A caller sets
 * the mode fields first and then calls FormShow, which turns them into the row filter and the
 * visible buttons. Since a host may keep one window for many uses, the mode is set anew for each
 * pick and the booking form's pointer is dropped afterwards. Commands check rights themselves,
 * besides the hiding of buttons.
 */
#include "items/price_list_window.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <cmath>
#include <memory>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/date_dialog.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/output/output_files.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "items/price_list_editor_dialog.h"
#include "items/vat_rate_change_dialog.h"

namespace karmo {

namespace {

// Names a column that the SELECT does not return. The value is worked out per row, and the search,
// the sorting and the hiding of VAT columns recognise the column by this name.
const char kPriceListWithVatField[] = "CenasDPH";

// A number as the list shows its prices: two decimals as the totals are written ("1250,00").
QString priceListNumber(double value) {
    // Trimming matters to the search, which compares from the first character: a leading blank
    // would keep a typed "12" from finding "1250,00".
    return FormatTwoDecimals(value).trimmed();
}

// The material list has no kod column, so naming it there would make the query fail.
QString priceListSelect(const PriceListTraits& traits) {
    return traits.hasCode ? QStringLiteral("SELECT id, typ, nazev, kod, dph, cena, pozn FROM cis_vykonu")
                          : QStringLiteral("SELECT id, typ, nazev, dph, cena, pozn FROM cis_pzt");
}

double priceListRowWithVat(const QSqlRecord& record) {
    return PriceWithVat(record.value("cena").toDouble(), record.value("dph").toDouble());
}

// For materials the record has no kod field; QSqlRecord then gives an invalid value, which turns
// into an empty code.
PickedPriceListRow pickedPriceListRow(const QSqlRecord& record) {
    PickedPriceListRow row;
    row.id = record.value("id").toInt();
    row.name = record.value("nazev").toString();
    row.code = record.value("kod").toString();
    row.price = record.value("cena").toDouble();
    row.vat = record.value("dph").toDouble();
    return row;
}

ListColumn priceListColumn(const char* field, const QString& title, int width,
                           std::function<QString(const QSqlRecord&)> text = {}, const QString& sort = {}) {
    ListColumn c;
    c.field = QString::fromLatin1(field);
    c.title = title;
    c.width = width;
    // A column with its own text function holds a number and is aligned right. The test has to
    // come before the function is moved away below, since a moved-from function can no longer be
    // relied on to tell.
    c.alignment = text ? Qt::AlignRight : Qt::AlignLeft;
    c.sortExpression = sort;
    c.text = std::move(text);
    return c;
}

}  // namespace

// ---- The window ------------------------------------------------------------------------------

ListDefinition PriceListWindow::definitionFor(PriceListKind kind) {
    const PriceListTraits& traits = PriceListTraitsOf(kind);
    const bool services = kind == PriceListKind::Services;
    ListDefinition d;
    d.objectName = services ? QStringLiteral("fCisVykonu") : QStringLiteral("fCisPZT");
    d.caption = services ? tr("Seznam úkonů") : tr("Číselník PZT a ostatních materiálů");
    d.select = priceListSelect(traits);
    d.initialOrder = {QStringLiteral("nazev")};
    d.sort = ListSort::ColumnToFront;
    d.keepOrderOnShow = traits.keepOrderOnShow;

    auto price = [](const QSqlRecord& r) { return priceListNumber(r.value("cena").toDouble()); };
    auto vat = [](const QSqlRecord& r) { return priceListNumber(r.value("dph").toDouble()); };
    auto withVat = [](const QSqlRecord& r) { return priceListNumber(priceListRowWithVat(r)); };
    d.columns.append(priceListColumn("nazev", services ? tr("Název úkonu") : tr("Název "), 220));
    if (services)
        d.columns.append(priceListColumn("kod", tr("Kód"), 70));
    d.columns.append(priceListColumn("cena", tr("Cena"), 70, price));
    d.columns.append(priceListColumn("dph", tr("DPH%"), 50, vat));
    // The database knows no such field, so sorting this column needs an expression of its own and
    // orders the rows by the price without VAT.
    d.columns.append(
        priceListColumn(kPriceListWithVatField, tr("Cena s DPH"), 80, withVat, QStringLiteral("cena")));
    d.columns.append(priceListColumn("pozn", tr("Poznámka"), 200));
    d.columns.append(priceListColumn("typ", tr("Typ"), 30));

    // The price with VAT cannot be searched: a search in its column searches the price.
    d.findRow = [price](ListWindow& w, const QString& text) {
        // The search works on the column that stands first. If that is the price with VAT, the
        // typed text is compared with the price without it.
        const bool byPrice = w.columnFields().value(0) == QLatin1String(kPriceListWithVatField);
        for (int row = 0; row < w.count(); ++row) {
            const QString shown = byPrice ? price(w.rows()[row]) : w.cellText(row, 0);
            // The first row whose text begins with the typed one wins, whatever the letter case;
            // an empty search text therefore matches row 0. When no row fits, the result is -1.
            if (shown.startsWith(text, Qt::CaseInsensitive))
                return row;
        }
        return -1;
    };
    // The casts to PriceListWindow in these callbacks hold because this private definition is
    // passed on by that class's constructor alone. Using it for another kind of list would break
    // them.
    d.onNew = [](ListWindow& w) { return static_cast<PriceListWindow&>(w).editRow(std::nullopt); };
    d.onEdit = [](ListWindow& w, const QSqlRecord& r) { return static_cast<PriceListWindow&>(w).editRow(r); };
    d.deleteTable = traits.table;
    d.canDelete = [](ListWindow& w, const QSqlRecord&) { return HasRight(w.session(), RightAccounting); };
    d.onPick = [](ListWindow& w, const QSqlRecord& r) {
        return static_cast<PriceListWindow&>(w).bulkPick(r);
    };
    return d;
}

PriceListWindow::PriceListWindow(Session& session, PriceListKind kind, QWidget* parent)
    : ListWindow(
          session, [kind] { return definitionFor(kind); }, parent),
      traits_(PriceListTraitsOf(kind)) {
    const bool services = kind == PriceListKind::Services;
    pickButton()->setToolTip(tr("přenese záznam"));
    closeButton()->setToolTip(tr("zavře okno"));
    // The export buttons follow the delete button. If that stands at index 3, services get the
    // text export at 4 and the spreadsheet at 5, while materials have the spreadsheet at 4.
    const int exportAt = buttonLayout()->indexOf(deleteButton()) + 1;
    if (services) {
        cenikBtn_ = AddListButton(buttonLayout(), exportAt, QStringLiteral("CenikBtn"), tr("Export"),
                                  tr("export seznamu do textového souboru"));
        connect(cenikBtn_, &QPushButton::clicked, this, &PriceListWindow::CenikBtnClick);
    }
    xlsBtn_ = AddListButton(buttonLayout(), exportAt + (services ? 1 : 0), QStringLiteral("XLSExportBtn"),
                            tr("Export"), tr("export seznamu do XLS souboru"));
    connect(xlsBtn_, &QPushButton::clicked, this, &PriceListWindow::XLSExportBtnClick);
    auto* help = AddListButton(buttonLayout(), buttonLayout()->count(), QStringLiteral("HelpBtn"),
                               tr("Nápověda"), tr("nápověda"));
    connect(help, &QPushButton::clicked, this, &PriceListWindow::HelpBtnClick);

    menu_ = new QMenu(this);
    QAction* all = menu_->addAction(services ? tr("Přecenit všechny úkony") : tr("Přecenit všechny karty"));
    all->setObjectName(QStringLiteral("PrecenitVse"));
    connect(all, &QAction::triggered, this, &PriceListWindow::PrecenitVseClick);
    // F2 is the window's key (keyPressEvent); the menu only shows it.
    QAction* one = menu_->addAction(tr("Přecenit jednotlivě") + QStringLiteral("\tF2"));
    one->setObjectName(QStringLiteral("PrecenovatJednotlive"));
    connect(one, &QAction::triggered, this, &PriceListWindow::PrecenovatJednotliveClick);
    zaokrouhlovat_ = menu_->addAction(tr("Zaokrouhlovat na koruny"));
    zaokrouhlovat_->setObjectName(QStringLiteral("Zaokrouhlovat"));
    zaokrouhlovat_->setCheckable(true);
    connect(zaokrouhlovat_, &QAction::toggled, this, [this](bool on) { RoundToCrowns = on; });
    if (services) {
        QAction* log = menu_->addAction(tr("Pohyby zaúčtovaných úkonů"));
        log->setObjectName(QStringLiteral("PohybyUkonu"));
        connect(log, &QAction::triggered, this, &PriceListWindow::PohybyUkonuClick);
        QAction* init = menu_->addAction(tr("Inicializace pohybů zaúčt. úkonů"));
        init->setObjectName(QStringLiteral("InicializacePohybu"));
        connect(init, &QAction::triggered, this, &PriceListWindow::InicializacePohybuClick);
    } else {
        menu_->addSeparator();
    }
    // Kept as a member because popupMenu enables or disables it each time the menu opens.
    zmenaDph_ = menu_->addAction(tr("Změna sazby DPH"));
    zmenaDph_->setObjectName(QStringLiteral("ZmenaDPH"));
    connect(zmenaDph_, &QAction::triggered, this, &PriceListWindow::ZmenaDPHClick);
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid(), &QWidget::customContextMenuRequested, this, &PriceListWindow::popupMenu);
    grid()->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (!services)
        grid()->horizontalHeader()->setToolTip(
            tr("parametr pro třídění a vyhledávání nastavíte kliknutím na záhlaví  požadovaného sloupce"));

    // Every reading of the rows resets the grid's header: the VAT columns are hidden again.
    connect(grid()->model(), &QAbstractItemModel::modelReset, this, &PriceListWindow::applyVatColumns);
}

void PriceListWindow::FormShow() {
    Picked = false;
    // The narrowing to type S needs all four: the service list, pick mode, no request for every
    // service, and a current case of kind S. Maintenance thus shows the full list even during such
    // a case.
    const bool stateOrder = traits_.kind == PriceListKind::Services && PickMode && !ShowAllServices &&
                            session().CurrentCase.Kind == QLatin1String("S");
    // The condition is a fixed text of the list; it takes effect with the reading below.
    const QString where = stateOrder ? QStringLiteral("typ = 'S'") : QString();
    // A kept window may still carry the condition of its previous use, so an empty one must be set
    // too; an unchanged one is left alone.
    if (definition().where != where)
        setWhere(where);
    // Asked at each showing and not in the constructor, because the window can be shown again
    // later under other rights.
    const bool accounting = HasRight(session(), RightAccounting);
    newButton()->setVisible(accounting);
    editButton()->setVisible(accounting);
    deleteButton()->setVisible(accounting);
    if (cenikBtn_)
        cenikBtn_->setVisible(accounting);
    xlsBtn_->setVisible(accounting);
    ListWindow::FormShow();
}

// Columns are found by field name, since sorting brings a column to the front and a fixed index
// would hide the wrong one. Both outcomes are set, so the columns also come back for a VAT payer.
void PriceListWindow::applyVatColumns() {
    const bool payer = session().CurrentUser.PracticeVatPayer;
    const QStringList fields = columnFields();
    for (int c = 0; c < fields.size(); ++c) {
        const bool vatColumn =
            fields[c] == QLatin1String("dph") || fields[c] == QLatin1String(kPriceListWithVatField);
        grid()->setColumnHidden(c, vatColumn && !payer);
    }
}

void PriceListWindow::keyPressEvent(QKeyEvent* event) {
    // F2 with Shift, Ctrl or Alt goes on to the base list. The command checks rights itself, so
    // the key needs no check here.
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        PrecenovatJednotliveClick();
        return;
    }
    ListWindow::keyPressEvent(event);
}

// QDialog passes accepting and rejecting through here, so the wish for every service cannot carry
// over into the next showing of a kept window.
void PriceListWindow::done(int result) {
    ShowAllServices = false;
    ListWindow::done(result);
}

// A list whose traits ask for no rights allows the menu in every mode, picking included. Otherwise
// it takes both maintenance mode and the accounting right.
bool PriceListWindow::menuAllowed() {
    if (!traits_.menuNeedsRights)
        return true;
    return !PickMode && HasRight(session(), RightAccounting);
}

void PriceListWindow::popupMenu(const QPoint& at) {
    if (!menuAllowed())
        return;
    zmenaDph_->setEnabled(session().CurrentUser.PracticeVatPayer);
    // The grid reports the point in its viewport's coordinates, so the viewport, not the grid with
    // its header, has to translate it to the screen.
    menu_->popup(grid()->viewport()->mapToGlobal(at));
}

// False means the pick was not taken in bulk and remains a single pick; true means it was dealt
// with here, even if no line was filled.
bool PriceListWindow::bulkPick(const QSqlRecord& record) {
    if (!BulkPick || !BulkTarget)
        return false;
    const int line =
        BulkPickIntoBookingForm(session(), traits_.kind, *BulkTarget, pickedPriceListRow(record));
    if (line > 0 && line == BulkTarget->lineCount())
        reject();
    return true;
}

std::optional<QVariant> PriceListWindow::editRow(const std::optional<QSqlRecord>& record) {
    // The editing paths run only for a user with the accounting right, whatever started them.
    if (!HasRight(session(), RightAccounting))
        return std::nullopt;
    std::unique_ptr<PriceListEditor> editor;
    if (traits_.kind == PriceListKind::Services)
        editor = std::make_unique<TfCis_vykon>(session(), this);
    else
        editor = std::make_unique<TfCis_PZT>(session(), this);
    // No record means a new row; the editor then fills in its own starting values and RowId is not
    // used.
    editor->IsNew = !record;
    if (record) {
        PriceListRow row;
        row.name = record->value("nazev").toString();
        row.code = record->value("kod").toString();
        row.price = record->value("cena").toDouble();
        row.vat = record->value("dph").toDouble();
        row.type = record->value("typ").toString();
        row.note = record->value("pozn").toString();
        // Must precede FormShow, which reckons the price with VAT from the values set here.
        editor->setRow(row);
        editor->RowId = record->value("id").toInt();
    }
    editor->FormShow();
    session().ui.runModal(*editor);
    // The saved id goes back to the list; an empty result stands for an editor closed without
    // saving.
    return editor->SavedId ? std::optional<QVariant>(*editor->SavedId) : std::nullopt;
}

// Reads the rows again, so changed prices appear, and returns to the row the user was on. If the
// id is not found, the first row becomes current.
void PriceListWindow::reopenOn(const QVariant& id) {
    openList();
    if (!locateId(id))
        setCurrentRow(0);
    grid()->setFocus();
}

void PriceListWindow::PrecenitVseClick() {
    if (!menuAllowed())
        return;
    const double percent =
        AskPercent(session(), tr("Zadejte koef. přepočtu cen v %"), tr("Nová cena = stará cena + "), 0);
    // Zero percent changes no price, so the command ends here without touching or rereading the
    // list.
    if (percent == 0)
        return;
    // Remembered before the repricing because the list is read anew afterwards. The list may be
    // empty; then there is no record and an empty id is passed on.
    const auto current = currentRecord();
    session().ui.setBusy(true);
    RepriceAll(session(), traits_.kind, percent, RoundToCrowns);
    session().ui.setBusy(false);
    reopenOn(current ? current->value("id") : QVariant());
}

void PriceListWindow::PrecenovatJednotliveClick() {
    const auto current = currentRecord();
    // The F2 key gets here without the menu, even on an empty list, so both the permission and the
    // row are checked before the percentage is asked for.
    if (!menuAllowed() || !current)
        return;
    const double percent =
        AskPercent(session(), tr("Zadejte koef. přepočtu cen v %"), tr("Nová cena = stará cena + "), 0);
    if (percent == 0)
        return;
    RepriceOne(session(), traits_.kind, current->value("id").toInt(), percent, RoundToCrowns);
    reopenOn(current->value("id"));
}

void PriceListWindow::ZmenaDPHClick() {
    // The menu greys this out for a practice that pays no VAT, but the method is public and can be
    // called past the menu.
    if (!menuAllowed() || !session().CurrentUser.PracticeVatPayer)
        return;
    const auto current = currentRecord();
    // The rows are read again only if the dialog reports a change; otherwise the list and its
    // position stay as they are.
    if (RunVatRateChange(session(), this, traits_.table))
        reopenOn(current ? current->value("id") : QVariant());
}

void PriceListWindow::CenikBtnClick() {
    // Hiding the button does not cover direct calls of this public method, hence the check of the
    // right here as well.
    if (!HasRight(session(), RightAccounting))
        return;
    ExportServicePriceListText(session());
    grid()->setFocus();
}

void PriceListWindow::XLSExportBtnClick() {
    if (!HasRight(session(), RightAccounting))
        return;
    ExportPriceListSpreadsheet(session(), traits_.kind);
    grid()->setFocus();
}

void PriceListWindow::PohybyUkonuClick() {
    if (!menuAllowed())
        return;
    // Declared outside the expression so that dialogs made for this one call live until the method
    // ends. With a host, own stays empty and the host's dialogs are used.
    std::optional<SharedDialogs> own;
    SharedDialogs& dialogs = Host ? Host->dialogs(session()) : own.emplace(session(), this);
    TfObdobi& period = dialogs.fObdobi();
    if (!period.run())
        return;
    const QDate from = QDate::fromString(period.edit1(), QStringLiteral("dd.MM.yyyy"));
    const QDate to = QDate::fromString(period.edit2(), QStringLiteral("dd.MM.yyyy"));
    session().ui.setBusy(true);
    const auto lines = DeletedServicesReportLines(session(), from, to);
    // Reset before the result is looked at, so the busy state also ends when no lines came back.
    session().ui.setBusy(false);
    if (!lines)
        return;
    TextReportFile file(session());
    file.addLines(*lines);
    // The message needs the bare file name: section with -1 takes what follows the last slash, so
    // "a/b/list.txt" gives "list.txt".
    file.finish(tr("Pohyby zaúčtovaných úkonů byly uloženy do souboru ") +
                ShownTempPath(session().paths, file.path().section(u'/', -1)));
}

void PriceListWindow::InicializacePohybuClick() {
    if (!menuAllowed())
        return;
    // Anything but an explicit Yes ends the command before a date is asked for.
    if (session().ui.ask(tr("Inicializace smaže všechny pohyby do zadaného data?") + QStringLiteral("\r\n") +
                             tr("Chcete pokračovat?"),
                         {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    std::optional<SharedDialogs> own;
    SharedDialogs& dialogs = Host ? Host->dialogs(session()) : own.emplace(session(), this);
    // The date dialog is handed the calendar owned by dialogs, so own has to be declared before
    // it: locals are destroyed in reverse order and the calendar outlives its user.
    TfDatum dialog(session(), dialogs.fKalendar(), this);
    dialog.setWindowTitle(tr("Datum inicializace"));
    // The proposed moment is today's midnight by the session's clock. The text has to keep the
    // format dd.MM.yyyy that is used for dates here.
    const QString today = session().clock.today().toString(QStringLiteral("dd.MM.yyyy"));
    dialog.setDatum(today);
    dialog.setCas(QStringLiteral("00:00"));
    if (!dialog.run())
        return;
    const QDateTime before = dialog.dateTime();
    if (!before.isValid())
        return;
    // Success is announced only if the call reports it; otherwise this method ends without a
    // message.
    if (InitialiseDeletedServices(session(), before))
        session().ui.message(Severity::Information, tr("Pohyby byly zinicializovány."));
}

void PriceListWindow::HelpBtnClick() {
    ShowHelp(session(), traits_.helpTopic);
    grid()->setFocus();
}

TfCisVykonu::TfCisVykonu(Session& session, QWidget* parent)
    : PriceListWindow(session, PriceListKind::Services, parent) {}

TfCisPZT::TfCisPZT(Session& session, QWidget* parent)
    : PriceListWindow(session, PriceListKind::Materials, parent) {}

PriceListWindow& LongLivedPriceList(WindowHost& host, Session& session, PriceListKind kind) {
    // The keys must stay the same as in PickFromPriceList, or maintaining and picking would use
    // separate windows. The cast gives both branches a common type, as the two window classes are
    // unrelated apart from their base.
    PriceListWindow& window =
        kind == PriceListKind::Services
            ? static_cast<PriceListWindow&>(host.keep<TfCisVykonu>(
                  QStringLiteral("TfCisVykonu"),
                  [&session](QWidget* owner) { return new TfCisVykonu(session, owner); }))
            : host.keep<TfCisPZT>(QStringLiteral("TfCisPZT"),
                                  [&session](QWidget* owner) { return new TfCisPZT(session, owner); });
    window.Host = &host;
    return window;
}

namespace {

std::optional<PickedPriceListRow> pickFrom(PriceListWindow& window, Session& session,
                                           PriceListBookingForm* bulkTarget, bool showAll) {
    // The mode has to be complete before FormShow, which picks the row filter by PickMode and
    // ShowAllServices.
    window.PickMode = true;
    // A target alone is not enough: with the practice's switch off, BulkPick stays false and the
    // user's choice comes back as a single row.
    window.BulkPick = bulkTarget && session.Settings.BulkPickEnabled;
    window.BulkTarget = window.BulkPick ? bulkTarget : nullptr;
    window.ShowAllServices = showAll;
    window.FormShow();
    session.ui.runModal(window);
    std::optional<PickedPriceListRow> picked;
    // In bulk mode the rows have already gone into the form, so nothing is returned even if the
    // list still reports a picked row.
    if (!window.BulkPick && window.picked()) {
        window.Picked = true;
        picked = pickedPriceListRow(window.picked()->record);
    }
    // A window kept by the host can outlive the booking form, so the pointer must not stay behind;
    // bulkPick tests it as well as the flag.
    window.BulkTarget = nullptr;
    window.ShowAllServices = false;
    return picked;
}

}  // namespace

std::optional<PickedPriceListRow> PickFromPriceList(Session& session, WindowHost* host, PriceListKind kind,
                                                    PriceListBookingForm* bulkTarget, bool showAll) {
    const auto make = [&session, kind](QWidget* owner) -> PriceListWindow* {
        if (kind == PriceListKind::Services)
            return new TfCisVykonu(session, owner);
        return new TfCisPZT(session, owner);
    };
    // Without a host the window is this pick's own.
    if (!host) {
        // Without a parent the unique_ptr is the sole owner and destroys the window on return. The
        // picked row is a value of its own and survives that.
        std::unique_ptr<PriceListWindow> own(make(nullptr));
        return pickFrom(*own, session, bulkTarget, showAll);
    }
    const QString key =
        kind == PriceListKind::Services ? QStringLiteral("TfCisVykonu") : QStringLiteral("TfCisPZT");
    // The host gets make for the case that it has to create a window, and the pick runs inside the
    // callback while the host holds the window for it.
    return host->with<PriceListWindow>(
        key, make, [&](PriceListWindow& window) { return pickFrom(window, session, bulkTarget, showAll); });
}

}  // namespace karmo
