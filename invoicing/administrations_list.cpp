#include "invoicing/administrations_list.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "invoicing/administration_dialog.h"
#include "invoicing/administrations.h"

namespace karmo {

namespace {

constexpr int kAdministrationsHelp = 88;

QString listText(const char* text) {
    return QCoreApplication::translate("karmo::TfOVSky", text);
}

}  // namespace

ListDefinition TfOVSky::definition() {
    ListDefinition d;
    d.objectName = QStringLiteral("fOVSky");
    d.caption = listText(QT_TRANSLATE_NOOP("karmo::TfOVSky", "Seznam veterinárních správ"));
    d.select = AdministrationListSelect();
    d.initialOrder = {QStringLiteral("a1")};
    // The only orders: one of these columns, then the first.
    d.columns = {
        {QStringLiteral("a1"),
         listText(QT_TRANSLATE_NOOP("karmo::TfOVSky", "název")),
         277,
         Qt::AlignLeft,
         {},
         {},
         {}},
        {QStringLiteral("a2"),
         listText(QT_TRANSLATE_NOOP("karmo::TfOVSky", "adresa 2.ř")),
         166,
         Qt::AlignLeft,
         {},
         {},
         {}},
        {QStringLiteral("a3"),
         listText(QT_TRANSLATE_NOOP("karmo::TfOVSky", "adresa 3.ř")),
         161,
         Qt::AlignLeft,
         {},
         {},
         {}},
        {QStringLiteral("a4"),
         listText(QT_TRANSLATE_NOOP("karmo::TfOVSky", "adresa 4.ř")),
         107,
         Qt::AlignLeft,
         {},
         {},
         {}},
    };
    d.sort = ListSort::ByColumn;
    d.searchColumn = 0;
    d.onNew = [](ListWindow& w) { return static_cast<TfOVSky&>(w).editAdministration(nullptr); };
    d.onEdit = [](ListWindow& w, const QSqlRecord& record) {
        return static_cast<TfOVSky&>(w).editAdministration(&record);
    };
    d.deleteTable = QStringLiteral("ovs");
    d.canDelete = [](ListWindow& w, const QSqlRecord& record) {
        return static_cast<TfOVSky&>(w).mayDelete(record);
    };
    return d;
}

TfOVSky::TfOVSky(Session& session, QWidget* parent) : ListWindow(session, &TfOVSky::definition, parent) {
    pickButton()->setToolTip(tr("vyběr karty"));
    QHBoxLayout* buttons = buttonLayout();
    const int at = buttons->indexOf(deleteButton()) + 1;
    auto* sortLabel = new QLabel(tr("Třídění dle:"));
    sortLabel->setObjectName(QStringLiteral("Label1"));
    buttons->insertWidget(at, sortLabel);
    trida_ = new QLabel;
    trida_->setObjectName(QStringLiteral("trida"));
    QFont bold = trida_->font();
    bold.setBold(true);
    trida_->setFont(bold);
    buttons->insertWidget(at + 1, trida_);
    auto* help =
        AddListButton(buttons, buttons->count(), QStringLiteral("HelpBtn"), tr("Nápověda"), tr("nápověda"));
    connect(help, &QPushButton::clicked, this, &TfOVSky::HelpBtnClick);
    // After the base has sorted by the clicked title.
    connect(grid()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { showSortTitle(); });
    // "Vybrat" follows whether the list has a row, whatever reads it again.
    connect(grid()->model(), &QAbstractItemModel::modelReset, this, [this] { enablePick(); });
}

std::optional<invoicing::AdministrationPick> TfOVSky::pick() const {
    if (!picked())
        return std::nullopt;
    return AdministrationPickOf(picked()->record);
}

void TfOVSky::FormShow() {
    shown_ = true;
    Picked = false;
    ListWindow::FormShow();
    showSortTitle();
    enablePick();
}

void TfOVSky::firstShow() {
    // A caller that prepared the list itself is not overruled.
    if (!shown_)
        FormShow();
}

void TfOVSky::run() {
    FormShow();
    session().ui.runModal(*this);
    Picked = PickMode && picked().has_value();
}

void TfOVSky::HelpBtnClick() {
    ShowHelp(session(), kAdministrationsHelp);
    grid()->setFocus();
}

void TfOVSky::retranslate() {
    ListWindow::retranslate();
    showSortTitle();
}

void TfOVSky::showSortTitle() {
    trida_->setText(sortTitle());
}

void TfOVSky::enablePick() {
    pickButton()->setEnabled(count() > 0);
}

std::optional<QVariant> TfOVSky::editAdministration(const QSqlRecord* record) {
    TfOVSka editor(session(), this);
    editor.IsNew = record == nullptr;
    if (record) {
        editor.AdministrationId = record->value(QStringLiteral("id")).toInt();
        editor.showLines(
            {record->value(QStringLiteral("a1")).toString(), record->value(QStringLiteral("a2")).toString(),
             record->value(QStringLiteral("a3")).toString(), record->value(QStringLiteral("a4")).toString()});
    }
    const auto id = editor.run();
    return id ? std::optional<QVariant>(*id) : std::nullopt;
}

bool TfOVSky::mayDelete(const QSqlRecord& record) {
    const auto named = AdministrationOnDocuments(session(), record.value(QStringLiteral("id")).toInt());
    if (!named)
        return false;
    if (*named) {
        session().ui.message(Severity::Warning,
                             tr("Veterinární správa je uvedena na vystavených dokladech a nelze ji smazat."));
        return false;
    }
    return true;
}

}  // namespace karmo
