#include "items/procedure_calculation.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/grid/numeric_edit.h"
#include "core/routines/store_tables.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "items/booking_line.h"

namespace karmo {

namespace {

QString calculationColumn(const char* stem, int slot) {
    return QString::fromLatin1(stem) + QString::number(slot);
}

// A card of the store with stock above zero.
bool cardInStock(Database& db, const QString& table, int id, bool& available) {
    const auto row = db.selectFirst(
        Sql(QStringLiteral("SELECT IsStav FROM %1 WHERE id = :id AND stav > 0").arg(table)).bind("id", id));
    if (!row)
        return false;
    available = row->has_value();
    return true;
}

}  // namespace

ProcedureCalculation CalculationFromRecord(const QSqlRecord& r) {
    ProcedureCalculation c;
    c.id = r.value("id").toInt();
    c.name = r.value("nazev").toString();
    c.description = r.value("popis").toString();
    for (int k = 0; k < 10; ++k) {
        c.serviceIds[k] = r.value(calculationColumn("vykon", k)).toInt();
        c.drugIds[k] = r.value(calculationColumn("lek", k)).toInt();
        c.materialIds[k] = r.value(calculationColumn("pzt", k)).toInt();
        c.materialFromPriceList[k] = r.value(calculationColumn("c", k)).toInt() == 1;
    }
    c.store = r.value("sklad").toString();
    return c;
}

std::optional<ProcedureCalculation> LoadProcedureCalculation(Database& db, int id) {
    const auto row = db.selectFirst(Sql("SELECT * FROM cis_ukony WHERE id = :id").bind("id", id));
    if (!row || !*row)
        return std::nullopt;
    return CalculationFromRecord(**row);
}

bool CalculationAvailable(Database& db, const ProcedureCalculation& c, const QString& storeTable) {
    // A failed statement ends the test with the calculation still counted as available.
    const QString table = KnownStoreTable(storeTable);
    bool inStock = true;
    for (int id : c.drugIds) {
        if (id > 0 && !table.isEmpty()) {
            if (!cardInStock(db, table, id, inStock))
                return true;
            if (!inStock)
                return false;
        }
    }
    for (int id : c.serviceIds) {
        if (id <= 0)
            continue;
        const auto row = db.selectFirst(Sql("SELECT id FROM cis_vykonu WHERE id = :id").bind("id", id));
        if (!row)
            return true;
        if (!*row)
            return false;
    }
    for (int k = 0; k < 10; ++k) {
        if (c.materialIds[k] > 0 && !c.materialFromPriceList[k] && !table.isEmpty()) {
            if (!cardInStock(db, table, c.materialIds[k], inStock))
                return true;
            if (!inStock)
                return false;
        }
    }
    return true;
}

quint8 CalculationParts(const ProcedureCalculation& c) {
    const auto any = [](const std::array<int, 10>& ids) {
        for (int id : ids)
            if (id > 0)
                return true;
        return false;
    };
    return quint8((any(c.drugIds) ? 1 : 0) + (any(c.serviceIds) ? 2 : 0) + (any(c.materialIds) ? 4 : 0));
}

QString CalculationSaveRefusal(const QString& name, bool anySlotNamed) {
    QString trimmed = name;
    while (!trimmed.isEmpty() && trimmed.front().isSpace())
        trimmed.remove(0, 1);
    if (trimmed.isEmpty())
        return karmo::tr("Zadejte název úkonu!");
    if (!anySlotNamed)
        return karmo::tr("Pokoušíte se uložit definici úkonu bez lék.zákroku a bez léků!") +
               QStringLiteral("\r\n") + karmo::tr("To nemá smysl.");
    return {};
}

std::optional<int> SaveProcedureCalculation(Session& session, const ProcedureCalculation& c,
                                            const QString& storeTable) {
    QList<QPair<QString, QVariant>> columns = {{QStringLiteral("nazev"), c.name},
                                               {QStringLiteral("popis"), c.description}};
    for (int k = 0; k < 10; ++k)
        columns.append({calculationColumn("vykon", k), c.serviceIds[k]});
    for (int k = 0; k < 10; ++k)
        columns.append({calculationColumn("lek", k), c.drugIds[k]});
    for (int k = 0; k < 10; ++k)
        columns.append({calculationColumn("pzt", k), c.materialIds[k]});
    for (int k = 0; k < 10; ++k)
        columns.append({calculationColumn("c", k), c.materialFromPriceList[k] ? 1 : 0});
    columns.append({QStringLiteral("sklad"), storeTable});
    QStringList names;
    QStringList places;
    QStringList sets;
    for (const auto& col : columns) {
        names << col.first;
        places << QLatin1Char(':') + col.first;
        sets << col.first + QStringLiteral(" = :") + col.first;
    }
    if (c.id <= 0) {
        Sql sql(QStringLiteral("INSERT INTO cis_ukony (%1) VALUES (%2) RETURNING id")
                    .arg(names.join(QStringLiteral(", ")), places.join(QStringLiteral(", "))));
        for (const auto& col : columns)
            sql.bind(col.first, col.second);
        const auto id = session.db.insertReturningId(sql);
        if (!id)
            return std::nullopt;
        return int(*id);
    }
    Sql sql(QStringLiteral("UPDATE cis_ukony SET %1 WHERE id = :id").arg(sets.join(QStringLiteral(", "))));
    for (const auto& col : columns)
        sql.bind(col.first, col.second);
    sql.bind("id", c.id);
    if (!session.db.execute(sql))
        return std::nullopt;
    return c.id;
}

namespace {

ListColumn calculationListColumn(const QString& field, const QString& title, int width) {
    ListColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    return c;
}

ListDefinition calculationListDefinition(const Session& session, TfUkonyE* list) {
    ListDefinition d;
    d.objectName = QStringLiteral("fUkonyE");
    d.caption = TfUkonyE::tr("Seznam kalkulací úkonů");
    d.select = QStringLiteral("SELECT * FROM cis_ukony");
    d.where = QStringLiteral("sklad = :sklad");
    d.values = {{QStringLiteral("sklad"), session.CurrentStoreTable}};
    d.initialOrder = {QStringLiteral("nazev")};
    d.sort = ListSort::None;
    d.columns = {calculationListColumn(QStringLiteral("nazev"), TfUkonyE::tr("název"), 200),
                 calculationListColumn(QStringLiteral("popis"), TfUkonyE::tr("popis"), 300)};
    d.onNew = [](ListWindow& w) -> std::optional<QVariant> {
        if (!HasRight(w.session(), RightAccounting))
            return std::nullopt;
        const auto id = RunCalculationEditor(w.session(), &w, 0, static_cast<TfUkonyE&>(w).host);
        return id ? std::optional<QVariant>(*id) : std::nullopt;
    };
    d.onEdit = [](ListWindow& w, const QSqlRecord& row) -> std::optional<QVariant> {
        // Without the right the double click and Enter of the maintenance list do nothing.
        if (!HasRight(w.session(), RightAccounting))
            return std::nullopt;
        const auto id =
            RunCalculationEditor(w.session(), &w, row.value("id").toInt(), static_cast<TfUkonyE&>(w).host);
        return id ? std::optional<QVariant>(*id) : std::nullopt;
    };
    d.deleteTable = QStringLiteral("cis_ukony");
    d.deleteQuestion = TfUkonyE::tr("Chcete opravdu smazat záznam?");
    d.onPick = [](ListWindow& w, const QSqlRecord&) {
        static_cast<TfUkonyE&>(w).OkBtnClick();
        return true;
    };
    // Rows that cannot be booked now are silver, red while selected.
    d.rowLook = [list](const QSqlRecord& row, bool highlighted, ListRowLook& look) {
        if (!list->available(row))
            look.text = highlighted ? QColor(Qt::red) : QColor(0xC0, 0xC0, 0xC0);
    };
    return d;
}

}  // namespace

TfUkonyE::TfUkonyE(Session& session, bool pickMode, QWidget* parent)
    : ListWindow(session, calculationListDefinition(session, this), parent) {
    PickMode = pickMode;
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("flatPanel"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(tr("Paušální počty:")));
    const char* names[3][2] = {{"ChB1", "mn"}, {"ChB2", "poc"}, {"ChB3", "pzt"}};
    const QString labels[3] = {tr("léků"), tr("úkonů"), tr("PZT")};
    const QString hints[3] = {tr("násobitel léků hromadného úkonu (ne úkonu)"),
                              tr("násobitel léků hromadného úkonu (ne úkonu)"),
                              tr("přiúčtuje se paušál za pzt")};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QCheckBox(labels[i]);
        box->setObjectName(QString::fromLatin1(names[i][0]));
        auto* edit = new TFnpNumericEdit;
        edit->setObjectName(QString::fromLatin1(names[i][1]));
        edit->setDecimals(i == 1 ? 0 : 2);
        if (i == 1) {
            edit->setMinValue(1);
            edit->setMaxValue(10000);
        }
        edit->setToolTip(hints[i]);
        edit->setMaximumWidth(70);
        layout->addWidget(box);
        layout->addWidget(edit);
        flat_[i] = {box, edit};
        connect(box, &QCheckBox::toggled, this, [edit](bool on) {
            edit->setEnabled(on);
            if (on)
                edit->setFocus();
            else
                edit->setValue(0);
        });
    }
    buttonLayout()->insertWidget(0, panel);
}

