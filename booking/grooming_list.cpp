/*
 * Declares the window that lists the groomings and opens their dialog. The column texts and the
 * sort orders come from the functions of grooming.h, so list and dialog read the same record
 * shape. groomingDefinition gathers columns, order, delete settings and the new and edit actions
 * for ListWindow, which does the rest. The window itself adds only a help button and its tooltips.
 */
#include "booking/grooming_list.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include "booking/boarding_help.h"
#include "booking/grooming.h"
#include "booking/grooming_dialog.h"
#include "core/base/help.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"

namespace karmo {

namespace {

// A NULL moment gives an empty cell, as toString() of an invalid QDateTime is empty.
QString groomingMomentText(const QSqlRecord& r, const char* field) {
    return r.value(QLatin1String(field)).toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

// Derives sorting from the field name: a field GroomingSortOrder knows is sortable, another one is
// not. SPACIENT and SMAJITEL are put together from several columns, so they can be neither sorted
// nor searched.
ListColumn groomingColumn(const char* field, const QString& title, int width,
                          std::function<QString(const QSqlRecord&)> text = {}) {
    ListColumn c;
    c.field = QLatin1String(field);
    c.title = title;
    c.width = width;
    c.text = std::move(text);
    c.sortOrder = GroomingSortOrder(c.field);
    c.sortable = !c.sortOrder.isEmpty();
    // The check also protects first(), which must not be called on an empty list.
    if (c.sortable)
        c.sortExpression = c.sortOrder.first();
    const QString f = c.field;
    if (f == QLatin1String("DATUM") || f == QLatin1String("ODBER")) {
        // A moment is searched when its day is typed in full.
        c.searchValue = [](const QString& typed) {
            // Only the first ten characters count, so "24.12.2030 10:30" gives 24.12.2030 00:00. A
            // day typed in part, such as "24.12.", gives a null value.
            const QDate day = QDate::fromString(typed.left(10), QStringLiteral("dd.MM.yyyy"));
            return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant();
        };
    } else if (f == QLatin1String("CAS0") || f == QLatin1String("CENA") || !c.sortable) {
        // Durations, prices and the computed texts give a null value whatever is typed. The
        // remaining text columns keep the default search.
        c.searchValue = [](const QString&) { return QVariant(); };
    }
    return c;
}

// The actions keep a reference to the context, which must therefore outlive the window.
ListDefinition groomingDefinition(CommandContext& context) {
    ListDefinition d;
    d.objectName = QStringLiteral("fStrihani");
    d.caption = TfStrihani::tr("Objednávky stříhání");
    d.paging = GroomingPaging();
    d.initialOrder = GroomingInitialOrder();
    d.sort = ListSort::ColumnToFront;
    d.columns = {
        groomingColumn("DATUM", TfStrihani::tr("Datum"), 110,
                       [](const QSqlRecord& r) { return groomingMomentText(r, "DATUM"); }),
        groomingColumn("ODBER", TfStrihani::tr("Vyzvednutí"), 110,
                       [](const QSqlRecord& r) { return groomingMomentText(r, "ODBER"); }),
        groomingColumn("SPACIENT", TfStrihani::tr("Zvíře"), 180,
                       [](const QSqlRecord& r) { return GroomingAnimalText(r); }),
        groomingColumn("SMAJITEL", TfStrihani::tr("Klient"), 220,
                       [](const QSqlRecord& r) { return GroomingClientText(r); }),
        groomingColumn("CAS0", TfStrihani::tr("Doba"), 45,
                       [](const QSqlRecord& r) {
                           // Shows the time alone; the day stored with a duration has no meaning.
                           return r.value(QStringLiteral("CAS0")).toDateTime().toString(QStringLiteral("hh:mm"));
                       }),
        groomingColumn("CENA", TfStrihani::tr("Cena"), 60),
        groomingColumn("STRIHAC", TfStrihani::tr("Stříhal"), 90),
        groomingColumn("STRIH", TfStrihani::tr("Střih"), 110),
        groomingColumn("MYTI", TfStrihani::tr("Mytí"), 90),
        groomingColumn("SRST", TfStrihani::tr("Srst"), 90),
        groomingColumn("DRAPKY", TfStrihani::tr("Drápky"), 90),
        groomingColumn("USI", TfStrihani::tr("Uši"), 90),
        groomingColumn("ZLAZY", TfStrihani::tr("Žlázy"), 90),
        groomingColumn("POZN", TfStrihani::tr("Poznámka"), 200),
    };
    // Index 5 is CENA, the price. A column inserted before it in the list above moves it, and this
    // number has to follow.
    d.columns[5].alignment = Qt::AlignRight;
    // Gives the id of the new grooming, or nothing when the dialog closed without a save.
    d.onNew = [&context](ListWindow& list) -> std::optional<QVariant> {
        if (const auto id = TfStrih::run(context, &list, {}))
            return QVariant(*id);
        return std::nullopt;
    };
    // The dialog is filled from the record the list already holds, without another query, which is
    // why GroomingPaging must read every field the dialog shows.
    d.onEdit = [&context](ListWindow& list, const QSqlRecord& row) -> std::optional<QVariant> {
        if (const auto id = TfStrih::run(context, &list, GroomingRowOf(row)))
            return QVariant(*id);
        return std::nullopt;
    };
    d.deleteTable = QStringLiteral("strihani");
    d.deleteQuestion = TfStrihani::tr("Chcete záznam opravdu smazat záznam?");
    return d;
}

}  // namespace

// The base class is built before context_ is set, so the function handed to it captures the
// constructor's parameter and not the member.
TfStrihani::TfStrihani(CommandContext& context, QWidget* parent)
    : ListWindow(context.session, ListDeclaration([&context] { return groomingDefinition(context); }), parent),
      context_(context) {
    QHBoxLayout* buttons = buttonLayout();
    // One position after the delete button puts the help button directly behind it, wherever the
    // base class placed that button.
    help_ = AddListButton(buttons, buttons->indexOf(deleteButton()) + 1, QStringLiteral("HelpBtn"),
                          QStringLiteral("?"), {});
    connect(help_, &QPushButton::clicked, this, &TfStrihani::HelpBtnClick);
    // Must follow the creation of help_, which setTexts uses.
    setTexts();
    resize(1100, 560);
}

// Holds the texts that the definition does not cover, in one place for the constructor and for a
// change of language.
void TfStrihani::setTexts() {
    help_->setToolTip(tr("nápověda"));
    grid()->horizontalHeader()->setToolTip(
        tr("parametr pro třídění a vyhledávání nastavíte kliknutím na záhlaví  požadovaného sloupce"));
}

// The base class renews its own texts first, then the window's tooltips are set again on top.
void TfStrihani::retranslate() {
    ListWindow::retranslate();
    setTexts();
}

void TfStrihani::HelpBtnClick() {
    ShowHelp(session(), kGroomingListHelp);
    // Returns the keyboard to the rows, which the click on the button had taken away.
    grid()->setFocus();
}

}  // namespace karmo
