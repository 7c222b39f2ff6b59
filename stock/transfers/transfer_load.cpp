/*
 * Brings the rows of a transfer file onto the cards of one store and keeps a row from being loaded
 * twice unnoticed when a program ends midway or the file is copied. PairTransferRows prepares the
 * entries shown and loaded. A command takes the file's lock, brings the file's marks up to the
 * table prevodnacteno, settles rows loaded before from a copy, then handles each row in its own
 * transaction: card, movement and record together. STAV is set to 0 in the file only after the
 * commit, so the record decides what is loaded and the mark follows it.
 */
#include "stock/transfers/transfer_load.h"

#include <QCollator>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/base/clock.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"
#include "stock/cards/stock_cards.h"
#include "stock/options.h"

namespace karmo {

namespace {

// The context must be the one given to QT_TRANSLATE_NOOP throughout this code; under another one
// the translations would not be found and the Czech source text would be shown.
QString loadText(const char* text) {
    return QCoreApplication::translate("karmo::TfPrevodIN", text);
}

// A store name that FindStoreTable does not know falls back to the first of StoreTables, so
// callers have a table to work on without a test of their own. The store number posted to the
// journal comes from the same entry as the table name.
const StoreTable& targetOf(const QString& storeTable) {
    const StoreTable* store = FindStoreTable(storeTable);
    return store ? *store : StoreTables().front();
}

// The name is put into the SQL text itself, since a table name cannot be a bound parameter. It
// comes from the StoreTable entry, not from the transfer file.
QString loadTable(const StoreTable& store) {
    return QString::fromLatin1(store.table);
}

// How long a command waits for another window loading the same file.
constexpr int kFileLockWaitMs = 30000;

// The text becomes the second half of rowRefusal's sentence, so it starts in lower case and has no
// full stop.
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

QString cardGone() {
    return loadText(QT_TRANSLATE_NOOP("karmo::TfPrevodIN", "skladová karta již neexistuje"));
}

// Both values go in through one call of arg. With two calls in a row, a goods name that itself
// contains %2 would have that part replaced by the reason.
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
    // The outer optional is empty when the statement failed, the inner one when no card has this
    // id; callers keep the two apart, the first being a failure and the second a refusal with a
    // text. WITH LOCK keeps other transactions from changing the card until this one ends, so the
    // new price is worked out from values that still hold at the UPDATE.
    return session.db.selectFirst(
        Sql(QStringLiteral(
                "SELECT id, nazev, stav, pocjedn, cena, rabat, prodej, FixniCena, exp, sarze FROM %1 "
                "WHERE id = :id%2")
                .arg(loadTable(store), lock ? QStringLiteral(" WITH LOCK") : QString()))
            .bind("id", cardId));
}

// FixniCena makes the price fixed at exactly 1; null counts as not fixed. A null pocjedn becomes
// 0, which ComputeTransferLoad then refuses.
TransferLoadCard loadCard(const Row& r) {
    return {.level = r.value(QStringLiteral("stav")).toDouble(),
            .price = r.value(QStringLiteral("cena")).toDouble(),
            .rebate = r.value(QStringLiteral("rabat")).toDouble(),
            .salePrice = r.value(QStringLiteral("prodej")).toDouble(),
            .unitsPerPackage = r.value(QStringLiteral("pocjedn")).toInt(),
            .fixedPrice = r.value(QStringLiteral("FixniCena")).toInt() == 1};
}

// The file as it stands now, whose row at `index` must still be the row shown: nullopt with the
// refusal in `result` when the file cannot be read or has changed.
std::optional<QList<StockTransferRow>> currentFile(const QString& path, const TransferFileEntry& entry,
                                                   TransferLoad& result) {
    QString error;
    const auto rows = ReadStockTransferFile(path, &error);
    if (!rows) {
        result = {TransferLoad::Outcome::Refused, error};
        return std::nullopt;
    }
    // The bounds are tested first, as a file that became shorter would otherwise be read past its
    // end. The amount is not compared here: loadInUnit judges it from the row just read.
    if (entry.index < 0 || entry.index >= rows->size() || (*rows)[entry.index].id != entry.row.id ||
        (*rows)[entry.index].name != entry.row.name) {
        result = {TransferLoad::Outcome::Refused,
                  loadText(QT_TRANSLATE_NOOP("karmo::TfPrevodIN",
                                             "Soubor %1 se mezitím změnil. Otevřete jej znovu."))
                      .arg(QDir::toNativeSeparators(path)),
                  0, 0};
        return std::nullopt;
    }
    return rows;
}

// The file a command loads from, read while the command holds it, with the file's marks brought up
// to the database's record.
struct CommandFile {
    // The rows as read before the marks were brought up: a row that followRecord has just marked
    // still has its old amount here, so `recorded` must be looked at as well.
    QList<StockTransferRow> rows;
    // The same for files with the same rows, whatever their name or time, so it finds copies.
    QString digest;
    // Stands for this one file, by its name, rows and time; its records are kept under it.
    QString key;
    QList<int> recorded;  // the places of the rows recorded as loaded from it
    QString warning;      // the marks could not be written
};

// Used when the goods are already committed, so the file's error is passed on as a warning and
// does not turn the load into a failure.
QString markWarning(const QString& error) {
    return error + QStringLiteral("\r\n") +
           loadText(QT_TRANSLATE_NOOP("karmo::TfPrevodIN",
                                      "Načtené položky proto v souboru nejsou označeny; databáze je eviduje "
                                      "jako načtené a znovu je nenačte."));
}

// Reads the file and marks in it every row the database recorded as loaded from it that the file
// does not mark yet (a program ended between the commit of its load and the file's mark). A mark
// that cannot be written is the file's warning. nullopt with the command's refusal or failure in
// `result` when the file cannot be read or a statement failed.
std::optional<CommandFile> followRecord(Session& session, const QString& path, TransferLoad& result) {
    QString error;
    const auto rows = ReadStockTransferFile(path, &error);
    if (!rows) {
        result = {TransferLoad::Outcome::Refused, error};
        return std::nullopt;
    }
    // Digest and key are taken before the marks are written and still hold afterwards: STAV is not
    // hashed, and SetTransferRowAmount puts the file's time back.
    CommandFile file{*rows, TransferFileDigest(*rows), TransferFileKey(path, *rows), {}, {}};
    const auto recorded = RecordedTransferRows(session, file.key);
    if (!recorded) {
        result = {TransferLoad::Outcome::Failed, {}};
        return std::nullopt;
    }
    file.recorded = *recorded;
    // Rows already marked are passed over, so a repeated command writes nothing for them. The
    // first mark that fails ends the loop and one warning stands for the rest; the command can go
    // on, because loadInUnit looks at the record as well as at the mark.
    for (int index : file.recorded) {
        if (index >= 0 && index < file.rows.size() && file.rows[index].amount > 0 &&
            !SetTransferRowAmount(path, index, 0, &error)) {
            file.warning = markWarning(error);
            break;
        }
    }
    return file;
}

// A row of the file loaded before from another file of the same rows.
struct EarlierLoad {
    // The place comes from the other file's record but holds for this file too, as the same digest
    // means the same rows in the same order.
    int index = 0;
    QString path;  // empty when the record did not keep it
    QDateTime at;
};

// The rows at `indexes` of the file, still to load from it, that were loaded before from another
// file of the same rows (under another name, or another note of this name), or recorded without a
// file name; nullopt when the statement failed (reported).
std::optional<QList<EarlierLoad>> earlierLoads(Session& session, const CommandFile& file,
                                               QList<int> indexes) {
    // Drops what this command would not load anyway: places outside the file, rows marked in it
    // and rows recorded under its own key. When none is left, the database is not asked.
    indexes.removeIf([&](int index) {
        return index < 0 || index >= file.rows.size() || file.rows[index].amount <= 0 ||
               file.recorded.contains(index);
    });
    QList<EarlierLoad> earlier;
    if (indexes.isEmpty())
        return earlier;
    // Records with obsah are matched by it; those where it is null are matched by a digest
    // standing in soubor. The condition on soubor leaves out this file's own records. The order by
    // datum matters to copyQuestion, which takes the first time it meets for a file as that of its
    // first load.
    const auto rows = session.db.select(
        Sql("SELECT radek, cesta, datum FROM prevodnacteno WHERE (obsah = :obsah OR (obsah IS NULL AND "
            "soubor = :digest)) AND soubor <> :soubor ORDER BY datum, radek")
            .bind("obsah", file.digest)
            .bind("digest", file.digest)
            .bind("soubor", file.key));
    if (!rows)
        return std::nullopt;
    // The query covers the whole file, so places the command did not ask for are dropped here. A
    // row loaded from two other files comes out twice, once for each.
    for (const Row& r : *rows) {
        const int index = r.value(0).toInt();
        if (indexes.contains(index))
            earlier.append({index, r.value(1).toString(), r.value(2).toDateTime()});
    }
    return earlier;
}

// The question of a command whose rows were loaded before from another file: for each such file
// (in the order of their loads) when and which rows.
QString copyQuestion(const QList<EarlierLoad>& earlier, const QList<StockTransferRow>& rows) {
    // The three lists run in parallel, one place for each file in order of its first load. Records
    // of file A row 0, file B row 0 and file A row 2 give the files A and B, the time of A's first
    // record, and for A the names of rows 0 and 2.
    QStringList files;
    QList<QDateTime> firstLoad;
    QList<QStringList> names;
    for (const EarlierLoad& e : earlier) {
        qsizetype at = files.indexOf(e.path);
        if (at < 0) {
            at = files.size();
            files.append(e.path);
            firstLoad.append(e.at);
            names.append(QStringList());
        }
        const QString name = e.index < rows.size() ? rows[e.index].name : QString();
        // Two rows can bear one name, for instance two batches of the same goods; the question
        // names it once for each file.
        if (!names[at].contains(name))
            names[at].append(name);
    }
    QStringList lines{loadText(QT_TRANSLATE_NOOP(
        "karmo::TfPrevodIN", "Tyto položky již byly načteny ze souboru se stejným obsahem:"))};
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString when = firstLoad[i].toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        const QString which = names[i].join(QStringLiteral(", "));
        // Records without a path share the empty one, so they come out together on one line, with
        // the time of the earliest.
        lines << (files[i].isEmpty()
                      ? loadText(QT_TRANSLATE_NOOP("karmo::TfPrevodIN",
                                                   "dne %1 ze souboru, jehož název nebyl zaznamenán: %2"))
                            .arg(when, which)
                      : loadText(QT_TRANSLATE_NOOP("karmo::TfPrevodIN", "dne %1 ze souboru %2: %3"))
                            .arg(when, QDir::toNativeSeparators(files[i]), which));
    }
    lines << loadText(QT_TRANSLATE_NOOP("karmo::TfPrevodIN",
                                        "Je-li tento soubor kopií již načteného souboru, jejich opětovným "
                                        "načtením by se zboží na skladě zdvojilo."))
          << loadText(QT_TRANSLATE_NOOP("karmo::TfPrevodIN", "Načíst je přesto?"));
    return lines.join(QStringLiteral("\r\n"));
}

