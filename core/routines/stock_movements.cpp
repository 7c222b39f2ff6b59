#include "core/routines/stock_movements.h"

#include <QCoreApplication>
#include <array>

#include "core/base/clock.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/store_tables.h"

namespace karmo {

namespace {

constexpr std::array<const char*, 21> kKindTexts{
    QT_TRANSLATE_NOOP("Tfmain", "vytvoření nebo inicializace skladové karty"),
    QT_TRANSLATE_NOOP("Tfmain", "dodávka na sklad z diskety"),
    QT_TRANSLATE_NOOP("Tfmain", "dodávka na sklad ze seznamu skl. karet"),
    QT_TRANSLATE_NOOP("Tfmain", "oprava na skladové kartě"),
    QT_TRANSLATE_NOOP("Tfmain", "zrušení skladové karty"),
    QT_TRANSLATE_NOOP("Tfmain", "zrušení zaúčtování prodejky"),
    QT_TRANSLATE_NOOP("Tfmain", "zrušení karty případu"),
    QT_TRANSLATE_NOOP("Tfmain", "zrušení návštevy"),
    QT_TRANSLATE_NOOP("Tfmain", "oprava nebo zrušení léku na kartě případu"),
    QT_TRANSLATE_NOOP("Tfmain", "oprava nebo zrušení pzt na kartě případu"),
    QT_TRANSLATE_NOOP("Tfmain", "účtování na prodejku"),
    QT_TRANSLATE_NOOP("Tfmain", "účtování ze skladu v rámci návštevy na kartu případu"),
    QT_TRANSLATE_NOOP("Tfmain", "účtování v rámci očkování"),
    QT_TRANSLATE_NOOP("Tfmain", "účtování v rámci hromadného zaúčtování"),
    QT_TRANSLATE_NOOP("Tfmain", "odpis na skladové kartě"),
    QT_TRANSLATE_NOOP("Tfmain", "vrácení odpisu na skladovou kartu"),
    QT_TRANSLATE_NOOP("Tfmain", "převod na jiný sklad"),
    QT_TRANSLATE_NOOP("Tfmain", "převod z jiného skladu"),
    QT_TRANSLATE_NOOP("Tfmain", "zrušení dodávky na sklad"),
    QT_TRANSLATE_NOOP("Tfmain", "převod na/z externího skladu"),
    QT_TRANSLATE_NOOP("Tfmain", "oprava dodávky na sklad"),
};

// The new level in SQL, from the card's current one. A level missing on the card counts as 0.
// What the posting returns is added as it is; what it takes is held to the stock the card then
// holds while neither the practice nor the card allows negative stock, so a card at or below zero
// loses nothing more and is never raised by a taking. Firebird evaluates every SET expression on
// the old row, so IsStav repeats the expression.
const QString kNewLevel = QStringLiteral(
    "ROUND(COALESCE(stav, 0) + CAST(:returned AS DOUBLE PRECISION) - CASE"
    " WHEN CAST(:allowNegative AS SMALLINT) = 0 AND COALESCE(MinusOdpis, 0) <> 1"
    " THEN MINVALUE(CAST(:taken AS DOUBLE PRECISION),"
    " MAXVALUE(COALESCE(stav, 0) + CAST(:returned AS DOUBLE PRECISION), 0))"
    " ELSE CAST(:taken AS DOUBLE PRECISION) END, 3)");

// One atomic UPDATE of the card by id; the old and new level come back from the same statement,
// so a posting from another workstation in between cannot be overwritten.
std::optional<StockPosting> postById(Session& session, const StoreTable& store, int cardId, double taken,
                                     double returned) {
    const QString text = QStringLiteral(
                             "UPDATE %1 SET stav = %2, IsStav = CASE WHEN %2 > 0 THEN 1 ELSE 0 END"
                             " WHERE id = :id RETURNING OLD.id, OLD.stav, NEW.stav")
                             .arg(QLatin1String(store.table), kNewLevel);
    auto row =
        session.db.executeReturning(Sql(text)
                                        .bind("taken", taken)
                                        .bind("returned", returned)
                                        .bind("allowNegative", session.Settings.AllowNegativeStock ? 1 : 0)
                                        .bind("id", cardId));
    if (!row)
        return std::nullopt;
    StockPosting posting;
    // With no card of that id the statement still answers, with empty values.
    if (row->isEmpty() || row->value(0).isNull())
        return posting;
    posting.posted = true;
    posting.cardId = row->value(0).toInt();
    posting.previousLevel = row->value(1).toDouble();  // an empty level reads as 0
    posting.newLevel = row->value(2).toDouble();
    return posting;
}

std::optional<StockPosting> adjust(Session& session, const QString& storeTable, int cardId, double taken,
                                   double returned) {
    const StoreTable* store = FindStoreTable(storeTable);
    if (!store) {
        session.db.reportFailure(QStringLiteral("UPDATE ") + storeTable,
                                 QStringLiteral("Not a store table: ") + storeTable);
        return std::nullopt;
    }
    return postById(session, *store, cardId, taken, returned);
}

// Posts by id, else by name (AdjustCardStock), in the unit of work the caller runs.
std::optional<StockPosting> adjustByIdOrName(Session& session, int storeNumber, int cardId,
                                             const QString& cardName, double taken, double returned) {
    const QString table = GetStoreTableName(storeNumber);
    // Card 0 is "no card": it is looked up as -1, which no card has.
    auto posting = adjust(session, table, cardId == 0 ? -1 : cardId, taken, returned);
    if (!posting || posting->posted)
        return posting;
    // A posting without a name is by the card's id alone: an id no card has posts nothing.
    if (cardName.isEmpty())
        return posting;

    // Not found by id: the card of that name, the one with the highest level when several are.
    // The column compares without regard to case, so the exact name is picked out here; the name
    // is bound as a longer text, so that one longer than the column just finds no card.
    auto rows = session.db.select(Sql(QStringLiteral("SELECT id, nazev FROM %1 WHERE nazev = CAST(:nazev AS "
                                                     "VARCHAR(255)) ORDER BY COALESCE(stav, 0) DESC, id")
                                          .arg(table))
                                      .bind("nazev", cardName));
    if (!rows)
        return std::nullopt;
    for (const Row& row : *rows) {
        if (row.value(1).toString() == cardName)
            return adjust(session, table, row.value(0).toInt(), taken, returned);
    }
    return posting;
}

// Runs `post` in the caller's unit of work, or in one of its own; nullopt when the unit failed.
std::optional<StockPosting> inUnitOfWork(Session& session,
                                         const std::function<std::optional<StockPosting>()>& post) {
    std::optional<StockPosting> posting;
    const bool done = session.db.transaction([&] {
        posting = post();
        return posting.has_value();
    });
    return done ? posting : std::nullopt;
}

}  // namespace

QString StockMovementKindText(int kind) {
    if (kind < 0 || kind >= int(kKindTexts.size()))
        return {};
    return QCoreApplication::translate("Tfmain", kKindTexts[kind]);
}

std::optional<StockPosting> AdjustCardStock(Session& session, int storeNumber, int cardId,
                                            const QString& cardName, double taken, double returned) {
    return inUnitOfWork(
        session, [&] { return adjustByIdOrName(session, storeNumber, cardId, cardName, taken, returned); });
}

std::optional<StockPosting> AdjustCardStockInTable(Session& session, const QString& storeTable, int cardId,
                                                   double taken, double returned) {
    return inUnitOfWork(session, [&] { return adjust(session, storeTable, cardId, taken, returned); });
}

std::optional<StockPosting> PostStockMovement(Session& session, int storeNumber, int cardId,
                                              const QString& cardName, double taken, double returned,
                                              StockMovement movement) {
    return inUnitOfWork(session, [&]() -> std::optional<StockPosting> {
        auto posting = adjustByIdOrName(session, storeNumber, cardId, cardName, taken, returned);
        if (!posting)
            return std::nullopt;
        movement.storeNumber = storeNumber;
        movement.cardId = posting->posted ? posting->cardId : cardId;
        movement.takePosting(*posting, returned - taken);
        if (!WriteStockMovement(session, movement))
            return std::nullopt;
        return posting;
    });
}

void StockMovement::takePosting(const StockPosting& posting, double requestedChange) {
    posted = posting.posted;
    previousLevel = posting.previousLevel;
    change = posting.posted ? posting.appliedChange() : requestedChange;
}

QString StockMovementItemName(const QString& name) {
    QString item = name;
    item.remove(QLatin1Char('"'));
    item.remove(QLatin1Char('\''));
    return item;
}

bool IsStockMovementJournalled(const PracticeSettings& settings, int storeNumber) {
    int bit = -1;
    switch (storeNumber) {
        case 0:
        case 1:
        case 2:
        case 3:
            bit = storeNumber;
            break;
        case 9:
            bit = 4;
            break;
        default:
            return true;
    }
    return (settings.StockMovementLogBits >> bit) & 1u;
}

bool WriteStockMovement(Session& session, const StockMovement& m) {
    if (!IsStockMovementJournalled(session.Settings, m.storeNumber))
        return true;
    const QString itemName = StockMovementItemName(m.itemName);
    const QDateTime written =
        m.kind == StockMovementKind::CardInitialised ? m.relatedDate : session.clock.now();
    // Texts are never NULL in the journal: "no document" is the empty text.
    const auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
    const auto result = session.db.execute(
        Sql(QStringLiteral(
                "INSERT INTO pohyby (datum, datumrel, polozka, sklad, idsklad, oldstav, zmena, cena, userid,"
                " pohyb, majitel, pacient, pripad, navsteva, doklad, odpisOK, pozn)"
                " VALUES (:datum, :datumrel, :polozka, :sklad, :idsklad, :oldstav, :zmena, :cena, :userid,"
                " :pohyb, :majitel, :pacient, :pripad, :navsteva, :doklad, :odpisOK, :pozn)"))
            .bind("datum", written)
            .bind("datumrel", m.relatedDate)
            .bind("polozka", text(itemName))
            .bind("sklad", m.storeNumber)
            .bind("idsklad", m.cardId)
            .bind("oldstav", m.previousLevel)
            .bind("zmena", m.change)
            .bind("cena", m.unitPrice)
            .bind("userid", session.CurrentUser.UserId)
            .bind("pohyb", static_cast<int>(m.kind))
            .bind("majitel", m.ownerId)
            .bind("pacient", m.patientId)
            .bind("pripad", m.caseId)
            .bind("navsteva", m.visitId)
            .bind("doklad", text(m.documentNumber))
            .bind("odpisOK", m.posted ? 1 : 0)
            .bind("pozn", text(m.note.left(50))));
    return result.has_value();
}

}  // namespace karmo
