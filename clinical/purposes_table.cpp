/*
 * Holds the query, the input check and the storing of purposes. CheckPurpose has to be called
 * first, as SavePurpose does not repeat its tests. Both strip leading blanks the same way, so a
 * text of blanks only is refused and " x" is stored as "x".
 */
#include "clinical/purposes_table.h"

#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"

namespace karmo {

namespace {

// White space of any kind counts, tabs included; blanks at the end stay.
QString purposeWithoutLeadingBlanks(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

}  // namespace

QString PurposesSelect() {
    return QStringLiteral("SELECT klic, id, text FROM ucely");
}

std::optional<PurposeRefusal> CheckPurpose(int order, const QString& text) {
    if (order == 0)
        return PurposeRefusal{tr("Zadejte pořadí v seznamu!"), PurposeField::Order};
    if (purposeWithoutLeadingBlanks(text).isEmpty())
        return PurposeRefusal{tr("Zadejte text účelu lék. zprávy!"), PurposeField::Text};
    return std::nullopt;
}

std::optional<int> SavePurpose(Session& session, int key, int order, const QString& text) {
    if (session.ReadOnlyUser)
        return std::nullopt;
    const QString stored = purposeWithoutLeadingBlanks(text);
    if (key <= 0) {
        const auto id = session.db.insertReturningId(
            Sql("INSERT INTO ucely (id, text) VALUES (:id, :text) RETURNING klic")
                .bind("id", order)
                .bind("text", stored));
        if (!id)
            return std::nullopt;
        return int(*id);
    }
    const auto changed = session.db.execute(Sql("UPDATE ucely SET id = :id, text = :text WHERE klic = :klic")
                                                .bind("id", order)
                                                .bind("text", stored)
                                                .bind("klic", key));
    // An update that changes no row is treated as a purpose that is gone, so the caller gets
    // nothing instead of a key that leads nowhere.
    if (!changed || *changed == 0)
        return std::nullopt;
    return key;
}

}  // namespace karmo