// What `copies` makes of the rows at `indexes` loaded before from another file: with Ask, the
// question (when there are such rows); with Skip, those rows in `skipped`. nullopt to go on.
std::optional<TransferLoad> settleCopies(Session& session, const CommandFile& file, const QList<int>& indexes,
                                         TransferCopies copies, QList<int>* skipped) {
    // Load means that copies are accepted, so the record is not searched for them at all.
    if (copies == TransferCopies::Load)
        return std::nullopt;
    const auto earlier = earlierLoads(session, file, indexes);
    if (!earlier)
        return TransferLoad{TransferLoad::Outcome::Failed, {}};
    if (earlier->isEmpty())
        return std::nullopt;
    if (copies == TransferCopies::Ask)
        return TransferLoad{TransferLoad::Outcome::Copy, copyQuestion(*earlier, file.rows)};
    // A place can be added twice when the row was loaded from two files. Callers test only whether
    // it is there, so the count of this list is not a count of rows.
    for (const EarlierLoad& e : *earlier)
        skipped->append(e.index);
    return std::nullopt;
}

// What loading a row does to the cards and the journal in its unit of work; false to roll it back.
using RowWork = std::function<bool(const StockTransferRow&, TransferLoad&)>;

// One row in one unit of work: `work` changes the cards and journals, and the row is recorded as
// loaded in the same unit. The file's row is marked only once the unit has committed, so a program
// ended before the commit leaves neither the goods nor the record, and one ended after it leaves a
// record that the next command's marks follow.
TransferLoad loadInUnit(Session& session, const QString& path, const TransferFileEntry& entry,
                        const StoreTable& store, const TransferLoadStop& stop, const RowWork& work) {
    TransferLoad result;
    // The file is read again although followRecord has read it: the entry may have been shown for
    // some time, and in LoadPairedTransferRows earlier rows have been marked since.
    const auto rows = currentFile(path, entry, result);
    if (!rows)
        return result;
    const StockTransferRow& row = (*rows)[entry.index];
    const QString digest = TransferFileDigest(*rows);
    const QString key = TransferFileKey(path, *rows);
    // Asked before the transaction, so a row known to be loaded does not lock a card. This is only
    // the early answer: a load by another workstation after this point is caught by the key of
    // prevodnacteno at the INSERT.
    const auto recorded = RecordedTransferRows(session, key);
    if (!recorded)
        return {TransferLoad::Outcome::Failed, {}};
    if (row.amount <= 0 || recorded->contains(entry.index))
        return {TransferLoad::Outcome::AlreadyLoaded, {}};
    // The lambda can only answer false, so this flag carries out the reason: a duplicate key has
    // to end as AlreadyLoaded, not as a failure. It and the result are set anew at the start of
    // the transaction's body, so nothing of a previous run could remain.
    bool loadedMeanwhile = false;
    const bool committed = session.db.transaction([&] {
        result = {};
        loadedMeanwhile = false;
        // The work comes before the record because the record needs the card's id from
        // result.cardId, and a new card has none until it is inserted. If the INSERT below fails,
        // returning false undoes the card and its movement too.
        if (!work(row, result))
            return false;
        // Another workstation that loaded the row since it was read holds its record: the row is not
        // loaded twice.
        Database::Expecting duplicate(session.db, SqlFailure::DuplicateKey);
        // The key is what the next command looks the row up by, the digest is what finds copies,
        // and the path is kept to be shown in copyQuestion's text. Name and amount are those of
        // the row just read, not of the entry shown.
        const auto inserted = session.db.execute(
            Sql("INSERT INTO prevodnacteno (soubor, obsah, cesta, radek, polozka, mnozstvi, sklad, idsklad, "
                "datum) VALUES (:soubor, :obsah, :cesta, :radek, :polozka, :mnozstvi, :sklad, :idsklad, "
                ":datum)")
                .bind("soubor", key)
                .bind("obsah", digest)
                .bind("cesta", QFileInfo(path).absoluteFilePath().left(1000))
                .bind("radek", entry.index)
                .bind("polozka", row.name.left(55))
                .bind("mnozstvi", row.amount)
                .bind("sklad", store.number)
                .bind("idsklad", result.cardId)
                .bind("datum", session.clock.now()));
        if (!inserted) {
            // Two workstations can both pass the earlier check; the slower one meets the key here,
            // has its goods rolled back and reports the row as already loaded.
            loadedMeanwhile = session.db.lastFailure() == SqlFailure::DuplicateKey;
            return false;
        }
        // An empty stop lets the work go on. A false answer here undoes the whole unit, while a
        // false answer at Committed leaves goods and record in place and only the file's mark
        // missing, which followRecord writes later.
        return !stop || stop(TransferLoadStep::Written);
    });
    if (!committed) {
        if (loadedMeanwhile)
            return {TransferLoad::Outcome::AlreadyLoaded, {}};
        // A refusal keeps the text the work gave it. Everything else that kept the unit from
        // committing becomes Failed, including a commit that did not succeed after the work went
        // well.
        if (result.outcome != TransferLoad::Outcome::Refused)
            result.outcome = TransferLoad::Outcome::Failed;
        return result;
    }
    // Ended here, the command does nothing more.
    if (stop && !stop(TransferLoadStep::Committed))
        return {TransferLoad::Outcome::Failed, {}};
    result.outcome = TransferLoad::Outcome::Loaded;
    // The goods are on the card and recorded, which is what counts: a mark that cannot be written
    // now is written by the next command on the file that can.
    QString fileError;
    // entry.index is the place in the file, not the place in the sorted list on screen, so the
    // mark lands on the right row whatever the order shown.
    if (!SetTransferRowAmount(path, entry.index, 0, &fileError))
        result.warning = markWarning(fileError);
    return result;
}

