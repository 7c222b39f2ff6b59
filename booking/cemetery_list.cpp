/*
 * Declares the cemetery list for the generic ListWindow and adds three buttons of its own. The
 * declaration supplies the columns, the paging from cemetery.h and the callbacks that open the
 * grave dialog, whose returned id is handed back to the list. Export, picture and help act on the
 * window's session and then give the focus back to the grid.
 */
#include "booking/cemetery_list.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include "booking/boarding_help.h"
#include "booking/cemetery.h"
#include "booking/grave_dialog.h"
#include "core/base/help.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"

namespace karmo {

namespace {

// Builds a column from its field name, which also selects its sort order, its text and how a typed
// search value is converted. An invalid QVariant means that the typed text gives nothing to search
// for.
ListColumn cemeteryColumn(const char* field, const QString& title, int width) {
    ListColumn c;
    c.field = QLatin1String(field);
    c.title = title;
    c.width = width;
    c.sortOrder = CemeterySortOrder(c.field);
    // The field must be one that CemeterySortOrder knows: for any other the order is empty and
    // first() has no element to return. For ODDIL the expression is hrbitov.oddil, though the
    // order goes on with the grave and the id.
    c.sortExpression = c.sortOrder.first();
    const QString f = c.field;
    if (f == QLatin1String("POHRBENOD") || f == QLatin1String("POHRBENDO")) {
        // The name is captured by value because the function object outlives this call.
        c.text = [f](const QSqlRecord& r) {
            return r.value(f).toDate().toString(QStringLiteral("dd.MM.yyyy"));
        };
        // A date is searched when it is typed in full.
        c.searchValue = [](const QString& typed) {
            // "12.03." is not yet a date and gives no value; "12.03.2024" does.
            const QDate day = QDate::fromString(typed, QStringLiteral("dd.MM.yyyy"));
            return day.isValid() ? QVariant(day) : QVariant();
        };
    } else if (f == QLatin1String("POCET")) {
        c.alignment = Qt::AlignRight;
        c.searchValue = [](const QString& typed) {
            bool ok = false;
            // The whole text must be a number: "3" is searched, "3a" is not.
            const int number = typed.toInt(&ok);
            return ok ? QVariant(number) : QVariant();
        };
    } else if (f == QLatin1String("CENA")) {
        c.alignment = Qt::AlignRight;
        // The price column never yields a search value, whatever is typed.
        c.searchValue = [](const QString&) { return QVariant(); };
    }
    return c;
}

ListDefinition cemeteryDefinition(CommandContext& context) {
    ListDefinition d;
    d.objectName = QStringLiteral("fHrbitov");
    d.caption = TfHrbitov::tr("Obsazení hřbitova");
    d.paging = CemeteryPaging();
    d.initialOrder = CemeteryInitialOrder();
    d.sort = ListSort::ColumnToFront;
    d.columns = {cemeteryColumn("ODDIL", TfHrbitov::tr("Oddíl"), 70),
                 cemeteryColumn("HROB", TfHrbitov::tr("Hrob"), 70),
                 cemeteryColumn("DRUH", TfHrbitov::tr("Druh"), 80),
                 cemeteryColumn("POCET", TfHrbitov::tr("Počet"), 45),
                 cemeteryColumn("JMENO", TfHrbitov::tr("Jméno"), 100),
                 cemeteryColumn("KLIENT", TfHrbitov::tr("Klient"), 180),
                 cemeteryColumn("TEL", TfHrbitov::tr("Tel."), 130),
                 cemeteryColumn("POHRBENOD", TfHrbitov::tr("Pohřben"), 75),
                 cemeteryColumn("POHRBENDO", TfHrbitov::tr("Zaplaceno do"), 85),
                 cemeteryColumn("CENA", TfHrbitov::tr("Cena"), 60),
                 cemeteryColumn("UCET", TfHrbitov::tr("Účet"), 80),
                 cemeteryColumn("POZN", TfHrbitov::tr("Poznámka"), 200)};
    // The callbacks hold the context by reference, so it must outlive the list window.
    d.onNew = [&context](ListWindow& list) -> std::optional<QVariant> {
        // An empty row makes the dialog start a new grave. A cancelled dialog gives no id, and the
        // list is told so by nullopt.
        if (const auto id = TfHrob::run(context, &list, {}))
            return QVariant(*id);
        return std::nullopt;
    };
    d.onEdit = [&context](ListWindow& list, const QSqlRecord& row) -> std::optional<QVariant> {
        // The dialog is filled from the list's row as it was read, without another query.
        if (const auto id = TfHrob::run(context, &list, GraveRowOf(row)))
            return QVariant(*id);
        return std::nullopt;
    };
    d.deleteTable = QStringLiteral("hrbitov");
    d.deleteQuestion = TfHrbitov::tr("Chcete záznam opravdu smazat?");
    return d;
}

}  // namespace

TfHrbitov::TfHrbitov(CommandContext& context, QWidget* parent)
    : ListWindow(context.session, ListDeclaration([&context] { return cemeteryDefinition(context); }), parent),
      context_(context) {
    QHBoxLayout* buttons = buttonLayout();
    // Counting on from the position after the delete button keeps the three buttons in the order
    // export, picture, help.
    int at = buttons->indexOf(deleteButton()) + 1;
    xls_ = AddListButton(buttons, at++, QStringLiteral("XLSBtn"), {}, {});
    picture_ = AddListButton(buttons, at++, QStringLiteral("ObrazekBtn"), {}, {});
    help_ = AddListButton(buttons, at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), {});
    connect(xls_, &QPushButton::clicked, this, &TfHrbitov::XLSBtnClick);
    connect(picture_, &QPushButton::clicked, this, &TfHrbitov::ObrazekBtnClick);
    connect(help_, &QPushButton::clicked, this, &TfHrbitov::HelpBtnClick);
    // The buttons were created without captions, apart from the untranslated "?", so that setTexts
    // is the one place for their wording. It must run after all three exist.
    setTexts();
    resize(1100, 560);
}

void TfHrbitov::setTexts() {
    xls_->setText(tr("Export"));
    xls_->setToolTip(tr("export seznamu do XLS souboru"));
    picture_->setText(tr("Schéma"));
    picture_->setToolTip(tr("schema hotelu"));
    help_->setToolTip(tr("nápověda"));
    grid()->horizontalHeader()->setToolTip(
        tr("parametr pro třídění a vyhledávání nastavíte kliknutím na záhlaví  požadovaného sloupce"));
}

void TfHrbitov::retranslate() {
    // The base class renews its own texts first; this window's are set afterwards, so its header
    // hint is the one that remains.
    ListWindow::retranslate();
    setTexts();
}

void TfHrbitov::XLSBtnClick() {
    // query() is passed on so that the sheet follows the order the list has now. The result is not
    // needed here, as it changes nothing in the window.
    ExportCemeterySpreadsheet(session(), query());
    grid()->setFocus();
}

void TfHrbitov::ObrazekBtnClick() {
    ShowCemeteryPicture(session());
    grid()->setFocus();
}

void TfHrbitov::HelpBtnClick() {
    ShowHelp(session(), kCemeteryListHelp);
    grid()->setFocus();
}

}  // namespace karmo
