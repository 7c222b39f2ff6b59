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

ListDefinition hospitalDefinition(bool admissionMode, const QDate& today) {
    ListDefinition d;
    d.objectName = QStringLiteral("fHospital");
    d.caption = TfHospital::tr("SEZNAM HOSPITALIZOVANÝCH ZVÍŘAT");
    d.paging = WardPaging();
    d.where = WardCondition();
    d.values = WardValues();
    d.initialOrder = {WardSortExpression(QStringLiteral("OTEVRENO"))};
    d.sort = ListSort::ColumnToFront;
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

ListColumn WardColumn(const char* field, const QString& title, int width, const QDate& today) {
    ListColumn c;
    c.field = QLatin1String(field);
    c.title = title;
    c.width = width;
    c.sortExpression = WardSortExpression(c.field);
    if (c.field == QLatin1String("OTEVRENO") || c.field == QLatin1String("DT_NAR")) {
        const QString f = c.field;
        c.text = [f](const QSqlRecord& r) {
            return r.value(f).toDate().toString(QStringLiteral("dd.MM.yyyy"));
        };
        // A date is searched when it is typed in full.
        c.searchValue = [](const QString& typed) {
            const QDate day = QDate::fromString(typed, QStringLiteral("dd.MM.yyyy"));
            return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant();
        };
    } else if (c.field == QLatin1String("SMAJITEL")) {
        c.text = [](const QSqlRecord& r) { return WardOwnerText(r); };
    } else if (c.field == QLatin1String("SSTARI")) {
        c.alignment = Qt::AlignRight;
        c.text = [today](const QSqlRecord& r) {
            return QString::number(WardAgeInWeeks(r.value(QStringLiteral("DT_NAR")), today));
        };
        c.searchValue = [](const QString&) { return QVariant(); };
    } else if (c.field == QLatin1String("RFID_I")) {
        c.alignment = Qt::AlignRight;
        c.searchValue = [](const QString& typed) {
            bool ok = false;
            const int number = typed.toInt(&ok);
            return ok ? QVariant(number) : QVariant();
        };
    }
    return c;
}

TfHospital::TfHospital(CommandContext& context, QWidget* parent)
    : ListWindow(context.session,
                 ListDeclaration([admission = context.session.Settings.AdmissionMode,
                                  today = context.session.clock.today()] {
                     return hospitalDefinition(admission, today);
                 }),
                 parent),
      context_(context) {
    QHBoxLayout* buttons = buttonLayout();
    int at = buttons->indexOf(deleteButton()) + 1;
    export_ = AddListButton(buttons, at++, QStringLiteral("ExportBtn"), {}, {});
    xls_ = AddListButton(buttons, at++, QStringLiteral("XLSBtn"), {}, {});
    admission_ = AddListButton(buttons, at++, QStringLiteral("PrijemBtn"), {}, {});
    help_ = AddListButton(buttons, at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), {});
    connect(export_, &QPushButton::clicked, this, &TfHospital::ExportBtnClick);
    connect(xls_, &QPushButton::clicked, this, &TfHospital::XLSBtnClick);
    connect(admission_, &QPushButton::clicked, this, &TfHospital::PrijemBtnClick);
    connect(help_, &QPushButton::clicked, this, &TfHospital::HelpBtnClick);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    card_ = popup_->addAction(QString(), this, &TfHospital::OtevritKartuClick);
    card_->setObjectName(QStringLiteral("OtevritKartu"));
    case_ = popup_->addAction(QString(), this, &TfHospital::OtevritPripadClick);
    case_->setObjectName(QStringLiteral("OtevritPripad"));
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(grid()->viewport()->mapToGlobal(at)); });
    setTexts();
    resize(1100, 560);
}

void TfHospital::setTexts() {
    export_->setText(tr("Export"));
    export_->setToolTip(tr("export seznamu do textového souboru"));
    xls_->setText(tr("Export"));
    xls_->setToolTip(tr("export seznamu do XLS souboru"));
    admission_->setText(tr("Příjem prasat"));
    help_->setToolTip(tr("nápověda"));
    card_->setText(tr("Otevřít kartu zvířete"));
    case_->setText(tr("Otevřít případ"));
    grid()->setToolTip(
        tr("parametr pro třídění a vyhledávání nastavíte kliknutím na záhlaví  požadovaného sloupce"));
}

void TfHospital::retranslate() {
    ListWindow::retranslate();
    setTexts();
}

void TfHospital::FormShow() {
    admission_->setVisible(session().Settings.AdmissionMode);
    session().ui.setBusy(true);
    ListWindow::FormShow();
    session().ui.setBusy(false);
}

bool TfHospital::eventFilter(QObject* object, QEvent* event) {
    if (object == grid() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        if (admission_->isVisible())
            PrijemBtnClick();
        return true;
    }
    return ListWindow::eventFilter(object, event);
}

void TfHospital::reopenOn(const QVariant& caseId) {
    const QVariant id = caseId.isValid()  ? caseId
                        : currentRecord() ? currentRecord()->value("ID")
                                          : QVariant();
    openList();
    if (id.isValid())
        locateId(id);
}

void TfHospital::ExportBtnClick() {
    ExportHospitalText(session(), query());
    grid()->setFocus();
}

void TfHospital::XLSBtnClick() {
    ExportHospitalSpreadsheet(session(), query());
    grid()->setFocus();
}

void TfHospital::PrijemBtnClick() {
    if (const auto caseId = AdmitToWard(context_))
        reopenOn(*caseId);
    grid()->setFocus();
}

void TfHospital::OtevritKartuClick() {
    if (const auto row = currentRecord()) {
        if (OpenWardAnimalCard(context_, *row, session().Settings.AdmissionMode, false))
            reopenOn(row->value("ID"));
    }
    grid()->setFocus();
}

void TfHospital::OtevritPripadClick() {
    if (const auto row = currentRecord()) {
        if (OpenWardCase(context_, *row))
            reopenOn(row->value("ID"));
    }
    grid()->setFocus();
}

void TfHospital::HelpBtnClick() {
    ShowHelp(session(), 101);
    grid()->setFocus();
}

}  // namespace karmo