// Loads the row onto the card (Algorithms 5) in the caller's unit of work.
bool loadOntoCard(Session& session, const StoreTable& store, int cardId, const StockTransferRow& row,
                  bool chosenCard, bool supplierKnown, const QDateTime& related, TransferLoad& result) {
    // LoadPairedTransferRows has tested the same things, but without a lock, and an earlier row
    // may have gone onto this card since. So the card is read again and the price worked out from
    // its present values: the second of two rows for one card is averaged with the stock the first
    // one added.
    const auto card = readCard(session, store, cardId, true);
    if (!card)
        return false;
    if (!*card) {
        result = {TransferLoad::Outcome::Refused, rowRefusal(row, cardGone())};
        return false;
    }
    TransferLoadProblem problem = TransferLoadProblem::None;
    const auto loaded =
        ComputeTransferLoad(loadCard(**card), row.amount, row.unitsPerPackage, row.price, &problem);
    if (!loaded) {
        result = {TransferLoad::Outcome::Refused, rowRefusal(row, problemText(problem))};
        return false;
    }
    // These three values change with every load. The level is not among them: the quantity is left
    // to PostStockMovement, which gets loaded->change further down in the same transaction.
    QString set = QStringLiteral("cena = :cena, prodej = :prodej, rabat = :rabat");
    QString batch = (*card)->value(QStringLiteral("sarze")).toString();
    // A card chosen for the row takes over its batch and, when the supplier is known here, its
    // supplier and code, so PairTransferRows can find it for later files. A paired card already
    // agrees in supplier and code, and its batch and expiry stay as they are.
    if (chosenCard) {
        set += QStringLiteral(", sarze = :sarze");
        const QDate expiry = (*card)->value(QStringLiteral("exp")).toDate();
        // Only a later expiry replaces the card's: with 30.06.2026 on the card, a row of
        // 31.12.2026 is taken over and one of 31.03.2026 is not. A card without a date takes the
        // row's.
        if (!expiry.isValid() || row.expiry > expiry)
            set += QStringLiteral(", exp = :exp");
        if (supplierKnown)
            set += QStringLiteral(", koddod = :koddod, dodavatel = :dodavatel");
        // The journal's note names the batch the card has after the load: the row's for a chosen
        // card, otherwise the one read from the card.
        batch = row.batch;
    }
    Sql update(QStringLiteral("UPDATE %1 SET %2 WHERE id = :id").arg(loadTable(store), set));
    update.bind("cena", loaded->price)
        .bind("prodej", loaded->salePrice)
        .bind("rabat", loaded->rebate)
        .bind("id", cardId);
    if (chosenCard) {
        update.bind("sarze", row.batch);
        // A value may be bound only where its placeholder was added, so the text is searched
        // instead of repeating the date test; the two cannot drift apart.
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
    if (!posted)
        return false;
    // The goods must have gone onto this very card. When the movement was not posted or names
    // another card, returning false rolls back the prices written above as well.
    if (!posted->posted || posted->cardId != cardId) {
        result = {TransferLoad::Outcome::Refused, rowRefusal(row, cardGone())};
        return false;
    }
    result.cardId = cardId;
    return true;
}

// Runs `load` while the transfer file is locked by this workstation and its marks follow the
// record; a file locked elsewhere refuses. A file on a place that cannot be written takes no lock
// file: there the record's key keeps two loads of one row apart, one of them failing on it.
TransferLoad whileLocked(Session& session, const QString& path,
                         const std::function<TransferLoad(const CommandFile&)>& load) {
    // The lock lasts until this function returns, so it covers the reading, the marks and
    // everything `load` does. It must come before followRecord, or another window could load rows
    // between the reading and the loading.
    TransferFileLock lock(path);
    if (lock.tryLock(kFileLockWaitMs) == TransferFileLock::Result::Busy)
        return {TransferLoad::Outcome::Refused, busyText(path)};
    TransferLoad result;
    const auto file = followRecord(session, path, result);
    if (!file)
        return result;
    result = load(*file);
    // The command's own warning is shown first; that of the earlier marks takes its place only
    // when there is none, so the user gets one text, not two of the same kind.
    if (result.warning.isEmpty())
        result.warning = file->warning;
    return result;
}

// F5 and F6: the one row in its unit of work, once `copies` has settled a load of it from another
// file.
TransferLoad loadOneRow(Session& session, const QString& path, const TransferFileEntry& entry,
                        const StoreTable& store, TransferCopies copies, const TransferLoadStop& stop,
                        const RowWork& work) {
    // One row goes through the same settling as a whole file. With Ask, a copy returns the
    // question before any card is touched, and the row is loaded only by a command run again with
    // Load.
    return whileLocked(session, path, [&](const CommandFile& file) -> TransferLoad {
        QList<int> skipped;
        if (const auto settled = settleCopies(session, file, {entry.index}, copies, &skipped))
            return *settled;
        // With a single row, skipping it leaves nothing to load. Its name goes into the result so
        // that TransferLoadedText can say what was left out.
        if (!skipped.isEmpty()) {
            TransferLoad left{TransferLoad::Outcome::AlreadyLoaded, {}};
            left.skipped = {entry.row.name};
            return left;
        }
        return loadInUnit(session, path, entry, store, stop, work);
    });
}

}  // namespace

