/*
 * Builds the window of hospitalised animals on top of the generic period list: a declaration of
 * columns, condition and order tells the base class what to read, and the window adds its own
 * buttons, menu and Insert key. The SQL texts and computed cell texts come from the ward
 * functions, and WardColumn ties both to a field name. Actions on a row go through openFromRow to
 * the ward actions, while an admission reopens the list on the new case. The admission setting and
 * the current day are taken once, when the window is constructed, for the column declaration.
 */
#include "clinical/hospital_list.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "clinical/hospital_actions.h"
#include "clinical/hospital_ward.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"

namespace karmo {

namespace {

// Describes the list without reading anything. The condition carries a placeholder that the values
// fill, so `where` and `values` have to stay a pair.
ListDefinition hospitalDefinition(bool admissionMode, const QDate& today) {
    ListDefinition d;
    d.objectName = QStringLiteral("fHospital");
    d.caption = TfHospital::tr("SEZNAM HOSPITALIZOVANÝCH ZVÍŘAT");
    d.paging = WardPaging();
    d.where = WardCondition();
    d.values = WardValues();
    // The list starts ordered by the admission date, here as the SQL expression pripady.otevreno
    // and not as the field name.
    d.initialOrder = {WardSortExpression(QStringLiteral("OTEVRENO"))};
    d.sort = ListSort::ColumnToFront;
    // The order counts: the removal below goes by position, and BARVA is at index 8 when OTEVRENO
    // is 0. A column inserted before it has to move that index too.
    d.columns = {WardColumn("OTEVRENO", TfHospital::tr("Přijat"), 60, today),
                 WardColumn("UMISTENI", TfHospital::tr("Umístění"), 113, today),
                 WardColumn("NAZEV", TfHospital::tr("Dg."), 121, today),
                 WardColumn("RFID", QStringLiteral("RFID"), 99, today),
                 WardColumn("IDENT", TfHospital::tr("Identifikace př."), 0, today),
                 WardColumn("DRUH", TfHospital::tr("Druh "), 40, today),
                 WardColumn("RASA", TfHospital::tr("Plemeno"), 115, today),
                 WardColumn("POHLAVI", TfHospital::tr("Pohlaví"), 56, today),
                 WardColumn("BARVA", TfHospital::tr("Barva "), 0, today),
                 WardColumn("DT_NAR", TfHospital::tr("Narozen"), 67, today),
                 WardColumn("JMENO", TfHospital::tr("Jméno pacienta"), 119, today),
                 WardColumn("SMAJITEL", TfHospital::tr("Majitel"), 143, today)};
    // A practice that admits animals keeps no colours.
    if (admissionMode)
        d.columns.removeAt(8);
    return d;
}

}  // namespace

// Starts from a plain column that shows the field as it is, then replaces the cell text, alignment
// or search value for the fields that need it. The field names are compared exactly here, so they
// have to be given in upper case, although the sort expression is found in either case.
ListColumn WardColumn(const char* field, const QString& title, int width, const QDate& today) {
    ListColumn c;
    c.field = QLatin1String(field);
    c.title = title;
    c.width = width;
    c.sortExpression = WardSortExpression(c.field);
    if (c.field == QLatin1String("OTEVRENO") || c.field == QLatin1String("DT_NAR")) {
        // The lambda keeps its own copy of the field name, because `c` is a local of this
        // function.
        const QString f = c.field;
        c.text = [f](const QSqlRecord& r) {
            return r.value(f).toDate().toString(QStringLiteral("dd.MM.yyyy"));
        };
        // A date is searched when it is typed in full.
        c.searchValue = [](const QString& typed) {
            // "05.03.2024" becomes midnight of that day, while a partial "05.03." gives no valid
            // date and so an empty value.
            const QDate day = QDate::fromString(typed, QStringLiteral("dd.MM.yyyy"));
            return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant();
        };
    } else if (c.field == QLatin1String("SMAJITEL")) {
        c.text = [](const QSqlRecord& r) { return WardOwnerText(r); };
    } else if (c.field == QLatin1String("SSTARI")) {
        c.alignment = Qt::AlignRight;
        // The day is captured by value, so the ages stay counted to the day the column was built
        // for, even when midnight passes.
        c.text = [today](const QSqlRecord& r) {
            return QString::number(WardAgeInWeeks(r.value(QStringLiteral("DT_NAR")), today));
        };
        // Typed text gives no search value here: the cell shows weeks but the sort expression
        // counts days to a far date, so the two could not be compared.
        c.searchValue = [](const QString&) { return QVariant(); };
    } else if (c.field == QLatin1String("RFID_I")) {
        c.alignment = Qt::AlignRight;
        // Text that is not wholly a number, such as "12a", gives an empty value and not 0.
        c.searchValue = [](const QString& typed) {
            bool ok = false;
            const int number = typed.toInt(&ok);
            return ok ? QVariant(number) : QVariant();
        };
    }
    return c;
}

// The captures in the declaration are evaluated here and held by value, so building the columns
// later needs neither the session's settings nor its clock.
TfHospital::TfHospital(CommandContext& context, QWidget* parent)
    : PeriodListWindow(context.session,
                       ListDeclaration([admission = context.session.Settings.AdmissionMode,
                                        today = context.session.clock.today()] {
                           return hospitalDefinition(admission, today);
                       }),
                       parent),
      context_(context) {
    // `at` is the button position following the exports; it grows with each button, which puts
    // admission before help.
    int at = addExports(
        buttonLayout()->indexOf(deleteButton()) + 1, [this] { ExportBtnClick(); }, [this] { XLSBtnClick(); });
    // The button gets no caption yet: setTexts supplies it, so that construction and a change of
    // language share one place.
    admission_ = AddListButton(buttonLayout(), at++, QStringLiteral("PrijemBtn"), {}, {});
    help_ = AddListButton(buttonLayout(), at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), {});
    connect(admission_, &QPushButton::clicked, this, &TfHospital::PrijemBtnClick);
    connect(help_, &QPushButton::clicked, this, &TfHospital::HelpBtnClick);
    addAnimalMenu([this] { OtevritKartuClick(); }, [this] { OtevritPripadClick(); });
    setTexts();
    resize(1100, 560);
}

