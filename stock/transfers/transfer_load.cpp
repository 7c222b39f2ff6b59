#include "stock/transfers/transfer_load.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cmath>

#include "core/base/session.h"
#include "core/routines/routines.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"
#include "stock/cards/stock_cards.h"
#include "stock/options.h"

namespace karmo {

namespace {

QString loadText(const char* text) {
    return QCoreApplication::translate("karmo::TfPrevodIN", text);
}

const StoreTable& targetOf(const QString& storeTable) {
    const StoreTable* store = FindStoreTable(storeTable);
    return store ? *store : StoreTables().front();
}

QString loadTable(const StoreTable& store) {
    return QString::fromLatin1(store.table);
}

// How long a command waits for another window loading the same file.
constexpr int kFileLockWaitMs = 30000;

QString problemText(TransferLoadProblem problem) {
    switch (problem) {
        case TransferLoadProblem::CardUnits:
            return loadText(
                QT_TRANSLATE_NOOP("karmo::TfPrevodIN", "skladová karta nemá zadaný počet jednotek v balení"));
        case TransferLoadProblem::RowUnits:
            return loadText(
                QT_TRANSLATE_NOOP("karmo::TfPrevodIN", "položka nemá zadaný počet jednotek v balení"));
        case TransferLoadProblem::ZeroPrice:
            return loadText(QT_TRANSLATE_NOOP("karmo::TfPrevodIN", "nová nákupní cena by byla 0"));
        case TransferLoadProblem::None:
            break;
    }
    return {};
}

QString rowRefusal(const StockTransferRow& row, const QString& why) {
    return loadText(QT_TRANSLATE_NOOP("karmo::TfPrevodIN", "Položku %1 nelze načíst: %2."))
        .arg(row.name, why);
}

QString busyText(const QString& path) {
    return loadText(
               QT_TRANSLATE_NOOP("karmo::TfPrevodIN", "Soubor %1 právě načítá jiné okno nebo jiná stanice."))
        .arg(QDir::toNativeSeparators(path));
}

// The card's values a load starts from, read (and with `lock` held to the end of the unit of work).
std::optional<std::optional<Row>> readCard(Session& session, const StoreTable& store, int cardId, bool lock) {
    return session.db.selectFirst(
        Sql(QStringLiteral(
                "SELECT id, nazev, stav, pocjedn, cena, rabat, prodej, FixniCena, exp, sarze FROM %1 "
                "WHERE id = :id%2")
                .arg(loadTable(store), lock ? QStringLiteral(" WITH LOCK") : QString()))
            .bind("id", cardId));
}

TransferLoadCard loadCard(const Row& r) {
    return {.level = r.value(QStringLiteral("stav")).toDouble(),
            .price = r.value(QStringLiteral("cena")).toDouble(),
            .rebate = r.value(QStringLiteral("rabat")).toDouble(),
            .salePrice = r.value(QStringLiteral("prodej")).toDouble(),
            .unitsPerPackage = r.value(QStringLiteral("pocjedn")).toInt(),
            .fixedPrice = r.value(QStringLiteral("FixniCena")).toInt() == 1};
}

// The file's row at `index` as it stands now, which must still be the row shown: nullopt with the
// refusal in `result` when the file cannot be read or has changed.
std::optional<StockTransferRow> currentFileRow(const QString& path, const TransferFileEntry& entry,
                                               TransferLoad& result) {
    QString error;
    const auto rows = ReadStockTransferFile(path, &error);
    if (!rows) {
        result = {TransferLoad::Outcome::Refused, error};
        return std::nullopt;
    }
    if (entry.index < 0 || entry.index >= rows->size() || (*rows)[entry.index].id != entry.row.id ||
        (*rows)[entry.index].name != entry.row.name) {
        result = {TransferLoad::Outcome::Refused,
                  loadText(QT_TRANSLATE_NOOP("karmo::TfPrevodIN",
                                             "Soubor %1 se mezitím změnil. Otevřete jej znovu."))
                      .arg(QDir::toNativeSeparators(path)),
                  0, 0};
        return std::nullopt;
    }
    return (*rows)[entry.index];
}

// One row in one unit of work: `work` changes the cards and journals; the file's row is marked as the
// unit's last step, and a unit that does not commit leaves the row's amount in the file.
TransferLoad loadInUnit(Session& session, const QString& path, const TransferFileEntry& entry,
                        const std::function<bool(const StockTransferRow&, TransferLoad&)>& work) {
    TransferLoad result;
    const auto row = currentFileRow(path, entry, result);
    if (!row)
        return result;
    if (row->amount <= 0)
        return {TransferLoad::Outcome::AlreadyLoaded, {}};
    bool marked = false;
    QString fileError;
    const bool committed = session.db.transaction([&] {
        // An attempt run again starts from the file as it was.
        if (marked) {
            if (!SetTransferRowAmount(path, entry.index, row->amount, &fileError))
                return false;
            marked = false;
        }
        result = {};
        fileError.clear();
        if (!work(*row, result))
            return false;
        if (!SetTransferRowAmount(path, entry.index, 0, &fileError))
            return false;
        marked = true;
        return true;
    });
    if (committed) {
        result.outcome = TransferLoad::Outcome::Loaded;
        return result;
    }
    if (marked) {
        QString restoreError;
        if (!SetTransferRowAmount(path, entry.index, row->amount, &restoreError))
            fileError = restoreError;
    }
    if (!fileError.isEmpty())
        result = {TransferLoad::Outcome::Refused, fileError};
    else if (result.outcome != TransferLoad::Outcome::Refused)
        result.outcome = TransferLoad::Outcome::Failed;
    return result;
}

// Loads the row onto the card (Algorithms 5) in the caller's unit of work.
bool loadOntoCard(Session& session, const StoreTable& store, int cardId, const StockTransferRow& row,
                  bool chosenCard, bool supplierKnown, const QDateTime& related, TransferLoad& result) {
    const auto card = readCard(session, store, cardId, true);
    if (!card)
        return false;
    if (!*card) {
        result = {TransferLoad::Outcome::Refused,
                  rowRefusal(row, loadText(QT_TRANSLATE_NOOP("karmo::TfPrevodIN",
                                                             "skladová karta již neexistuje")))};
        return false;
    }
    TransferLoadProblem problem = TransferLoadProblem::None;
    const auto loaded =
        ComputeTransferLoad(loadCard(**card), row.amount, row.unitsPerPackage, row.price, &problem);
    if (!loaded) {
        result = {TransferLoad::Outcome::Refused, rowRefusal(row, problemText(problem))};
        return false;
    }
    QString set = QStringLiteral("cena = :cena, prodej = :prodej, rabat = :rabat");
    QString batch = (*card)->value(QStringLiteral("sarze")).toString();
    if (chosenCard) {
        set += QStringLiteral(", sarze = :sarze");
        const QDate expiry = (*card)->value(QStringLiteral("exp")).toDate();
        if (!expiry.isValid() || row.expiry > expiry)
            set += QStringLiteral(", exp = :exp");
        if (supplierKnown)
            set += QStringLiteral(", koddod = :koddod, dodavatel = :dodavatel");
        batch = row.batch;
    }
    Sql update(QStringLiteral("UPDATE %1 SET %2 WHERE id = :id").arg(loadTable(store), set));
    update.bind("cena", loaded->price)
        .bind("prodej", loaded->salePrice)
        .bind("rabat", loaded->rebate)
        .bind("id", cardId);
    if (chosenCard) {
        update.bind("sarze", row.batch);
        if (set.contains(QStringLiteral(":exp")))
            update.bind("exp", row.expiry);
        if (supplierKnown)
            update.bind("koddod", row.supplierCode).bind("dodavatel", row.supplier);
    }
    if (!session.db.execute(update))
        return false;
    StockMovement m;
    m.relatedDate = related;
    m.itemName = (*card)->value(QStringLiteral("nazev")).toString();
    m.unitPrice = loaded->price;
    m.kind = StockMovementKind::ExternalTransfer;
    m.note = batch;
    const auto posted = PostStockMovement(session, store.number, cardId, QString(), 0, loaded->change, m);
    if (!posted || !posted->posted || posted->cardId != cardId)
        return false;
    result.cardId = cardId;
    return true;
}

}  // namespace

std::optional<TransferLoadResult> ComputeTransferLoad(const TransferLoadCard& card, double amount, int units,
                                                      double price, TransferLoadProblem* problem) {
    auto refuse = [&](TransferLoadProblem p) -> std::optional<TransferLoadResult> {
        if (problem)
            *problem = p;
        return std::nullopt;
    };
    if (card.unitsPerPackage <= 0)
        return refuse(TransferLoadProblem::CardUnits);
    if (units <= 0)
        return refuse(TransferLoadProblem::RowUnits);
    const double rowPackages = amount / units;
    const double cardPackages = std::abs(card.level / card.unitsPerPackage);
    if (cardPackages + rowPackages <= 0)
        return refuse(TransferLoadProblem::ZeroPrice);
    TransferLoadResult r;
    r.price =
        RoundToHundredth((cardPackages * card.price * card.unitsPerPackage + rowPackages * price * units) /
                         (cardPackages + rowPackages) / card.unitsPerPackage);
    if (r.price <= 0)
        return refuse(TransferLoadProblem::ZeroPrice);
    r.salePrice = card.fixedPrice ? card.salePrice : RoundToHundredth(r.price * (card.rebate / 100 + 1));
    r.change = RoundToDecimals(3, card.unitsPerPackage * rowPackages);
    r.level = RoundToDecimals(3, card.level + card.unitsPerPackage * rowPackages);
    r.rebate = RoundToDecimals(2, (r.salePrice / r.price - 1) * 100);
    if (problem)
        *problem = TransferLoadProblem::None;
    return r;
}

std::optional<QList<TransferFileEntry>> PairTransferRows(Session& session,
                                                         const QList<StockTransferRow>& rows,
                                                         const QString& targetStore) {
    const StoreTable& store = targetOf(targetStore);
    const bool batches = SledovatSarze(session);
    QList<TransferFileEntry> entries;
    for (int i = 0; i < rows.size(); ++i) {
        TransferFileEntry e;
        e.index = i;
        e.row = rows[i];
        e.salePriceWithVat = RoundToTenth(e.row.salePrice * (1 + e.row.vat / 100));
        e.expiryText =
            e.row.expiry <= NoExpiryDate() ? QString() : e.row.expiry.toString(QStringLiteral("dd.MM.yyyy"));
        Sql pair(
            QStringLiteral(
                "SELECT id FROM %1 WHERE koddod = :koddod AND dodavatel = :dodavatel%2 ORDER BY id ROWS 1")
                .arg(loadTable(store), batches ? QStringLiteral(" AND sarze = :sarze") : QString()));
        pair.bind("koddod", e.row.supplierCode).bind("dodavatel", e.row.supplier);
        if (batches)
            pair.bind("sarze", e.row.batch);
        const auto card = session.db.selectFirst(pair);
        if (!card)
            return std::nullopt;
        e.pairedCard = *card ? (*card)->value(0).toInt() : 0;
        const auto supplier = session.db.selectFirst(
            Sql("SELECT nazev FROM dodavatele WHERE id = :id").bind("id", e.row.supplier));
        if (!supplier)
            return std::nullopt;
        e.supplierName = *supplier ? (*supplier)->value(0).toString() : QString();
        entries.append(e);
    }
    QCollator czech{QLocale(QLocale::Czech)};
    czech.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const TransferFileEntry& a, const TransferFileEntry& b) {
                         return czech.compare(a.row.name, b.row.name) < 0;
                     });
    return entries;
}