// Works out the load without touching the database, so it can serve both as a test beforehand and
// inside the transaction. Quantities are compared in packages, because the file and the card may
// divide a package into different numbers of units. `problem` may be null; otherwise it is set on
// success too, to None.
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
    // The sign of the level is dropped for the weight, so a negative stock cannot cancel out the
    // goods coming in and the sum is 0 only when both parts are. The new level below uses the
    // signed value.
    const double cardPackages = std::abs(card.level / card.unitsPerPackage);
    if (cardPackages + rowPackages <= 0)
        return refuse(TransferLoadProblem::ZeroPrice);
    TransferLoadResult r;
    // The value of both lots divided by all packages, then by the card's units. A card with 20
    // units at 5.00, 10 to a package, and a row of 30 units at 4.00, 15 to a package, are 2
    // packages each: (2 × 5 × 10 + 2 × 4 × 15) / 4 / 10 = 5.50.
    r.price =
        RoundToHundredth((cardPackages * card.price * card.unitsPerPackage + rowPackages * price * units) /
                         (cardPackages + rowPackages) / card.unitsPerPackage);
    // Tested after rounding: a price under half a hundredth becomes 0 and is refused, which also
    // keeps the rebate below from dividing by 0.
    if (r.price <= 0)
        return refuse(TransferLoadProblem::ZeroPrice);
    // The rebate is added on top of the purchase price: 5.50 with 20 percent gives 6.60. A fixed
    // price stays as it is on the card.
    r.salePrice = card.fixedPrice ? card.salePrice : RoundToHundredth(r.price * (card.rebate / 100 + 1));
    // The amount is turned into the card's own units: a row of 30 units at 15 to a package is 2
    // packages, so a card with 10 to a package gains 20 units, not 30.
    r.change = RoundToDecimals(3, card.unitsPerPackage * rowPackages);
    r.level = RoundToDecimals(3, card.level + card.unitsPerPackage * rowPackages);
    // Worked back from the rounded prices, so that the three values stored on the card agree. A
    // price of 0.33 with 10 percent sells at 0.36 and the rebate becomes 9.09; a fixed 8.00 at a
    // price of 5.50 gives 45.45.
    r.rebate = RoundToDecimals(2, (r.salePrice / r.price - 1) * 100);
    if (problem)
        *problem = TransferLoadProblem::None;
    return r;
}