void TfHospital::setTexts() {
    admission_->setText(tr("Příjem prasat"));
    help_->setToolTip(tr("nápověda"));
}

// The base class renews its texts first, then the window renews those of the two buttons it added
// itself.
void TfHospital::retranslate() {
    PeriodListWindow::retranslate();
    setTexts();
}

// The admission button's visibility is settled before the rows are read, and Insert depends on it
// as well. The busy state covers the reading done by the base class.
void TfHospital::FormShow() {
    admission_->setVisible(session().Settings.AdmissionMode);
    session().ui.setBusy(true);
    PeriodListWindow::FormShow();
    session().ui.setBusy(false);
}

// Insert on the grid is consumed whether or not the practice admits animals, so the key does not
// reach the base class or the grid. Other keys and other objects go on to the base class.
bool TfHospital::eventFilter(QObject* object, QEvent* event) {
    if (object == grid() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        if (admission_->isVisible())
            PrijemBtnClick();
        return true;
    }
    return PeriodListWindow::eventFilter(object, event);
}

void TfHospital::ExportBtnClick() {
    ExportHospitalText(session(), query());
    grid()->setFocus();
}

void TfHospital::XLSBtnClick() {
    ExportHospitalSpreadsheet(session(), query());
    grid()->setFocus();
}

// The list is read again on the new case only when an admission took place. The focus returns to
// the grid either way, since Insert is caught there alone.
void TfHospital::PrijemBtnClick() {
    if (const auto caseId = AdmitToWard(context_))
        reopenOn(*caseId);
    grid()->setFocus();
}

// The result handed back to openFromRow tells whether something was saved. The last argument,
// false, makes the admission form show the chip number and not RFID_I.
void TfHospital::OtevritKartuClick() {
    openFromRow([this](const QSqlRecord& row) {
        return OpenWardAnimalCard(context_, row, session().Settings.AdmissionMode, false);
    });
}

void TfHospital::OtevritPripadClick() {
    openFromRow([this](const QSqlRecord& row) { return OpenWardCase(context_, row); });
}

void TfHospital::HelpBtnClick() {
    ShowHelp(session(), 101);
    grid()->setFocus();
}

}  // namespace karmo