bool TransferRowsLeft(const QList<TransferFileEntry>& entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [](const TransferFileEntry& e) { return e.row.amount > 0; });
}

ListRowsQuery TransferTargetRowsQuery(const QString& targetStore) {
    ListRowsQuery q;
    q.list = QStringLiteral("fPrevodIN");
    q.paging = ListPaging{.columns = QStringLiteral(
                              "c.id, c.nazev, c.baleni, c.prodej, c.dph, c.stav, c.pocjedn, c.exp, c.sarze, "
                              "c.koddod, c.cena, c.ean, c.dodavatel, d.nazev AS Nazev_1"),
                          .from = loadTable(targetOf(targetStore)) +
                                  QStringLiteral(" c LEFT JOIN dodavatele d ON d.ID = c.dodavatel"),
                          .id = QStringLiteral("c.id")};
    q.order = {QStringLiteral("c.nazev")};
    q.idField = QStringLiteral("id");
    return q;
}

std::optional<int> TransferRowCard(Session& session, const QString& targetStore,
                                   const StockTransferRow& row) {
    const auto card = session.db.selectFirst(
        Sql(QStringLiteral("SELECT id FROM %1 WHERE dodavatel = :dodavatel AND koddod = :koddod "
                           "ORDER BY nazev, id ROWS 1")
                .arg(loadTable(targetOf(targetStore))))
            .bind("dodavatel", row.supplier)
            .bind("koddod", row.supplierCode));
    if (!card)
        return std::nullopt;
    return *card ? (*card)->value(0).toInt() : 0;
}