// The amount is left out on purpose of stability: marks change it, and the digest must stay the
// same before and after a load. The records hold this digest and keys made from it, so a change of
// the fields, their order or their format would make rows recorded earlier look not loaded.
QString TransferFileDigest(const QList<StockTransferRow>& rows) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The separator after each value keeps neighbours apart: without it, "ab" and "c" would hash
    // the same as "a" and "bc".
    const auto add = [&hash](const QString& value) {
        hash.addData(value.toUtf8());
        hash.addData(QByteArrayView("\x1f", 1));
    };
    // Seventeen significant digits tell any two different doubles apart, so a small change of a
    // price gives another digest.
    const auto number = [&add](double value) { add(QString::number(value, 'g', 17)); };
    for (const StockTransferRow& r : rows) {
        for (int value : {r.id, r.store, r.cardId, r.group, r.supplier, r.unitsPerPackage, r.packagesToOrder,
                          r.inStock, r.fixedPrice, r.mayGoNegative, r.classId})
            add(QString::number(value));
        for (const QString& value :
             {r.category, r.name, r.package, r.drugKind, r.ean, r.supplierCode, r.batch, r.dosage})
            add(value);
        add(r.expiry.toString(Qt::ISODate));
        for (double value : {r.delivered, r.price, r.vat, r.rebate, r.salePrice, r.minStock, r.withdrawal})
            number(value);
        hash.addData(QByteArrayView("\x1e", 1));
    }
    return QString::fromLatin1(hash.result().toHex());
}

