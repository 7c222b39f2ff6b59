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
            const QDate day = QDate::fromString(typed, QStringLiteral("dd.MM.yyyy"));
            return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant();
        };
    } else if (f == QLatin1String("VRACENO")) {
        c.text = [f](const QSqlRecord& r) { return HotelDate(r.value(f), QStringLiteral("dd.MM.yyyy hh:mm")); };
        c.searchValue = [](const QString&) { return QVariant(); };
    } else if (f == QLatin1String("SMAJITEL")) {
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

TfHotel::TfHotel(CommandContext& context, QWidget* parent)
    : ListWindow(context.session, ListDeclaration([] { return hotelDefinition(); }), parent), context_(context) {
    QHBoxLayout* buttons = buttonLayout();
    int at = buttons->indexOf(deleteButton()) + 1;
    export_ = AddListButton(buttons, at++, QStringLiteral("ExportBtn"), {}, {});
    xls_ = AddListButton(buttons, at++, QStringLiteral("XLSBtn"), {}, {});
    help_ = AddListButton(buttons, at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), {});
    connect(export_, &QPushButton::clicked, this, &TfHotel::ExportBtnClick);
    connect(xls_, &QPushButton::clicked, this, &TfHotel::XLSBtnClick);
    connect(help_, &QPushButton::clicked, this, &TfHotel::HelpBtnClick);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    card_ = popup_->addAction(QString(), this, &TfHotel::OtevritKartuClick);
    card_->setObjectName(QStringLiteral("OtevritKartu"));
    case_ = popup_->addAction(QString(), this, &TfHotel::OtevritPripadClick);
    case_->setObjectName(QStringLiteral("OtevritPripad"));
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(grid()->viewport()->mapToGlobal(at)); });
    setTexts();
    resize(1100, 560);
}

void TfHotel::setTexts() {
    export_->setText(tr("Export"));
    export_->setToolTip(tr("export seznamu do textového souboru"));
    xls_->setText(tr("Export"));
    xls_->setToolTip(tr("export seznamu do XLS souboru"));
    help_->setToolTip(tr("nápověda"));
    card_->setText(tr("Otevřít kartu zvířete"));
    case_->setText(tr("Otevřít případ"));
    // Over the title row only: the header shows its own tool tip.
    grid()->horizontalHeader()->setToolTip(
        tr("parametr pro třídění a vyhledávání nastavíte kliknutím na záhlaví  požadovaného sloupce"));
}

void TfHotel::retranslate() {
    ListWindow::retranslate();
    setTexts();
}

void TfHotel::FormShow() {
    session().ui.setBusy(true);
    ListWindow::FormShow();
    session().ui.setBusy(false);
    grid()->setFocus();
}

void TfHotel::reopenOn(const QVariant& id) {
    openList();
    if (id.isValid())
        locateId(id);
}

void TfHotel::ExportBtnClick() {
    ExportHotelText(session(), query());
    grid()->setFocus();
}

void TfHotel::XLSBtnClick() {
    ExportHotelSpreadsheet(session(), query());
    grid()->setFocus();
}

void TfHotel::OtevritKartuClick() {
    if (const auto row = currentRecord()) {
        if (OpenHotelAnimalCard(context_, *row))
            reopenOn(row->value("ID"));
    }
    grid()->setFocus();
}

void TfHotel::OtevritPripadClick() {
    if (const auto row = currentRecord()) {
        if (OpenHotelCase(context_, *row))
            reopenOn(row->value("ID"));
    }
    grid()->setFocus();
}

void TfHotel::HelpBtnClick() {
    ShowHelp(session(), kHotelListHelp);
    grid()->setFocus();
}

}  // namespace karmo
