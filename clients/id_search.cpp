/*
 * Finds an animal or a case by one of its identifiers and moves the card index to it. The typed
 * search and the chip search share one path: FindByIdentifier reads the database, then either the
 * hit is located or a message says that nothing was found. A failed statement is kept apart from
 * an empty result through the `failed` flag, so the user is not told that an animal is missing
 * when the read itself failed.
 */
#include "clients/id_search.h"

#include <QCoreApplication>

#include "clients/card_index.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

namespace {

// Looks the text up at run time; QT_TRANSLATE_NOOP at the callers only marks the literals for the
// translation tools, so both must use the same context.
QString idSearchText(const char* text) {
    return QCoreApplication::translate("karmo::IdentifierSearch", text);
}

}  // namespace

std::optional<IdentifierHit> FindByIdentifier(Session& session, IdentifierKind kind, const QString& value,
                                              bool* failed) {
    // Cleared at the start, so the early returns below count as "not found" and not as a failure.
    if (failed)
        *failed = false;
    // The engine pads a comparison with blanks, so a blank identifier would equal the empty one of
    // every animal that has none.
    if (value.trimmed().isEmpty())
        return std::nullopt;
    QVariant bound = value;
    QString sql;
    switch (kind) {
        case IdentifierKind::Chip:
            // The cast gives the parameter its own length. Typed after the column, a value longer
            // than the column would fail the statement instead of matching nothing.
            sql = QStringLiteral(
                "SELECT id, majitel, 0 AS pripad FROM pacient WHERE rfid = CAST(:v AS VARCHAR(255))");
            break;
        case IdentifierKind::CardNumber: {
            bool ok = false;
            // Blanks around the number are accepted: " 125 " searches for 125, while "12a" or a
            // number too large for int ends as not found without a statement.
            const int id = value.trimmed().toInt(&ok);
            if (!ok)
                return std::nullopt;
            bound = id;
            sql = QStringLiteral("SELECT id, majitel, 0 AS pripad FROM pacient WHERE id = :v");
            break;
        }
        case IdentifierKind::LifeNumber:
            sql = QStringLiteral(
                "SELECT id, majitel, 0 AS pripad FROM pacient WHERE zivcislo = CAST(:v AS VARCHAR(255))");
            break;
        case IdentifierKind::Passport:
            sql = QStringLiteral(
                "SELECT id, majitel, 0 AS pripad FROM pacient WHERE pas = CAST(:v AS VARCHAR(255))");
            break;
        case IdentifierKind::CaseIdent:
            // The aliases swap the roles: `id` is the animal in every query here and `pripad` the
            // case, so one piece of code reads all the results. The animal queries give 0 for the
            // case.
            sql = QStringLiteral(
                "SELECT pacient AS id, majitel, id AS pripad FROM pripady WHERE ident = CAST(:v AS "
                "VARCHAR(255))");
            break;
    }
    // There is no ORDER BY, so when several rows share the value, which one comes back is up to
    // the engine.
    const auto row =
        session.db.selectFirst(Sql(sql + QStringLiteral(" ROWS 1")).bind(QStringLiteral("v"), bound));
    // Two levels of result: an empty outer optional is a failed statement, an empty inner one
    // means no row.
    if (!row) {
        if (failed)
            *failed = true;
        return std::nullopt;
    }
    if (!*row)
        return std::nullopt;
    const Row& r = **row;
    return IdentifierHit{r.value(QStringLiteral("majitel")).toInt(), r.value(QStringLiteral("id")).toInt(),
                         r.value(QStringLiteral("pripad")).toInt()};
}

bool LocateIdentifierHit(CardIndex& index, const IdentifierHit& hit) {
    // The order matters: the animal is looked for only after its owner was located, and the case
    // only after the animal.
    if (!index.locateOwner(hit.owner) || !index.locatePatient(hit.patient))
        return false;
    return hit.pripad == 0 || index.locateCase(hit.pripad);
}

QString IdentifierNotFoundText(IdentifierKind kind, const QString& value) {
    switch (kind) {
        case IdentifierKind::Passport:
            return idSearchText(QT_TRANSLATE_NOOP("karmo::IdentifierSearch", "Zvíře s pasem ")) + value +
                   idSearchText(QT_TRANSLATE_NOOP("karmo::IdentifierSearch", " v kartotéce nenalezeno."));
        case IdentifierKind::CaseIdent:
            return idSearchText(QT_TRANSLATE_NOOP("karmo::IdentifierSearch",
                                                  "Případ s identifikátorem %1 v kartotéce nenalezen."))
                .arg(value);
        // Chip, card number and life number share this text, which does not repeat the value.
        default:
            return idSearchText(
                QT_TRANSLATE_NOOP("karmo::IdentifierSearch", "Pacient v kartotéce nenalezen."));
    }
}

namespace {

SearchOutcome idSearchAndLocate(Session& session, CardIndex& index, IdentifierKind kind,
                                const QString& value) {
    bool failed = false;
    const auto hit = FindByIdentifier(session, kind, value, &failed);
    // Checked before the hit, because a failure leaves the hit empty too and would otherwise bring
    // up the not-found message.
    if (failed)
        return SearchOutcome::Cancelled;  // reported by the database
    if (!hit) {
        session.ui.message(Severity::Information, IdentifierNotFoundText(kind, value));
        return SearchOutcome::NotFound;
    }
    LocateIdentifierHit(index, *hit);
    return SearchOutcome::Found;
}

}  // namespace

SearchOutcome SearchByTypedIdentifier(Session& session, CardIndex& index, IdentifierKind kind) {
    QString caption = idSearchText(QT_TRANSLATE_NOOP("karmo::IdentifierSearch", "Vyhledání pacienta"));
    QString prompt;
    switch (kind) {
        case IdentifierKind::Chip:
            prompt = idSearchText(QT_TRANSLATE_NOOP("karmo::IdentifierSearch", "Zadejte RFID pacienta"));
            break;
        case IdentifierKind::CardNumber:
            prompt =
                idSearchText(QT_TRANSLATE_NOOP("karmo::IdentifierSearch", "Zadejte identifikátor pacienta"));
            break;
        case IdentifierKind::LifeNumber:
            prompt =
                idSearchText(QT_TRANSLATE_NOOP("karmo::IdentifierSearch", "Zadejte životní číslo pacienta"));
            break;
        case IdentifierKind::Passport:
            prompt = idSearchText(QT_TRANSLATE_NOOP("karmo::IdentifierSearch", "Zadejte č. pasu zvířete"));
            break;
        case IdentifierKind::CaseIdent:
            caption = idSearchText(QT_TRANSLATE_NOOP("karmo::IdentifierSearch", "Vyhledání případu"));
            prompt =
                idSearchText(QT_TRANSLATE_NOOP("karmo::IdentifierSearch", "Zadejte identifikátor případu"));
            break;
    }
    const auto value = session.ui.inputText(caption, prompt, QString());
    if (!value)
        return SearchOutcome::Cancelled;
    // Without this check a blank entry would go on to the search and be answered with the
    // not-found message.
    if (value->trimmed().isEmpty())
        return SearchOutcome::Cancelled;  // nothing typed
    return idSearchAndLocate(session, index, kind, *value);
}

SearchOutcome SearchByChip(Session& session, CardIndex& index, const QString& chip) {
    // A blank chip number is not filtered here; it matches no animal and ends in the not-found
    // message.
    return idSearchAndLocate(session, index, IdentifierKind::Chip, chip);
}

}  // namespace karmo