// Two notes with the same rows under one name differ by their time, and a renamed file differs by
// its name; both then count as another file of the same rows, and the digest finds them. The
// folder is not part of the key, so a file moved with its time kept is still known.
QString TransferFileKey(const QString& path, const QList<StockTransferRow>& rows) {
    const QFileInfo file(path);
    const QDateTime written = file.lastModified();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // In lower case, since the same file may be reached under names that differ only in case.
    hash.addData(file.fileName().toLower().toUtf8());
    hash.addData(QByteArrayView("\x1f", 1));
    hash.addData(TransferFileDigest(rows).toLatin1());
    hash.addData(QByteArrayView("\x1f", 1));
    // Whole seconds are hashed, so a difference in the fraction of a second does not change the
    // key.
    if (written.isValid())
        hash.addData(QByteArray::number(written.toSecsSinceEpoch()));
    return QString::fromLatin1(hash.result().toHex());
}

// Has three forms: the plain message of completion when rows were loaded and none skipped,
// otherwise the count loaded or a statement that there were none, followed by the names of the
// skipped rows if there are any.
QString TransferLoadedText(const TransferLoad& load) {
    QString text;
    if (load.loaded > 0 && load.skipped.isEmpty())
        return loadText(
            QT_TRANSLATE_NOOP("karmo::TfPrevodIN", "Načtení spárovatelných položek dodávky bylo dokončeno."));
    if (load.loaded > 0)
        text = loadText(QT_TRANSLATE_NOOP("karmo::TfPrevodIN", "Načteno položek: %1.")).arg(load.loaded);
    else
        text = loadText(QT_TRANSLATE_NOOP("karmo::TfPrevodIN", "Žádná položka nebyla načtena."));
    if (!load.skipped.isEmpty())
        text += QStringLiteral("\r\n") +
                loadText(QT_TRANSLATE_NOOP("karmo::TfPrevodIN",
                                           "Položky již načtené ze souboru se stejným obsahem zůstaly "
                                           "nenačteny: %1."))
                    .arg(load.skipped.join(QStringLiteral(", ")));
    return text;
}

// Empty when nothing was loaded from the file, nullopt when the statement failed. Callers must not
// take the second for the first, or rows already loaded would be offered again.
std::optional<QList<int>> RecordedTransferRows(Session& session, const QString& fileKey) {
    const auto rows = session.db.select(
        Sql("SELECT radek FROM prevodnacteno WHERE soubor = :soubor ORDER BY radek").bind("soubor", fileKey));
    if (!rows)
        return std::nullopt;
    QList<int> places;
    for (const Row& r : *rows)
        places.append(r.value(0).toInt());
    return places;
}