TransferLoad LoadTransferRowOntoCard(Session& session, const QString& path, const TransferFileEntry& entry,
                                     const QString& targetStore, int cardId, const QDateTime& related) {
    TransferFileLock lock(path);
    if (!lock.tryLock(kFileLockWaitMs))
        return {TransferLoad::Outcome::Refused, busyText(path)};
    const StoreTable& store = targetOf(targetStore);
    const bool supplierKnown = !entry.supplierName.isEmpty();
    return loadInUnit(session, path, entry, [&](const StockTransferRow& row, TransferLoad& result) {
        return loadOntoCard(session, store, cardId, row, true, supplierKnown, related, result);
    });
}

TransferLoad CreateCardFromTransferRow(Session& session, const QString& path, const TransferFileEntry& entry,
                                       const QString& targetStore, const QDateTime& related) {
    TransferFileLock lock(path);
    if (!lock.tryLock(kFileLockWaitMs))
        return {TransferLoad::Outcome::Refused, busyText(path)};
    const StoreTable& store = targetOf(targetStore);
    return loadInUnit(session, path, entry, [&](const StockTransferRow& row, TransferLoad& result) {
        const auto id = session.db.insertReturningId(
            Sql(QStringLiteral(
                    "INSERT INTO %1 (kateg, nazev, baleni, DruhLeku, skupina, dodavatel, exp, ean, stav, "
                    "cena, dph, rabat, prodej, minstav, ochrana, koddod, sarze, pocjedn, minobjed, IsStav, "
                    "FixniCena, MinusOdpis, davkovani, klasid) VALUES (:kateg, :nazev, :baleni, :druh, "
                    ":skupina, :dodavatel, :exp, :ean, 0, :cena, :dph, :rabat, :prodej, :minstav, "
                    ":ochrana, :koddod, :sarze, :pocjedn, :minobjed, 0, :fixni, :minus, :davkovani, "
                    ":klasid) RETURNING id")
                    .arg(loadTable(store)))
                .bind("kateg", row.category)
                .bind("nazev", row.name)
                .bind("baleni", row.package)
                .bind("druh", row.drugKind)
                .bind("skupina", row.group)
                .bind("dodavatel", row.supplier)
                .bind("exp", row.expiry < NoExpiryDate() ? NoExpiryDate() : row.expiry)
                .bind("ean", row.ean)
                .bind("cena", row.price)
                .bind("dph", row.vat)
                .bind("rabat", row.rebate)
                .bind("prodej", row.salePrice)
                .bind("minstav", row.minStock)
                .bind("ochrana", row.withdrawal)
                .bind("koddod", row.supplierCode)
                .bind("sarze", row.batch)
                .bind("pocjedn", row.unitsPerPackage)
                .bind("minobjed", row.packagesToOrder)
                .bind("fixni", row.fixedPrice)
                .bind("minus", row.mayGoNegative)
                .bind("davkovani", row.dosage)
                .bind("klasid", row.classId));
        if (!id)
            return false;
        StockMovement m;
        m.relatedDate = related;
        m.itemName = row.name;
        m.unitPrice = row.price;
        m.kind = StockMovementKind::ExternalTransfer;
        m.note = row.batch;
        const auto posted = PostStockMovement(session, store.number, int(*id), QString(), 0, row.amount, m);
        if (!posted || !posted->posted)
            return false;
        result.cardId = int(*id);
        return true;
    });
}