TfUkonyE::~TfUkonyE() = default;

void TfUkonyE::FormShow() {
    Session& s = session();
    pick_.reset();
    available_.clear();
    const bool maintain = HasRight(s, RightAccounting);
    newButton()->setVisible(maintain);
    editButton()->setVisible(maintain);
    deleteButton()->setVisible(maintain);
    for (const Flat& f : flat_) {
        f.box->setChecked(false);
        f.edit->setValue(0);
        f.edit->setEnabled(false);
    }
    ListWindow::FormShow();
}

bool TfUkonyE::available(const QSqlRecord& row) {
    const int id = row.value("id").toInt();
    const auto found = available_.constFind(id);
    if (found != available_.constEnd())
        return *found;
    const bool ok =
        CalculationAvailable(session().db, CalculationFromRecord(row), session().CurrentStoreTable);
    available_.insert(id, ok);
    return ok;
}

void TfUkonyE::OkBtnClick() {
    const auto record = currentRecord();
    if (!record)
        return;
    items::CalculationPick pick;
    pick.calculationId = record->value("id").toInt();
    pick.drugMultiplier = flat_[0].edit->value();
    pick.packageCount = static_cast<int>(flat_[1].edit->value());
    pick.materialFee = flat_[2].edit->value();
    pick.parts = CalculationParts(CalculationFromRecord(*record));
    pick_ = pick;
    accept();
}

}  // namespace karmo
