/*
 * Collects stock cards of the workstation on a transfer note, then lowers those cards and writes
 * the goods to a file for another installation. The note lives in the table prevodka, keyed by
 * station, and is emptied, filled, listed and thinned out through separate functions before
 * SaveTransferNote turns it into a file. A save has two halves: stock movements, a complete
 * temporary file and a record in prevodkasoubor belong to one transaction, and the rename to the
 * chosen name follows the commit. FinishTransferFiles repeats that rename later for records whose
 * save stopped in between. The printed list is built from the saved file, not from the note.
 */
#include "stock/transfers/transfer_note.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryFile>
#include <algorithm>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"
#include "stock/routines/stock_routines.h"
#include "stock/transfers/transfer_file.h"

namespace karmo {

namespace {

// The context here has to equal the one in the QT_TRANSLATE_NOOP marks below; under a different
// context Qt finds no translation and returns the source text.
QString noteText(const char* text) {
    return QCoreApplication::translate("karmo::TfPrevodka", text);
}

// The store table as SQL may name it: only a name of the fixed list.
const StoreTable& noteStore(const QString& storeTable) {
    // A name that is not found gives the first store instead of an error. The result is a
    // reference, not a copy, because SaveTransferNote compares its address with the elements of
    // StoreTables().
    const StoreTable* store = FindStoreTable(storeTable);
    return store ? *store : StoreTables().front();
}

// The number is turned into a name first, so that both overloads share one lookup and one
// fallback.
const StoreTable& noteStore(int storeNumber) {
    return noteStore(GetStoreTableName(storeNumber));
}

QString noteTable(const StoreTable& store) {
    return QString::fromLatin1(store.table);
}

// The note's lines with the copied card columns, in the order the file takes them.
std::optional<Rows> noteRows(Session& session) {
    // Store and card number break ties between equal names, so the row numbers in the file and the
    // first card named in a refusal are the same each time for the same note. TransferNoteLines
    // sorts alike, which keeps the displayed list in step with the file.
    return session.db.select(
        Sql("SELECT * FROM prevodka WHERE stanice = :stanice ORDER BY NAZEV, SKLAD, SKLADID")
            .bind("stanice", TransferNoteStation(session)));
}

// Columns are read by name because noteRows selects all of them with an asterisk, so their
// position in the table does not matter. The id is the caller's running number within the file,
// not the card number, which goes to cardId.
StockTransferRow fileRow(const Row& r, int id) {
    StockTransferRow f;
    f.id = id;
    f.store = r.value(QStringLiteral("SKLAD")).toInt();
    f.cardId = r.value(QStringLiteral("SKLADID")).toInt();
    f.category = r.value(QStringLiteral("KATEG")).toString();
    f.name = r.value(QStringLiteral("NAZEV")).toString();
    f.package = r.value(QStringLiteral("BALENI")).toString();
    f.drugKind = r.value(QStringLiteral("DRUHLEKU")).toString();
    f.group = r.value(QStringLiteral("SKUPINA")).toInt();
    f.supplier = r.value(QStringLiteral("DODAVATEL")).toInt();
    const QVariant expiry = r.value(QStringLiteral("EXP"));
    // The file row holds a plain date, so a NULL expiry is replaced by the agreed "no expiry" date
    // instead of an invalid one.
    f.expiry = expiry.isNull() ? TransferNoExpiry() : expiry.toDateTime().date();
    f.ean = r.value(QStringLiteral("EAN")).toString();
    // In the note STAV holds the amount to transfer, not the level of the card: AddToTransferNote
    // stores the requested amount there.
    f.amount = r.value(QStringLiteral("STAV")).toDouble();
    f.delivered = f.amount;
    f.price = r.value(QStringLiteral("CENA")).toDouble();
    f.vat = r.value(QStringLiteral("DPH")).toDouble();
    f.rebate = r.value(QStringLiteral("RABAT")).toDouble();
    f.salePrice = r.value(QStringLiteral("PRODEJ")).toDouble();
    f.minStock = r.value(QStringLiteral("MINSTAV")).toDouble();
    f.withdrawal = r.value(QStringLiteral("OCHRANA")).toDouble();
    f.supplierCode = r.value(QStringLiteral("KODDOD")).toString();
    f.batch = r.value(QStringLiteral("SARZE")).toString();
    f.unitsPerPackage = r.value(QStringLiteral("POCJEDN")).toInt();
    f.packagesToOrder = r.value(QStringLiteral("MINOBJED")).toInt();
    f.inStock = r.value(QStringLiteral("ISSTAV")).toInt();
    f.fixedPrice = r.value(QStringLiteral("FIXNICENA")).toInt();
    f.mayGoNegative = r.value(QStringLiteral("MINUSODPIS")).toInt();
    f.dosage = r.value(QStringLiteral("DAVKOVANI")).toString();
    f.classId = r.value(QStringLiteral("KLASID")).toInt();
    return f;
}

// The first line whose card gives no units per package: the receiving store counts the goods in
// packages and refuses such a row, so the goods would leave this store and never arrive. Its
// message names the card; empty when every line has them.
QString lineWithoutUnits(const Rows& rows) {
    for (const Row& r : rows) {
        // A NULL or unreadable value converts to 0, so it is refused just like a zero or negative
        // one.
        if (r.value(QStringLiteral("POCJEDN")).toInt() <= 0)
            return noteText(QT_TRANSLATE_NOOP("karmo::TfPrevodka",
                                              "Skladová karta %1 (%2, karta č. %3) nemá zadaný počet "
                                              "jednotek v balení. Převodku nelze uložit.\r\nOpravte "
                                              "kartu a vložte ji do převodky znovu."))
                .arg(r.value(QStringLiteral("NAZEV")).toString(),
                     GetStoreDisplayName(noteTable(noteStore(r.value(QStringLiteral("SKLAD")).toInt()))),
                     r.value(QStringLiteral("SKLADID")).toString());
    }
    return {};
}

void clearPendingFile(Session& session, qint64 pending) {
    session.db.execute(Sql("DELETE FROM prevodkasoubor WHERE id = :id").bind("id", pending));
}

// Gives the complete file at `tempPath` its name `path`, replacing a file of that name, and clears
// the record `pending` of it; false when the file could not be renamed (the record stays).
bool moveIntoPlace(Session& session, qint64 pending, const QString& tempPath, const QString& path) {
    // QFile::rename does not overwrite, so a file of the final name has to go first. If it cannot
    // be removed, the rename is not tried; if the rename itself fails, the new content still lies
    // complete at tempPath, which is why the record must survive.
    if ((QFile::exists(path) && !QFile::remove(path)) || !QFile::rename(tempPath, path))
        return false;
    // A record that cannot be cleared now is cleared by the next opening, which finds the file named.
    clearPendingFile(session, pending);
    return true;
}

}  // namespace

// Settles the records of saves that were committed but not renamed. A record is cleared when its
// temporary file is gone or gets its final name now; otherwise it stays, and a later call tries
// again and warns again.
void FinishTransferFiles(Session& session) {
    // A save of another program of the workstation that is still attached may be renaming its file
    // right now: only the program's own files and those of programs that ended are finished.
    const auto pending = session.db.select(
        Sql("SELECT p.id, p.soubor, p.docasny, p.datum FROM prevodkasoubor p WHERE p.stanice = :stanice "
            "AND (p.spojeni IS NULL OR p.spojeni = CURRENT_CONNECTION OR NOT EXISTS (SELECT 1 FROM "
            "MON$ATTACHMENTS a WHERE a.MON$ATTACHMENT_ID = p.spojeni)) ORDER BY p.id")
            .bind("stanice", TransferNoteStation(session)));
    // A failed query counts as an empty list: nothing is renamed or cleared, and the records wait
    // for a later call.
    for (const Row& r : pending.value_or(Rows())) {
        // The positions follow the SELECT above: id, final path, temporary path, time of the save.
        const qint64 id = r.value(0).toLongLong();
        const QString path = r.value(1).toString();
        const QString tempPath = r.value(2).toString();
        const QString saved = r.value(3).toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        // The temporary file decides, not the final one. While it exists the save is unfinished,
        // even if a file of the final name is there too, since that may be an older one waiting to
        // be replaced.
        if (!QFile::exists(tempPath)) {
            // Renamed before the program ended, or lost: only a lost file is worth a word.
            if (!QFile::exists(path))
                session.ui.message(
                    Severity::Warning,
                    noteText(QT_TRANSLATE_NOOP("karmo::TfPrevodka",
                                               "Převodka uložená %1 nebyla dokončena a její soubor %2 nebyl "
                                               "nalezen. Zboží převodky již bylo ze skladu odepsáno."))
                        .arg(saved, QDir::toNativeSeparators(tempPath)));
            // Cleared in both cases, so the warning about a lost file is given once and does not
            // return at each opening.
            clearPendingFile(session, id);
        } else if (moveIntoPlace(session, id, tempPath, path)) {
            session.ui.message(Severity::Information,
                               noteText(QT_TRANSLATE_NOOP("karmo::TfPrevodka",
                                                          "Převodka uložená %1 nebyla dokončena: její soubor "
                                                          "zůstal pod dočasným názvem. Nyní byl uložen do "
                                                          "souboru %2."))
                                   .arg(saved, QDir::toNativeSeparators(path)));
        } else {
            session.ui.message(
                Severity::Warning,
                noteText(QT_TRANSLATE_NOOP("karmo::TfPrevodka",
                                           "Převodka uložená %1 nebyla dokončena: soubor %2 nelze "
                                           "přejmenovat na %3. Přejmenujte jej ručně."))
                    .arg(saved, QDir::toNativeSeparators(tempPath), QDir::toNativeSeparators(path)));
        }
    }
}

// Key of the workstation's rows in prevodka and prevodkasoubor: the client address, or the host
// name when the address is blank. Reads and writes must both use this function, because a host
// name longer than 45 characters is stored cut and would not match its full form. Programs with
// the same key share one note.
QString TransferNoteStation(const Session& session) {
    const QString address = session.Workstation.ClientIp.trimmed();
    return (address.isEmpty() ? QSysInfo::machineHostName() : address).left(45);
}

// A table name cannot be a bound parameter, so it passes through noteStore before it is joined
// into the SQL; text that is not in the store list never reaches the statement.
ListRowsQuery TransferCardRowsQuery(const QString& storeTable) {
    ListRowsQuery q;
    q.list = QStringLiteral("fPrevodka");
    q.paging = ListPaging{.columns = QStringLiteral("c.id, c.nazev, c.koddod, c.stav, c.exp, c.sarze"),
                          .from = noteTable(noteStore(storeTable)) +
                                  QStringLiteral(" c LEFT JOIN dodavatele d ON d.ID = c.dodavatel"),
                          .id = QStringLiteral("c.id")};
    // The card table leads (a left join), so that the engine walks its index on the name in order;
    // a card without a registered supplier is left out by the condition.
    q.condition = QStringLiteral("c.stav > 0 AND d.ID IS NOT NULL");
    q.order = {QStringLiteral("c.nazev")};
    // The name of the column as the result returns it, hence without the alias c that the paging
    // id carries.
    q.idField = QStringLiteral("id");
    return q;
}

bool ClearTransferNote(Session& session) {
    // Opening the window empties the note; a note that is empty already costs no commit.
    const auto line =
        session.db.selectFirst(Sql("SELECT FIRST 1 SKLADID FROM prevodka WHERE stanice = :stanice")
                                   .bind("stanice", TransferNoteStation(session)));
    // Two levels of optional: an empty outer one means the query failed, an empty inner one,
    // tested next, means the note has no line.
    if (!line)
        return false;
    if (!*line)
        return true;
    // The number of deleted rows does not matter; only a failed statement gives false.
    return session.db
        .execute(Sql("DELETE FROM prevodka WHERE stanice = :stanice")
                     .bind("stanice", TransferNoteStation(session)))
        .has_value();
}

// A failed read gives nullopt and an empty note an empty list, so the caller can tell the two
// apart.
std::optional<QList<TransferNoteLine>> TransferNoteLines(Session& session) {
    const auto rows = session.db.select(
        Sql("SELECT SKLAD, SKLADID, NAZEV, KODDOD, STAV FROM prevodka WHERE stanice = :stanice "
            "ORDER BY NAZEV, SKLAD, SKLADID")
            .bind("stanice", TransferNoteStation(session)));
    if (!rows)
        return std::nullopt;
    QList<TransferNoteLine> lines;
    for (const Row& r : *rows)
        lines.append({r.value(0).toInt(), r.value(1).toInt(), r.value(2).toString(), r.value(3).toString(),
                      r.value(4).toDouble()});
    return lines;
}

// Puts one card on the note with a whole, positive amount. The level is checked here without a
// lock and nothing is reserved, so it may fall before the save; SaveTransferNote therefore checks
// it again with the card locked.
TransferAddOutcome AddToTransferNote(Session& session, const QString& storeTable, int cardId, int amount) {
    if (amount <= 0)
        return TransferAddOutcome::NoAmount;
    const StoreTable& store = noteStore(storeTable);
    const auto card = session.db.selectFirst(
        Sql(QStringLiteral("SELECT stav FROM %1 WHERE id = :id").arg(noteTable(store))).bind("id", cardId));
    if (!card)
        return TransferAddOutcome::Failed;
    if (!*card)
        return TransferAddOutcome::CardGone;
    // The whole level may be transferred: with 5 on the card an amount of 5 passes and 6 is
    // refused. Only this card is compared, so fractions count: 5 against a level of 4.5 is
    // refused.
    if (amount > (*card)->value(0).toDouble())
        return TransferAddOutcome::AboveLevel;
    // A card already on the note is recognised by the key of the table when the INSERT fails, not
    // by a query beforehand. This object has to stay alive across that INSERT, for which a
    // duplicate key is an expected answer.
    Database::Expecting duplicate(session.db, SqlFailure::DuplicateKey);
    // The card's columns are copied inside the database at this moment, with the requested amount
    // in place of the level. Later changes to the card do not reach the note, so a corrected card
    // has to be removed and added again to take effect.
    const auto added = session.db.execute(
        Sql(QStringLiteral(
                "INSERT INTO prevodka (stanice, SKLAD, SKLADID, KATEG, NAZEV, BALENI, DRUHLEKU, SKUPINA, "
                "DODAVATEL, EXP, EAN, STAV, CENA, DPH, RABAT, PRODEJ, MINSTAV, OCHRANA, KODDOD, SARZE, "
                "POCJEDN, "
                "MINOBJED, ISSTAV, FIXNICENA, MINUSODPIS, DAVKOVANI, KLASID) "
                "SELECT :stanice, :sklad, id, kateg, nazev, baleni, DruhLeku, skupina, dodavatel, exp, ean, "
                ":stav, "
                "cena, dph, rabat, prodej, minstav, ochrana, koddod, sarze, pocjedn, minobjed, IsStav, "
                "FixniCena, "
                "MinusOdpis, davkovani, klasid FROM %1 WHERE id = :id")
                .arg(noteTable(store)))
            .bind("stanice", TransferNoteStation(session))
            .bind("sklad", store.number)
            .bind("stav", double(amount))
            .bind("id", cardId));
    // The failure kind belongs to the last statement, so it is read before anything else runs on
    // the database.
    if (!added)
        return session.db.lastFailure() == SqlFailure::DuplicateKey ? TransferAddOutcome::AlreadyOnNote
                                                                    : TransferAddOutcome::Failed;
    // No row inserted means the card disappeared between the level query and the INSERT.
    return *added == 1 ? TransferAddOutcome::Added : TransferAddOutcome::CardGone;
}

QString TransferAddMessage(TransferAddOutcome outcome) {
    switch (outcome) {
        case TransferAddOutcome::NoAmount:
            return noteText(QT_TRANSLATE_NOOP("karmo::TfPrevodka", "Zadejte převáděné množství!"));
        case TransferAddOutcome::AboveLevel:
            return noteText(
                QT_TRANSLATE_NOOP("karmo::TfPrevodka", "Nemůžete převést více, než je na skladové kartě!"));
        case TransferAddOutcome::AlreadyOnNote:
            return noteText(QT_TRANSLATE_NOOP("karmo::TfPrevodka", "Zboží s tímto kódem je již v převodce!"));
        // Added, CardGone and Failed have no text here; the caller gets an empty string for them.
        default:
            return {};
    }
}

// The store is part of the condition because card numbers are counted per store table, so the same
// number can stand on the note for two stores. Deleting a line that is no longer there also
// returns true.
bool DeleteTransferNoteLine(Session& session, int store, int cardId) {
    return session.db
        .execute(Sql("DELETE FROM prevodka WHERE stanice = :stanice AND SKLAD = :sklad AND SKLADID = :id")
                     .bind("stanice", TransferNoteStation(session))
                     .bind("sklad", store)
                     .bind("id", cardId))
        .has_value();
}

// Cuts the milliseconds: 10:15:30.742 becomes 10:15:30.000.
QDateTime TransferTimestampNow(Session& session) {
    const QDateTime now = session.clock.now();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

// The order is fixed: check the note, create the temporary file, post and write in one
// transaction, then rename. Failures without an outcome of their own return the result with its
// initial outcome and no message. The lines of the note are not deleted here, whatever the
// outcome; ClearTransferNote does that.
TransferNoteSave SaveTransferNote(Session& session, const QString& path, const TransferSaveStop& stop) {
    TransferNoteSave result;
    result.path = path;
    // A line the other store cannot take is refused before any file or card is touched.
    {
        const auto rows = noteRows(session);
        if (!rows)
            return result;
        result.message = lineWithoutUnits(*rows);
        if (!result.message.isEmpty()) {
            result.outcome = TransferNoteSave::Outcome::NoUnitsPerPackage;
            return result;
        }
    }
    // The file is written beside its final place, so that the last step only renames it.
    const QFileInfo target(path);
    QString tempPath;
    {
        // Qt replaces XXXXXX with a unique part, so two saves to one target do not share a
        // temporary file. For D:/out/note.dat the template is D:/out/.note.dat.XXXXXX; staying in
        // the same folder keeps the later rename within one file system.
        QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                            QStringLiteral(".XXXXXX"));
        // The object only reserves the name. Without this the file would be deleted at the end of
        // the block, which also closes it before WriteStockTransferFile writes to that path.
        temp.setAutoRemove(false);
        if (!temp.open()) {
            session.ui.message(Severity::Error,
                               noteText(QT_TRANSLATE_NOOP("karmo::TfPrevodka", "Soubor %1 nelze zapsat: %2"))
                                   .arg(QDir::toNativeSeparators(path), temp.errorString()));
            return result;
        }
        tempPath = temp.fileName();
    }
    result.tempPath = tempPath;

    // Taken once, so that all movements of the save and its record in prevodkasoubor carry the
    // same time.
    const QDateTime related = TransferTimestampNow(session);
    QString shortage;
    QString unitsRefusal;
    QString fileError;
    std::optional<qint64> pending;
    const bool committed = session.db.transaction([&] {
        // The reasons are reset first, so that a run of this function cannot report what an
        // earlier run found.
        shortage.clear();
        unitsRefusal.clear();
        fileError.clear();
        const auto rows = noteRows(session);
        if (!rows)
            return false;
        // The note read again in the unit of work is the one checked above.
        unitsRefusal = lineWithoutUnits(*rows);
        if (!unitsRefusal.isEmpty())
            return false;
        // Every card holds its line's amount, the store's cards held until the end: store by store in
        // the order 0, 1, 2, 3, P, the first card that falls short names the item.
        for (const StoreTable& store : StoreTables()) {
            for (const Row& r : *rows) {
                // Addresses are compared, which works because noteStore returns the list's own
                // element. A line whose store is not found is checked with the first store, the
                // same one it is posted to below.
                if (&noteStore(r.value(QStringLiteral("SKLAD")).toInt()) != &store)
                    continue;
                const auto card = session.db.selectFirst(
                    Sql(QStringLiteral("SELECT stav FROM %1 WHERE id = :id WITH LOCK").arg(noteTable(store)))
                        .bind("id", r.value(QStringLiteral("SKLADID"))));
                // A failed query, a refused lock included, ends the save without naming an item,
                // unlike a real shortage.
                if (!card)
                    return false;
                // A deleted card counts as a shortage too. With 3 left on the card and 5 on the
                // line the save stops here, before any movement is posted.
                if (!*card || (*card)->value(0).toDouble() < r.value(QStringLiteral("STAV")).toDouble()) {
                    shortage = r.value(QStringLiteral("NAZEV")).toString();
                    return false;
                }
            }
        }
        // Posting starts only after all cards have passed. The locks taken above keep the levels
        // as checked until the transaction ends.
        QList<StockTransferRow> fileRows;
        for (const Row& r : *rows) {
            // Numbers run from 1: the list is empty at the first line, so it gets 0 + 1.
            StockTransferRow line = fileRow(r, int(fileRows.size()) + 1);
            const StoreTable& store = noteStore(line.store);
            StockMovement m;
            m.relatedDate = related;
            m.itemName = line.name;
            m.unitPrice = line.price;
            m.kind = StockMovementKind::ExternalTransfer;
            m.note = line.batch;
            const auto posted =
                PostStockMovement(session, store.number, line.cardId, QString(), line.amount, 0, m);
            // The goods must leave exactly the card named on the line. If the posting is refused
            // or lands on another card, the whole transaction is given up, including the lines
            // already posted.
            if (!posted || !posted->posted || posted->cardId != line.cardId)
                return false;
            // The file gets the number of the store actually posted to, which differs from the
            // line's when noteStore fell back to the first store.
            line.store = store.number;
            fileRows.append(line);
        }
        // Written after the postings but before the commit: a write error still takes all
        // movements back, and a commit implies a completely written file.
        if (!WriteStockTransferFile(tempPath, fileRows, &fileError))
            return false;
        // Until the file has its name, the record says where it is.
        pending = session.db.insertReturningId(
            Sql("INSERT INTO prevodkasoubor (stanice, soubor, docasny, datum, spojeni) VALUES (:stanice, "
                ":soubor, :docasny, :datum, CURRENT_CONNECTION) RETURNING id")
                .bind("stanice", TransferNoteStation(session))
                .bind("soubor", target.absoluteFilePath())
                .bind("docasny", tempPath)
                .bind("datum", related));
        // Without the record a file left under its temporary name could not be found again, so a
        // failed INSERT also cancels the movements. The record holds the connection number, by
        // which FinishTransferFiles in another program leaves it alone while this one is attached.
        return pending.has_value();
    });
    if (!committed) {
        // Nothing was posted, so the temporary file must not remain as if it were a valid
        // transfer.
        QFile::remove(tempPath);
        // At most one reason is set, since each of them ends the transaction at once. A write
        // error is shown directly instead of being returned in the message.
        if (!unitsRefusal.isEmpty()) {
            result.outcome = TransferNoteSave::Outcome::NoUnitsPerPackage;
            result.message = unitsRefusal;
        } else if (!shortage.isEmpty()) {
            result.outcome = TransferNoteSave::Outcome::Shortage;
            result.message =
                shortage + QStringLiteral("\r\n") +
                noteText(QT_TRANSLATE_NOOP("karmo::TfPrevodka",
                                           "Na skladě již není dostatek zboží pro požadovaný převod."));
        } else if (!fileError.isEmpty()) {
            session.ui.message(Severity::Error, fileError);
        }
        return result;
    }
    // A stop function that returns false ends the save after the commit: the cards stay lowered,
    // and the temporary file and its record are left for FinishTransferFiles. Without a function
    // the save goes on.
    if (stop && !stop())
        return result;
    // The cards are lowered; the complete file only changes its name now. A file that cannot is
    // finished by the next opening of the window.
    if (!moveIntoPlace(session, *pending, tempPath, path)) {
        // Kept apart from a failed save because the stock has already been lowered; saving the
        // note again would lower it a second time.
        result.outcome = TransferNoteSave::Outcome::NotMoved;
        result.message =
            noteText(
                QT_TRANSLATE_NOOP("karmo::TfPrevodka",
                                  "Převodka byla uložena do souboru %1, ale soubor nelze přejmenovat na %2. "
                                  "Přejmenujte jej ručně."))
                .arg(QDir::toNativeSeparators(tempPath), QDir::toNativeSeparators(path));
        return result;
    }
    result.outcome = TransferNoteSave::Outcome::Saved;
    result.message = noteText(QT_TRANSLATE_NOOP("karmo::TfPrevodka", "Objednávka byla uložena do souboru ")) +
                     QDir::toNativeSeparators(path);
    return result;
}

// Builds the text report from the saved file, so it does not depend on the note still being
// filled. On a read failure it returns nullopt and leaves the reason in error.
std::optional<QStringList> TransferNoteReportLines(Session& session, const QString& path,
                                                   const QString& storeTable, QString* error) {
    auto rows = ReadStockTransferFile(path, error);
    if (!rows)
        return std::nullopt;
    // Czech order differs from a comparison by character codes, for instance Ch follows H. Case is
    // ignored, and the stable sort keeps rows with equal names in file order.
    QCollator czech{QLocale(QLocale::Czech)};
    czech.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(rows->begin(), rows->end(), [&](const StockTransferRow& a, const StockTransferRow& b) {
        return czech.compare(a.name, b.name) < 0;
    });
    const QFileInfo file(path);
    QStringList lines;
    lines << session.CurrentUser.PracticeName << QString();
    // The time printed is the last modification of the file, not the time of printing, and the
    // store named is the caller's, not one read from the rows.
    lines << noteText(QT_TRANSLATE_NOOP("karmo::TfPrevodka", "Seznam převodky ")) + file.fileName() +
                 noteText(QT_TRANSLATE_NOOP("karmo::TfPrevodka", " ze skladu: ")) +
                 GetStoreDisplayName(storeTable) +
                 noteText(QT_TRANSLATE_NOOP("karmo::TfPrevodka", " na externí sklad ")) +
                 noteText(QT_TRANSLATE_NOOP("karmo::TfPrevodka", "z ")) +
                 file.lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
          << QString();
    // The heading, the ruler and the rows below share the widths 40, 20, 10, 6, 9 and 9 with one
    // character between columns, 99 in all; a change to one width has to be made in all three.
    lines << noteText(QT_TRANSLATE_NOOP("karmo::TfPrevodka",
                                        "Položka                                  šarže                "
                                        "expirace   převod jedn.cena skl.karta"))
          << QStringLiteral(
                 "----------------------------------------+--------------------+----------+------+---------+-"
                 "--------|");
    // The price has two decimals and a decimal point whatever the locale: 1234.5 becomes 1234.50
    // with two spaces before it, filling 9 characters.
    for (const StockTransferRow& r : *rows)
        lines << PadRight(r.name, 40, u' ') + u' ' + PadRight(r.batch, 20, u' ') + u' ' +
                     r.expiry.toString(QStringLiteral("dd.MM.yyyy")) + u' ' +
                     PadLeft(FloatToSqlText(r.amount), 6, u' ') + u' ' + QString::asprintf("%9.2f", r.price) +
                     u' ' + PadLeft(QString::number(r.cardId), 9, u' ');
    return lines;
}

bool PrintTransferNote(Session& session, const QString& path, const QString& storeTable) {
    // An empty path returns false without a message, unlike an unreadable file, whose error is
    // shown.
    if (path.isEmpty())
        return false;
    QString error;
    const auto lines = TransferNoteReportLines(session, path, storeTable, &error);
    if (!lines) {
        session.ui.message(Severity::Error, error);
        return false;
    }
    TextReportFile file(session);
    file.addLines(*lines);
    // The report is opened only once it has been saved; true means that both steps succeeded.
    return file.save() && ShellOpen(session, file.path());
}

}  // namespace karmo
