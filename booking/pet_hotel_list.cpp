/*
 * Declares the list of boarded animals and wires its window. The definition joins the SQL pieces
 * of the hotel functions with the columns; each column carries its sort expression and, where
 * needed, functions that turn a row into text and typed letters into a search value. The window
 * passes its current statement to the exports and the chosen row to the functions that open a
 * card.
 */
#include "booking/pet_hotel_list.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "booking/boarding_help.h"
#include "booking/pet_hotel.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"

namespace karmo {

namespace {

// The field name picks the formatting. The comparisons here are case-sensitive, so fields are
// given in capitals. A field without a branch keeps the default text and search of `ListColumn`.
ListColumn hotelColumn(const char* field, const QString& title, int width) {
    ListColumn c;
    c.field = QLatin1String(field);
    c.title = title;
    c.width = width;
    c.sortExpression = HotelSortExpression(c.field);
    const QString f = c.field;
    if (f == QLatin1String("PRICHOD") || f == QLatin1String("ODCHOD") || f == QLatin1String("DT_NAR")) {
        c.text = [f](const QSqlRecord& r) { return HotelDate(r.value(f)); };
        // A date is searched when it is typed in full.
        c.searchValue = [](const QString& typed) {
            // "15.03.2026" becomes midnight of that day; "15.03" does not parse and gives an
            // invalid value.
            const QDate day = QDate::fromString(typed, QStringLiteral("dd.MM.yyyy"));
            return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant();
        };
    } else if (f == QLatin1String("VRACENO")) {
        // The list's condition admits only stays with the empty date, so this column reads the
        // same in each row.
        c.text = [f](const QSqlRecord& r) {
            return HotelDate(r.value(f), QStringLiteral("dd.MM.yyyy hh:mm"));
        };
        c.searchValue = [](const QString&) { return QVariant(); };
    } else if (f == QLatin1String("SMAJITEL")) {
        // The text is put together from several fields of the row, so unlike the dates it does not
        // read the column's own field.
        c.text = [](const QSqlRecord& r) { return HotelOwnerText(r); };
    }
    return c;
}

ListDefinition hotelDefinition() {
    ListDefinition d;
    d.objectName = QStringLiteral("fHotel");
    d.caption = TfHotel::tr("SEZNAM UBYTOVANÝCH ZVÍŘAT");
    d.paging = HotelPaging();
    d.where = HotelCondition();
    d.values = HotelValues();
    // The order takes the SQL expression, `hotel.prichod`, not the column's field name.
    d.initialOrder = {HotelSortExpression(QStringLiteral("PRICHOD"))};
    d.sort = ListSort::ColumnToFront;
    d.columns = {hotelColumn("PRICHOD", TfHotel::tr("Příchod"), 70),
                 hotelColumn("ODCHOD", TfHotel::tr("Odchod"), 70),
                 hotelColumn("VRACENO", TfHotel::tr("Vráceno"), 100),
                 hotelColumn("UMISTENI", TfHotel::tr("Umístění"), 110),
                 hotelColumn("RFID", QStringLiteral("RFID"), 100),
                 hotelColumn("DRUH", TfHotel::tr("Druh "), 60),
                 hotelColumn("RASA", TfHotel::tr("Plemeno"), 110),
                 hotelColumn("POHLAVI", TfHotel::tr("Pohlaví"), 60),
                 hotelColumn("BARVA", TfHotel::tr("Barva "), 70),
                 hotelColumn("DT_NAR", TfHotel::tr("Narozen"), 70),
                 hotelColumn("JMENO", TfHotel::tr("Jméno pacienta"), 110),
                 hotelColumn("SMAJITEL", TfHotel::tr("Majitel"), 220)};
    return d;
}

}  // namespace

// The base gets a function instead of a finished definition, so the titles are translated when it
// is called. `context_` is a reference: the context must outlive the window.
TfHotel::TfHotel(CommandContext& context, QWidget* parent)
    : PeriodListWindow(context.session, ListDeclaration([] { return hotelDefinition(); }), parent),
      context_(context) {
    // `addExports` gives back the position at which the help button is then inserted.
    const int at = addExports(
        buttonLayout()->indexOf(deleteButton()) + 1, [this] { ExportBtnClick(); }, [this] { XLSBtnClick(); });
    help_ = AddListButton(buttonLayout(), at, QStringLiteral("HelpBtn"), QStringLiteral("?"), {});
    connect(help_, &QPushButton::clicked, this, &TfHotel::HelpBtnClick);
    addAnimalMenu([this] { OtevritKartuClick(); }, [this] { OtevritPripadClick(); });
    // Needs `help_`, so it can run only after the button is created.
    setTexts();
    resize(1100, 560);
}

void TfHotel::setTexts() {
    help_->setToolTip(tr("nápověda"));
}

void TfHotel::retranslate() {
    PeriodListWindow::retranslate();
    setTexts();
}

void TfHotel::FormShow() {
    session().ui.setBusy(true);
    PeriodListWindow::FormShow();
    session().ui.setBusy(false);
    grid()->setFocus();
}

// The result is not used here, and the grid gets the focus back either way, so that typed letters
// search again.
void TfHotel::ExportBtnClick() {
    ExportHotelText(session(), query());
    grid()->setFocus();
}

void TfHotel::XLSBtnClick() {
    ExportHotelSpreadsheet(session(), query());
    grid()->setFocus();
}

void TfHotel::OtevritKartuClick() {
    openFromRow([this](const QSqlRecord& row) { return OpenHotelAnimalCard(context_, row); });
}

// Here true means that the case card was opened, while for the animal's card it means that a
// change was saved.
void TfHotel::OtevritPripadClick() {
    openFromRow([this](const QSqlRecord& row) { return OpenHotelCase(context_, row); });
}

void TfHotel::HelpBtnClick() {
    ShowHelp(session(), kHotelListHelp);
    grid()->setFocus();
}

}  // namespace karmo