std::optional<QList<TransferFileEntry>> PairTransferRows(Session& session,
                                                         const QList<StockTransferRow>& rows,
                                                         const QString& targetStore, const QString& path) {
    const StoreTable& store = targetOf(targetStore);
    const bool batches = SledovatSarze(session);
    // Without a path there is no key to look under, so the rows count as not recorded and their
    // amounts stay as given.
    const auto recorded = path.isEmpty() ? std::optional<QList<int>>(QList<int>())
                                         : RecordedTransferRows(session, TransferFileKey(path, rows));
    if (!recorded)
        return std::nullopt;
    QList<TransferFileEntry> entries;
    for (int i = 0; i < rows.size(); ++i) {
        TransferFileEntry e;
        // The list is sorted at the end, so the place in the file is kept here; the marks and the
        // records go by it.
        e.index = i;
        e.row = rows[i];
        // A recorded row is shown as loaded even if the file does not mark it yet. Only this copy
        // is changed; the file itself is marked by the next command.
        if (recorded->contains(i))
            e.row.amount = 0;
        // Rounded to a tenth: 12.34 with 21 percent is 14.9314, shown as 14.9.
        e.salePriceWithVat = RoundToTenth(e.row.salePrice * (1 + e.row.vat / 100));
        e.expiryText =
            e.row.expiry <= NoExpiryDate() ? QString() : e.row.expiry.toString(QStringLiteral("dd.MM.yyyy"));
        // Several cards can carry the same supplier and code; the one with the lowest id is taken,
        // so the pairing comes out the same each time. Where batches are followed, a card of
        // another batch does not count.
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
        // 0 means no card was found. LoadPairedTransferRows leaves such rows out, and they remain
        // for a command that names a card or creates one.
        e.pairedCard = *card ? (*card)->value(0).toInt() : 0;
        const auto supplier = session.db.selectFirst(
            Sql("SELECT nazev FROM dodavatele WHERE id = :id").bind("id", e.row.supplier));
        if (!supplier)
            return std::nullopt;
        // An empty name means that the supplier's id is not known in this installation;
        // LoadTransferRowOntoCard then leaves the card's supplier and code alone.
        e.supplierName = *supplier ? (*supplier)->value(0).toString() : QString();
        entries.append(e);
    }
    // Czech order puts names where a Czech reader looks for them, for instance "ch" after "h". The
    // stable sort leaves rows of equal names in the order of the file.
    QCollator czech{QLocale(QLocale::Czech)};
    czech.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const TransferFileEntry& a, const TransferFileEntry& b) {
                         return czech.compare(a.row.name, b.row.name) < 0;
                     });
    return entries;
}

// An empty list counts as nothing left. Rows without a paired card count as left too, as only the
// amount is looked at.
bool TransferRowsLeft(const QList<TransferFileEntry>& entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [](const TransferFileEntry& e) { return e.row.amount > 0; });
}

ListRowsQuery TransferTargetRowsQuery(const QString& targetStore) {
    ListRowsQuery q;
    q.list = QStringLiteral("fPrevodIN");
    // Both tables have a column nazev, so the supplier's gets a name of its own. The left join
    // keeps cards whose supplier is not found, with that name null.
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

// Looser than the pairing: the batch is not compared, so it also finds a card of the same goods
// with another batch. The answer is 0 for no such card and nullopt for a failed statement.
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
                                     const QString& targetStore, int cardId, const QDateTime& related,
                                     TransferCopies copies, const TransferLoadStop& stop) {
    const StoreTable& store = targetOf(targetStore);
    // An id from another installation may mean nothing here, so supplier and code are written to
    // the card only when the id was found among this installation's suppliers.
    const bool supplierKnown = !entry.supplierName.isEmpty();
    return loadOneRow(
        session, path, entry, store, copies, stop, [&](const StockTransferRow& row, TransferLoad& result) {
            return loadOntoCard(session, store, cardId, row, true, supplierKnown, related, result);
        });
}