TransferLoad LoadPairedTransferRows(Session& session, const QString& path,
                                    const QList<TransferFileEntry>& entries, const QString& targetStore,
                                    const QDateTime& related) {
    TransferFileLock lock(path);
    if (!lock.tryLock(kFileLockWaitMs))
        return {TransferLoad::Outcome::Refused, busyText(path)};
    const StoreTable& store = targetOf(targetStore);
    QList<const TransferFileEntry*> toLoad;
    for (const TransferFileEntry& e : entries) {
        if (e.row.amount > 0 && e.pairedCard > 0)
            toLoad.append(&e);
    }
    // Every row against its card before the first loads.
    for (const TransferFileEntry* e : toLoad) {
        const auto card = readCard(session, store, e->pairedCard, false);
        if (!card)
            return {TransferLoad::Outcome::Failed, {}};
        if (!*card)
            return {TransferLoad::Outcome::Refused,
                    rowRefusal(e->row, loadText(QT_TRANSLATE_NOOP("karmo::TfPrevodIN",
                                                                  "skladová karta již neexistuje")))};
        TransferLoadProblem problem = TransferLoadProblem::None;
        if (!ComputeTransferLoad(loadCard(**card), e->row.amount, e->row.unitsPerPackage, e->row.price,
                                 &problem))
            return {TransferLoad::Outcome::Refused, rowRefusal(e->row, problemText(problem))};
    }
    TransferLoad all{TransferLoad::Outcome::Loaded, {}};
    for (const TransferFileEntry* e : toLoad) {
        TransferLoad one =
            loadInUnit(session, path, *e, [&](const StockTransferRow& row, TransferLoad& result) {
                return loadOntoCard(session, store, e->pairedCard, row, false, false, related, result);
            });
        if (one.outcome == TransferLoad::Outcome::AlreadyLoaded)
            continue;
        if (one.outcome != TransferLoad::Outcome::Loaded) {
            one.loaded = all.loaded;
            return one;
        }
        ++all.loaded;
    }
    return all;
}

}  // namespace karmo
