/*
 * Reads and writes the kotce table and guards the link from reservations, which goes by the
 * kennel's number and not by its id. SaveKennel and DeleteKennel each run their checks and their
 * write in one transaction. The lambda's bool says only whether the unit succeeded; the captured
 * variables carry the reason out. An empty optional means that a statement or the transaction
 * failed, while a refusal is an ordinary result the dialogs turn into a message.
 */
#include "booking/kennels.h"

#include <QDir>
#include <QFileInfo>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/output/document_template.h"

namespace karmo {

namespace {

// Texts are stored empty, never NULL, as the older workstations wrote them.
QVariant kennelText(const QString& text) {
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

}  // namespace

std::optional<QList<KennelRow>> ReadKennelRows(Database& db) {
    const auto rows = db.select(Sql("SELECT id, cislo, kateg, mist, color, pozn FROM kotce ORDER BY cislo, id"));
    if (!rows)
        return std::nullopt;
    QList<KennelRow> kennels;
    for (const Row& r : *rows) {
        KennelRow k;
        k.id = r.value(QStringLiteral("id")).toInt();
        k.number = r.value(QStringLiteral("cislo")).toString();
        k.category = r.value(QStringLiteral("kateg")).toString();
        k.places = r.value(QStringLiteral("mist")).toInt();
        // NULL has to be told apart first, because toInt would turn it into 0, which is black.
        k.colour = r.value(QStringLiteral("color")).isNull() ? kWindowColourValue
                                                              : r.value(QStringLiteral("color")).toInt();
        k.note = r.value(QStringLiteral("pozn")).toString();
        kennels.append(k);
    }
    return kennels;
}

std::optional<bool> KennelInUse(Database& db, const QString& number) {
    const auto row = db.selectFirst(
        Sql("SELECT FIRST 1 id FROM hotelbook WHERE cislo = :cislo").bind("cislo", kennelText(number)));
    if (!row)
        return std::nullopt;
    // There are two levels: the outer optional, tested above, is empty when the statement failed;
    // the inner one is empty when no reservation has the number.
    return row->has_value();
}

QString KennelProblemText(KennelProblem problem) {
    switch (problem) {
        case KennelProblem::NoNumber:
            return tr("Zadejte číslo kotce!");
        case KennelProblem::Taken:
            return tr("Toto číslo již existuje. Použijte jiné!");
        case KennelProblem::NumberInUse:
            return tr("Číslo kotce nelze změnit, odkazují na něj záznamy v bookovací knize.");
        case KennelProblem::None:
            break;
    }
    return {};
}

QString KennelReferencedText() {
    return tr("Záznam nelze smazat!\nOdkazují na něj záznamy v bookovací knize.");
}

std::optional<KennelSave> SaveKennel(Database& db, const KennelRow& k) {
    // Only the test trims; the number is stored as passed, so the caller has to trim it, as
    // TfKotec::kennel does.
    if (k.number.trimmed().isEmpty())
        return KennelSave{k.id, KennelProblem::NoNumber};
    KennelSave result{k.id, KennelProblem::None};
    bool failed = false;
    // Another workstation may take the number between the check and the write: the unique index
    // then refuses it, and that is the same refusal as the check's.
    const Database::Expecting duplicate(db, SqlFailure::DuplicateKey);
    const bool done = db.transaction([&] {
        // Both outcome variables are set afresh, so if the lambda were run again it would not
        // inherit the reason of the run before.
        result = {k.id, KennelProblem::None};
        failed = false;
        // The id condition keeps a kennel from clashing with itself when it is saved under its own
        // number. A new kennel binds 0, so it is compared with the stored ones.
        const auto other = db.selectFirst(Sql("SELECT FIRST 1 id FROM kotce WHERE cislo = :cislo AND id <> :id")
                                              .bind("cislo", k.number)
                                              .bind("id", k.id));
        // The comma expression sets the flag and then returns false, so the reason and the refusal
        // leave in one statement; the returns below work the same way.
        if (!other)
            return failed = true, false;
        if (other->has_value())
            return result.problem = KennelProblem::Taken, false;
        Sql write(k.id == 0 ? QStringLiteral("INSERT INTO kotce (cislo, kateg, mist, color, pozn) "
                                             "VALUES (:cislo, :kateg, :mist, :color, :pozn) RETURNING id")
                            : QStringLiteral("UPDATE kotce SET cislo = :cislo, kateg = :kateg, mist = :mist, "
                                             "color = :color, pozn = :pozn WHERE id = :id"));
        write.bind("cislo", k.number)
            .bind("kateg", kennelText(k.category))
            .bind("mist", k.places)
            .bind("color", k.colour)
            .bind("pozn", kennelText(k.note));
        if (k.id == 0) {
            const auto id = db.insertReturningId(write);
            if (!id) {
                if (db.lastFailure() == SqlFailure::DuplicateKey)
                    return result.problem = KennelProblem::Taken, false;
                return failed = true, false;
            }
            result.id = int(*id);
            return true;
        }
        // The number the reservations know the kennel by, as it is now (the dialog may have read it
        // before another workstation booked the kennel).
        const auto old = db.selectFirst(Sql("SELECT cislo FROM kotce WHERE id = :id").bind("id", k.id));
        if (!old)
            return failed = true, false;
        if (old->has_value()) {
            const QString oldNumber = (**old).value(0).toString();
            // Changing 5 to 7 while a reservation names 5 gives NumberInUse. Saving 5 with only a
            // new note skips the query, so a kennel in use can still be edited.
            if (oldNumber != k.number) {
                const auto used = KennelInUse(db, oldNumber);
                if (!used)
                    return failed = true, false;
                if (*used)
                    return result.problem = KennelProblem::NumberInUse, false;
            }
        }
        // Bound only on this path, because the INSERT has no :id parameter.
        write.bind("id", k.id);
        if (!db.execute(write)) {
            if (db.lastFailure() == SqlFailure::DuplicateKey)
                return result.problem = KennelProblem::Taken, false;
            return failed = true, false;
        }
        return true;
    });
    if (failed)
        return std::nullopt;
    // No reason was recorded, yet the transaction did not complete, for instance when the commit
    // itself failed. Without this test the caller would take the save as done.
    if (!done && result.problem == KennelProblem::None)
        return std::nullopt;
    return result;
}

std::optional<KennelDelete> DeleteKennel(Database& db, int id) {
    KennelDelete outcome = KennelDelete::Deleted;
    bool failed = false;
    const bool done = db.transaction([&] {
        outcome = KennelDelete::Deleted;
        failed = false;
        // The number is read here and not taken from the caller, whose list may be older than the
        // table.
        const auto row = db.selectFirst(Sql("SELECT cislo FROM kotce WHERE id = :id").bind("id", id));
        if (!row)
            return failed = true, false;
        if (!row->has_value())
            return true;  // deleted meanwhile
        const auto used = KennelInUse(db, (**row).value(0).toString());
        if (!used)
            return failed = true, false;
        if (*used)
            return outcome = KennelDelete::Referenced, false;
        if (!db.execute(Sql("DELETE FROM kotce WHERE id = :id").bind("id", id)))
            return failed = true, false;
        return true;
    });
    // Referenced also leaves done false but is a real answer; false with the outcome still at
    // Deleted means that the transaction did not complete.
    if (failed || (!done && outcome == KennelDelete::Deleted))
        return std::nullopt;
    return outcome;
}

void ShowKennelPicture(Session& session) {
    ShowTemplatePicture(session, QStringLiteral("kotce.jpg"));
}

}  // namespace karmo