TransferLoad CreateCardFromTransferRow(Session& session, const QString& path, const TransferFileEntry& entry,
                                       const QString& targetStore, const QDateTime& related,
                                       TransferCopies copies, const TransferLoadStop& stop) {
    const StoreTable& store = targetOf(targetStore);
    return loadOneRow(
        session, path, entry, store, copies, stop, [&](const StockTransferRow& row, TransferLoad& result) {
            // The card starts with stav 0 and gets its goods from the movement below, so the
            // journal accounts for the whole level. There is nothing to average with: prices and
            // units per package are the row's own, and the amount needs no conversion.
            const auto id = session.db.insertReturningId(
                Sql(QStringLiteral(
                        "INSERT INTO %1 (kateg, nazev, baleni, DruhLeku, skupina, dodavatel, exp, ean, "
                        "stav, cena, dph, rabat, prodej, minstav, ochrana, koddod, sarze, pocjedn, "
                        "minobjed, IsStav, FixniCena, MinusOdpis, davkovani, klasid) VALUES (:kateg, "
                        ":nazev, :baleni, :druh, :skupina, :dodavatel, :exp, :ean, 0, :cena, :dph, "
                        ":rabat, :prodej, :minstav, :ochrana, :koddod, :sarze, :pocjedn, :minobjed, 0, "
                        ":fixni, :minus, :davkovani, :klasid) RETURNING id")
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
            // The record of a new card and its first movement stand or fall together: a failure or
            // refusal here also takes back the INSERT.
            const auto posted =
                PostStockMovement(session, store.number, int(*id), QString(), 0, row.amount, m);
            if (!posted)
                return false;
            if (!posted->posted || posted->cardId != int(*id)) {
                result = {TransferLoad::Outcome::Refused, rowRefusal(row, cardGone())};
                return false;
            }
            result.cardId = int(*id);
            return true;
        });
}

TransferLoad LoadPairedTransferRows(Session& session, const QString& path,
                                    const QList<TransferFileEntry>& entries, const QString& targetStore,
                                    const QDateTime& related, TransferCopies copies,
                                    const TransferLoadStop& stop) {
    return whileLocked(session, path, [&](const CommandFile& file) -> TransferLoad {
        const StoreTable& store = targetOf(targetStore);
        // Holds pointers into `entries`, which stays unchanged until the command ends. Rows
        // already loaded and rows without a card are left out in silence.
        QList<const TransferFileEntry*> toLoad;
        QList<int> indexes;
        for (const TransferFileEntry& e : entries) {
            if (e.row.amount > 0 && e.pairedCard > 0) {
                toLoad.append(&e);
                indexes.append(e.index);
            }
        }
        QList<int> skipped;
        // A failure ends the command at once, but a question is held back until the cards have
        // been tested, so the user is not asked about a load that could not be done.
        const auto settled = settleCopies(session, file, indexes, copies, &skipped);
        if (settled && settled->outcome == TransferLoad::Outcome::Failed)
            return *settled;
        QStringList skippedNames;
        // Taken out before the test of the cards, so a skipped row whose card is gone does not
        // stop the others.
        toLoad.removeIf([&](const TransferFileEntry* e) {
            if (!skipped.contains(e->index))
                return false;
            skippedNames.append(e->row.name);
            return true;
        });
        // Every row against its card before the first loads.
        for (const TransferFileEntry* e : toLoad) {
            // Read without a lock, as this is only a look ahead: it spares the user a load that
            // stops halfway for a reason known from the start. loadOntoCard decides again under
            // the lock.
            const auto card = readCard(session, store, e->pairedCard, false);
            if (!card)
                return {TransferLoad::Outcome::Failed, {}};
            if (!*card)
                return {TransferLoad::Outcome::Refused, rowRefusal(e->row, cardGone())};
            TransferLoadProblem problem = TransferLoadProblem::None;
            if (!ComputeTransferLoad(loadCard(**card), e->row.amount, e->row.unitsPerPackage, e->row.price,
                                     &problem))
                return {TransferLoad::Outcome::Refused, rowRefusal(e->row, problemText(problem))};
        }
        // The question comes once every row could load.
        if (settled)
            return *settled;
        TransferLoad all{TransferLoad::Outcome::Loaded, {}};
        all.skipped = skippedNames;
        for (const TransferFileEntry* e : toLoad) {
            // Each row commits by itself, so when one fails, those before it stay loaded and a
            // repeated command goes on with the rest.
            TransferLoad one = loadInUnit(
                session, path, *e, store, stop, [&](const StockTransferRow& row, TransferLoad& result) {
                    return loadOntoCard(session, store, e->pairedCard, row, false, false, related, result);
                });
            // Another workstation loaded the row meanwhile; its goods are in, so the loop goes on
            // and the row is not counted.
            if (one.outcome == TransferLoad::Outcome::AlreadyLoaded)
                continue;
            if (all.warning.isEmpty())
                all.warning = one.warning;
            if (one.outcome != TransferLoad::Outcome::Loaded) {
                // The caller learns from a failed or refused row how many were loaded before it,
                // so what was committed can still be reported.
                one.loaded = all.loaded;
                one.warning = all.warning;
                one.skipped = all.skipped;
                return one;
            }
            ++all.loaded;
        }
        return all;
    });
}

}  // namespace karmo
