#include "items/drug_code_list.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/count_price_vat_dialog.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"
#include "items/drug_record_editor_dialog.h"
#include "items/drug_rows.h"
#include "stock/api.h"

namespace karmo {

namespace {

constexpr int kDrugCodeListHelp = 29;

QString drugListText(const char* text) {
    return QCoreApplication::translate("karmo::TfCisLeku", text);
}

ListColumn drugListColumn(const char* field, const QString& title, int width,
                          Qt::Alignment alignment = Qt::AlignLeft) {
    ListColumn column;
    column.field = QString::fromLatin1(field);
    column.title = title;
    column.width = width;
    column.alignment = alignment;
    return column;
}

std::optional<QVariant> editDrug(ListWindow& list, const QSqlRecord* record) {
    TfCisLek editor(list.session(), &list);
    editor.IsNew = record == nullptr;
    if (record) {
        editor.showDrug(record->value("nazev").toString(), record->value("exp").toInt(),
                        record->value("ean").toString(), record->value("pdk").toString(),
                        record->value("kod_reg").toString(), record->value("baleni").toString(),
                        record->value("DruhLeku").toString(),
                        record->value("skupina").isNull() ? -1 : record->value("skupina").toInt());
        editor.DrugId = record->value("id").toInt();
    }
    const auto id = editor.run();
    return id ? std::optional<QVariant>(*id) : std::nullopt;
}

}  // namespace

ListDefinition TfCisLeku::definition() {
    ListDefinition d;
    d.objectName = QStringLiteral("fCisLeku");
    d.caption = drugListText(QT_TRANSLATE_NOOP("karmo::TfCisLeku", "Číselník léků"));
    // A drug whose kind is not in druhyleku is not listed.
    // The code list grows with the national register: it pages by name (index cis_leku_poradi).
    d.paging = ListPaging{
        .columns = QStringLiteral("cis_leku.id, cis_leku.nazev, cis_leku.baleni, druhyleku.kod, cis_leku.exp,"
                                  " cis_leku.ean, cis_leku.pdk, cis_leku.kod_reg, druhyleku.druh,"
                                  " cis_leku.skupina, cis_leku.DruhLeku"),
        .from = QStringLiteral("cis_leku JOIN druhyleku ON cis_leku.DruhLeku = druhyleku.kod"),
        .id = QStringLiteral("cis_leku.id")};
    d.initialOrder = {QStringLiteral("cis_leku.nazev")};
    d.sort = ListSort::None;
    ListColumn name =
        drugListColumn("nazev", drugListText(QT_TRANSLATE_NOOP("karmo::TfCisLeku", "Název")), 220);
    name.sortExpression = QStringLiteral("cis_leku.nazev");  // a typed name re-anchors the window
    d.columns = {
        name,
        drugListColumn("baleni", drugListText(QT_TRANSLATE_NOOP("karmo::TfCisLeku", "Balení/jedn.")), 80),
        drugListColumn("kod", drugListText(QT_TRANSLATE_NOOP("karmo::TfCisLeku", "Kód")), 40),
        drugListColumn("exp", drugListText(QT_TRANSLATE_NOOP("karmo::TfCisLeku", "Expirace")), 60,
                       Qt::AlignRight),
        drugListColumn("ean", QStringLiteral("EAN"), 100),
        drugListColumn("pdk", QStringLiteral("PDK"), 60),
        drugListColumn("kod_reg", drugListText(QT_TRANSLATE_NOOP("karmo::TfCisLeku", "Kod registrace")), 90),
        drugListColumn("druh", drugListText(QT_TRANSLATE_NOOP("karmo::TfCisLeku", "Kategorie")), 100),
    };
    d.onNew = [](ListWindow& list) { return editDrug(list, nullptr); };
    d.onEdit = [](ListWindow& list, const QSqlRecord& record) { return editDrug(list, &record); };
    d.deleteTable = QStringLiteral("cis_leku");
    d.deleteQuestion = drugListText(QT_TRANSLATE_NOOP("karmo::TfCisLeku", "Chcete opravdu smazat záznam?"));
    d.pickText = [](const QSqlRecord& record) { return record.value("nazev").toString(); };
    d.onPick = [](ListWindow& list, const QSqlRecord& record) {
        return static_cast<TfCisLeku&>(list).bulkPick(record);
    };
    return d;
}

TfCisLeku::TfCisLeku(Session& session, QWidget* parent)
    : ListWindow(session, &TfCisLeku::definition, parent), pocet1_(new TfPocet1(session, this)) {
    aislp_ = AddListButton(buttonLayout(), buttonLayout()->indexOf(deleteButton()) + 1,
                           QStringLiteral("AISLPbtn"), QStringLiteral("AISLP"), QString());
    connect(aislp_, &QPushButton::clicked, this, &TfCisLeku::AISLPbtnClick);
    auto* help = AddListButton(buttonLayout(), buttonLayout()->count(), QStringLiteral("HelpBtn"),
                               tr("Nápověda"), tr("nápověda"));
    connect(help, &QPushButton::clicked, this, [this] {
        ShowHelp(this->session(), kDrugCodeListHelp);
        grid()->setFocus();
    });
    // The program can be started only where the workstation has it.
    const QString program = session.Workstation.DrugDatabasePath;
    aislp_->setEnabled(!program.isEmpty() && QFileInfo(program).isFile());
}

TfCisLeku::~TfCisLeku() = default;

void TfCisLeku::prepare() {
    const auto current = currentRecord();
    Picked = false;
    FormShow();
    if (current)
        locateId(current->value("id"));
}

void TfCisLeku::run() {
    prepare();
    session().ui.runModal(*this);
    Picked = PickMode && !BulkPick && picked().has_value();
}

bool TfCisLeku::bulkPick(const QSqlRecord& record) {
    if (!BulkPick || !BulkTarget)
        return false;
    int line = 0;
    for (int n = 1; n <= BulkTarget->lineCount() && line == 0; ++n) {
        if (BulkTarget->lineIsFree(n))
            line = n;
    }
    if (line == 0)
        return true;
    if (!AskCountPriceVat(*pocet1_, session().Settings.VatRateDrugs))
        return true;
    StockBookingLine l;
    l.name = record.value("nazev").toString();
    l.count = pocet1_->pocet();
    l.price = pocet1_->cena();
    l.vat = pocet1_->dph();
    l.total = RoundToHundredth(l.count * l.price);
    l.prescribed = false;
    l.writeOff = false;
    l.drugGroup = record.value("skupina").toInt();
    l.package = record.value("baleni").toString().left(10);
    BulkTarget->fillLine(line, l);
    BulkTarget->linesChanged();
    if (line == BulkTarget->lineCount())
        reject();
    return true;
}

void TfCisLeku::AISLPbtnClick() {
    grid()->setFocus();
    const auto record = currentRecord();
    const QString code = record ? record->value("kod_reg").toString() : QString();
    if (!session().ui.startProgram(session().Workstation.DrugDatabasePath, DrugDatabaseArguments(code)))
        session().ui.message(Severity::Error, tr("Chyba při vyvolání programu AISLP"));
}

TfCisLeku& DrugCodeList(WindowHost& host, Session& session) {
    return host.keep<TfCisLeku>(QStringLiteral("TfCisLeku"),
                                [&session](QWidget* owner) { return new TfCisLeku(session, owner); });
}

std::optional<items::CodeListPick> PickFromDrugCodeList(WindowHost& host, Session& session) {
    return host.with<TfCisLeku>(
        QStringLiteral("TfCisLeku"), [&session](QWidget* owner) { return new TfCisLeku(session, owner); },
        [](TfCisLeku& list) -> std::optional<items::CodeListPick> {
            list.PickMode = true;
            list.BulkPick = false;
            list.BulkTarget = nullptr;
            list.run();
            if (!list.Picked || !list.picked())
                return std::nullopt;
            items::CodeListPick pick{list.picked()->intId(), list.picked()->text, {}, {}};
            if (const auto record = list.currentRecord()) {
                pick.ean = record->value("ean").toString();
                pick.drugKind = record->value("DruhLeku").toString();
            }
            return pick;
        });
}

}  // namespace karmo
