#include "sales/document_cancel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/line_stock.h"
#include "core/routines/routines.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"

namespace karmo {

namespace {

const QString kDcCash = QStringLiteral("hotově");
const QString kDcCard = QStringLiteral("kartou");
const QString kDcTransfer = QStringLiteral("převodem");

// A line of a cancelled slip, with the names its movement's note gives.
struct CancelledSlipLine {
    QString name;
    double count = 0;
    double price = 0;
    int store = 0;
    int cardId = 0;
    QVariant writtenOff;
    int ownerId = 0;
    int patientId = 0;
    QString note;
};

QString dcText(const Row& r, const char* field) {
    return r.value(QString::fromLatin1(field)).toString();
}

// The services of a discounted document get back the price before the discount. A discount of
// 100 % left nothing to divide back: those prices stay.
bool dcRestoreDiscountedServices(Session& session, const QString& number, int discount) {
    if (discount == 0 || discount >= 100)
        return true;
    const double k = 1 - discount / 100.0;
    const auto services = session.db.select(
        Sql("SELECT cis, pocet, cena FROM vykony WHERE doklad = :doklad").bind("doklad", number));
    if (!services)
        return false;
    for (const Row& r : *services) {
        const double price = RoundToTenth(r.value(2).toDouble() / k);
        if (!session.db.execute(Sql("UPDATE vykony SET cena = :cena, celkem = :celkem WHERE cis = :cis")
                                    .bind("cena", price)
                                    .bind("celkem", r.value(1).toDouble() * price)
                                    .bind("cis", r.value(0))))
            return false;
    }
    return true;
}

bool dcUnbill(Session& session, const QString& number) {
    // Fixed table names; the number is bound.
    for (const char* table : {"vykony", "leky", "pzt", "navsteva"}) {
        if (!session.db.execute(
                Sql(QStringLiteral("UPDATE %1 SET doklad = '' WHERE doklad = :doklad").arg(QLatin1String(table)))
                    .bind("doklad", number)))
            return false;
    }
    return true;
}

// Gives back to their cards what a slip's lines took, a movement per card line, and deletes the
// lines. A line of no card (idsklad 0) was never taken off stock: it gets neither stock nor a
// movement, also when a card bears its name. A line whose card has gone gets its movement with the
// write-off flag 0 and is counted.
bool dcReturnSlipLines(Session& session, const QString& number, const QDateTime& postedAt, int& withoutCard) {
    const auto rows = session.db.select(
        Sql("SELECT l.nazev, l.pocet, l.cena, l.sklad, l.idsklad, l.odepsano, l.majitel, l.pacient, "
            "m.prijmeni, m.jmeno, p.druh, p.rasa, p.jmeno AS pjmeno FROM prodejky l "
            "LEFT JOIN majitel m ON m.id = l.majitel LEFT JOIN pacient p ON p.id = l.pacient "
            "WHERE l.doklad = :doklad")
            .bind("doklad", number));
    if (!rows)
        return false;
    std::vector<CancelledSlipLine> lines;
    for (const Row& r : *rows) {
        if (r.value(QStringLiteral("idsklad")).toInt() < 1)
            continue;
        CancelledSlipLine line;
        line.name = dcText(r, "nazev");
        line.count = r.value(QStringLiteral("pocet")).toDouble();
        line.price = r.value(QStringLiteral("cena")).toDouble();
        line.store = r.value(QStringLiteral("sklad")).toInt();
        line.cardId = r.value(QStringLiteral("idsklad")).toInt();
        line.writtenOff = r.value(QStringLiteral("odepsano"));
        line.ownerId = r.value(QStringLiteral("majitel")).toInt();
        line.patientId = r.value(QStringLiteral("pacient")).toInt();
        // Who bought, for which animal: the slip's own owner and patient.
        line.note = dcText(r, "prijmeni") + u' ' + dcText(r, "jmeno") + QStringLiteral(": ") + dcText(r, "druh") +
                    u' ' + dcText(r, "rasa") + u' ' + dcText(r, "pjmeno");
        lines.push_back(line);
    }
    // In the order of their stores and cards, as a posting takes them: two units on the same cards
    // never wait for each other in a circle.
    std::stable_sort(lines.begin(), lines.end(), [](const CancelledSlipLine& a, const CancelledSlipLine& b) {
        return a.store != b.store ? a.store < b.store : a.cardId < b.cardId;
    });
    for (const CancelledSlipLine& line : lines) {
        const double returned = StockToReturn(line.cardId, line.writtenOff, line.count);
        // By the card's id only: never a card found by the line's name.
        const auto posting =
            AdjustCardStockInTable(session, GetStoreTableName(line.store), line.cardId, 0, returned);
        if (!posting)
            return false;
        StockMovement movement;
        movement.relatedDate = postedAt;
        movement.itemName = line.name;
        movement.storeNumber = line.store;
        movement.cardId = line.cardId;
        movement.unitPrice = line.price;
        movement.kind = StockMovementKind::SalesSlipCancelled;
        movement.ownerId = line.ownerId;
        movement.patientId = line.patientId;
        movement.documentNumber = number;
        movement.note = line.note;
        movement.takePosting(*posting, returned);
        if (!posting->posted)
            ++withoutCard;
        if (!WriteStockMovement(session, movement))
            return false;
    }
    return session.db.execute(Sql("DELETE FROM prodejky WHERE doklad = :doklad").bind("doklad", number)).has_value();
}

}  // namespace

CancelledDocument CancelIssuedDocument(Session& session, qint64 documentId) {
    CancelledDocument result;
    const bool committed = session.db.transaction([&] {
        // The unit may run again after a conflict with another workstation: it starts afresh.
        result = CancelledDocument{};
        // The journal row is taken first: a second cancel of the same document, here or on another
        // workstation, waits for this one and then finds no row.
        const auto row = session.db.executeReturning(
            Sql("DELETE FROM uhrady WHERE id = :id RETURNING doklad, typ, forma, kuhrade, uhrada, sleva, majitel, "
                "cas")
                .bind("id", documentId));
        if (!row)
            return false;
        if (row->isEmpty() || row->value(0).isNull()) {
            result.outcome = CancelledDocument::Outcome::AlreadyCancelled;
            return false;
        }
        result.number = dcText(*row, "doklad");
        result.kind = dcText(*row, "typ");
        result.paymentForm = dcText(*row, "forma");
        result.discount = row->value(QStringLiteral("sleva")).toInt();
        result.ownerId = row->value(QStringLiteral("majitel")).toInt();
        const double owed = std::round((row->value(QStringLiteral("kuhrade")).toDouble() -
                                        row->value(QStringLiteral("uhrada")).toDouble()) *
                                       100) /
                            100;
        if (!session.db.execute(Sql("DELETE FROM uhradytext WHERE iduhrady = :id").bind("id", documentId)))
            return false;
        if (!dcRestoreDiscountedServices(session, result.number, result.discount) || !dcUnbill(session, result.number))
            return false;
        if (owed != 0) {
            // Relative: a receipt posted meanwhile for the same owner keeps its amount.
            if (!session.db.execute(Sql("UPDATE majitel SET kredit = COALESCE(kredit, 0) + :d WHERE id = :id")
                                        .bind("d", owed)
                                        .bind("id", result.ownerId)))
                return false;
            result.creditCorrected = true;
        }
        if (result.kind == QStringLiteral("P") &&
            !dcReturnSlipLines(session, result.number, row->value(QStringLiteral("cas")).toDateTime(),
                             result.linesWithoutCard))
            return false;
        result.outcome = CancelledDocument::Outcome::Cancelled;
        return true;
    });
    // A failed commit undid the unit, whatever its last attempt did.
    if (!committed && result.outcome == CancelledDocument::Outcome::Cancelled)
        result.outcome = CancelledDocument::Outcome::Failed;
    return result;
}

QStringList CancelledDocumentMessages(const CancelledDocument& c) {
    const QString eol = QStringLiteral("\r\n");
    QStringList messages;
    if (c.discount != 0)
        messages << DocumentCancelTexts::tr("Na dokladu byla kalkulována sleva úkonů.") + eol +
                        DocumentCancelTexts::tr(
                            "Zkontrolujte/opravte zaokrouhlovací chyby cen vykázaných úkonů") +
                        eol + DocumentCancelTexts::tr("v rámci návštěv, které doklad zahrnoval!");
    if (c.paymentForm == kDcCard && c.kind != QStringLiteral("P"))
        messages
            << DocumentCancelTexts::tr("Doklad byl vystaven s platbou kartou.") + eol +
                   DocumentCancelTexts::tr(
                       "Zkontrolujte/smažte zaúčtování bank. poplatku v návštěvě, kterou doklad zahrnoval!");
    if (c.linesWithoutCard > 0)
        messages << DocumentCancelTexts::tr("Skladová karta už neexistuje u položek prodejky: %1.")
                            .arg(c.linesWithoutCard) +
                        eol + DocumentCancelTexts::tr("Jejich množství nebylo vráceno na sklad.");
    return messages;
}

std::optional<takings::NumberSeries> NumberSeriesOfCancelled(const QString& kind, const QString& paymentForm,
                                                             bool salesSlipNumbering) {
    using takings::NumberSeries;
    if (paymentForm == kDcCard)
        return NumberSeries::Card;
    if (paymentForm == kDcTransfer)
        return kind == QStringLiteral("F") ? std::optional(NumberSeries::Transfer) : std::nullopt;
    if (paymentForm == kDcCash) {
        if (kind == QStringLiteral("P") && salesSlipNumbering)
            return NumberSeries::SalesSlips;
        return NumberSeries::Cash;
    }
    return std::nullopt;
}

}  // namespace karmo
