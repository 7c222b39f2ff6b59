/*
 * Maintains the code tables of species and sexes, where an entry's id is also its position,
 * counted from 1 without gaps. An OrderedCodeList supplies the table, the column and the rules, so
 * the same functions serve both tables. Adding appends, deleting closes the gap and moving swaps
 * two entries, each in a transaction so that no numbering is left half changed. Renaming and
 * deleting do not call MayChangeOrderedEntry() themselves; the caller has to ask it first.
 */
#include "clients/ordered_code_list.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

namespace {

// The table and column names below come only from the two lists defined here.
QString orderedListSql(const OrderedCodeList& list, const char* text) {
    // SQL parameters cannot stand for table or column names, so these are put into the text while
    // values stay bound. For the sexes, "SELECT id FROM $T WHERE $C = :name" becomes "SELECT id
    // FROM sex WHERE sex = :name".
    return QString::fromLatin1(text)
        .replace(QLatin1String("$T"), list.table)
        .replace(QLatin1String("$C"), list.column);
}

}  // namespace

const OrderedCodeList& OrderedCodeList::species() {
    // A maxLength of 0 means that names are not cut. The reserved word is the one that switches
    // the new patient card to a herd, so it must keep its spelling.
    static const OrderedCodeList list{.kind = Species,
                                      .table = QStringLiteral("druh"),
                                      .column = QStringLiteral("druh"),
                                      .maxLength = 0,
                                      .reserved = QStringLiteral("chov"),
                                      .referencedByBreeds = true};
    return list;
}

const OrderedCodeList& OrderedCodeList::sexes() {
    // Names are cut to 14 characters. The empty reserved word and the false flag turn off both
    // checks in MayChangeOrderedEntry().
    static const OrderedCodeList list{.kind = Sexes,
                                      .table = QStringLiteral("sex"),
                                      .column = QStringLiteral("sex"),
                                      .maxLength = 14,
                                      .reserved = {},
                                      .referencedByBreeds = false};
    return list;
}

QString OrderedCodeListTexts::duplicateOnNew(const OrderedCodeList& list, const QString& name) {
    const QString lead = list.kind == OrderedCodeList::Species ? tr("Druh ") : tr("Pohlaví ");
    return lead + name + tr(" už v číselníku existuje.");
}

// Differs from duplicateOnNew() only in the lead used for the sexes.
QString OrderedCodeListTexts::duplicateOnRename(const OrderedCodeList& list, const QString& name) {
    const QString lead = list.kind == OrderedCodeList::Species ? tr("Druh ") : tr("Kód pohlaví ");
    return lead + name + tr(" už v číselníku existuje.");
}

// The lead speaks of a species whatever the list, which fits as long as the species list alone has
// a reserved word.
QString OrderedCodeListTexts::reservedRename(const OrderedCodeList& list) {
    return tr("Druh ") + u'"' + list.reserved + u'"' + tr(" nelze změnit neboť je klíčovým slovem aplikace.");
}

QString OrderedCodeListTexts::reservedDelete(const OrderedCodeList& list) {
    return tr("Druh ") + u'"' + list.reserved + u'"' + tr(" nelze smazat neboť je klíčovým slovem aplikace.");
}

QString OrderedCodeListTexts::referencedRename() {
    return tr("Název druhu nelze změnit neboť na něj existují odkazy") + QStringLiteral("\r\n") +
           tr(" v databázi plemen.");
}

QString OrderedCodeListTexts::referencedDelete() {
    return tr("Druh nelze smazat neboť na něj existují odkazy") + QStringLiteral("\r\n") +
           tr(" v databázi plemen.");
}

// Callers cut the name before looking for duplicates, so the comparison uses the form that is
// stored. A sex typed with 16 characters keeps its first 14.
QString OrderedEntryName(const OrderedCodeList& list, const QString& typed) {
    return list.maxLength > 0 ? typed.left(list.maxLength) : typed;
}

// Has three outcomes: true, false, or nothing when the query failed. Test the optional itself
// before its value.
std::optional<bool> OrderedEntryExists(Database& db, const OrderedCodeList& list, const QString& name) {
    const auto row =
        db.selectFirst(Sql(orderedListSql(list, "SELECT id FROM $T WHERE $C = :name")).bind("name", name));
    if (!row)
        return std::nullopt;
    return row->has_value();
}

// Returns the new entry's position. An empty name, a duplicate and a database failure all give
// nothing, and only the duplicate is reported from here.
std::optional<int> AddOrderedEntry(Session& session, const OrderedCodeList& list, const QString& typed) {
    const QString name = OrderedEntryName(list, typed);
    if (name.isEmpty())
        return std::nullopt;
    const auto exists = OrderedEntryExists(session.db, list, name);
    if (!exists)
        return std::nullopt;
    if (*exists) {
        session.ui.message(Severity::Information, OrderedCodeListTexts::duplicateOnNew(list, name));
        return std::nullopt;
    }
    int position = 0;
    const bool ok = session.db.transaction([&] {
        const auto count = session.db.selectFirst(Sql(orderedListSql(list, "SELECT COUNT(*) FROM $T")));
        if (!count || !count->has_value())
            return false;
        // With three entries the new one gets position 4. The count gives a free id only while the
        // numbering has no gaps: with ids 1, 2 and 4 it would give 4 again.
        position = (*count)->value(0).toInt() + 1;
        return session.db
            .execute(Sql(orderedListSql(list, "INSERT INTO $T (id, $C) VALUES (:id, :name)"))
                         .bind("id", position)
                         .bind("name", name))
            .has_value();
    });
    // The position may already be set when the insert fails, so the transaction's result decides.
    if (!ok)
        return std::nullopt;
    return position;
}

bool MayChangeOrderedEntry(Session& session, const OrderedCodeList& list, const QString& name,
                           bool deleting) {
    // The reserved word is checked first, as it needs no query.
    if (!list.reserved.isEmpty() && name == list.reserved) {
        session.ui.message(Severity::Information, deleting ? OrderedCodeListTexts::reservedDelete(list)
                                                           : OrderedCodeListTexts::reservedRename(list));
        return false;
    }
    if (list.referencedByBreeds) {
        // Breeds refer to a species by its name, so renaming or deleting it would leave them
        // without a match. Moving an entry changes just its id and needs no such check. One row is
        // enough to refuse.
        const auto breed = session.db.selectFirst(
            Sql("SELECT FIRST 1 id FROM plemena WHERE druh = :druh").bind("druh", name));
        // When the lookup fails the change is refused, since it is unknown whether breeds use the
        // name.
        if (!breed)
            return false;
        if (breed->has_value()) {
            session.ui.message(Severity::Information, deleting ? OrderedCodeListTexts::referencedDelete()
                                                               : OrderedCodeListTexts::referencedRename());
            return false;
        }
    }
    return true;
}

bool RenameOrderedEntry(Session& session, const OrderedCodeList& list, const QString& oldName,
                        const QString& typed) {
    const QString name = OrderedEntryName(list, typed);
    // An unchanged name stops here; the duplicate check below would otherwise find the entry
    // itself and report it.
    if (name.isEmpty() || name == oldName)
        return false;
    const auto exists = OrderedEntryExists(session.db, list, name);
    if (!exists)
        return false;
    if (*exists) {
        session.ui.message(Severity::Information, OrderedCodeListTexts::duplicateOnRename(list, name));
        return false;
    }
    return session.db
        .execute(Sql(orderedListSql(list, "UPDATE $T SET $C = :name WHERE $C = :old"))
                     .bind("name", name)
                     .bind("old", oldName))
        .has_value();
}

bool DeleteOrderedEntry(Database& db, const OrderedCodeList& list, int position, const QString& name) {
    return db.transaction([&] {
        // Id and name must both match, so a position that now holds another entry is not deleted
        // by mistake.
        if (!db.execute(Sql(orderedListSql(list, "DELETE FROM $T WHERE id = :id AND $C = :name"))
                            .bind("id", position)
                            .bind("name", name)))
            return false;
        const auto rows = db.select(Sql(orderedListSql(list, "SELECT id FROM $T ORDER BY id")));
        if (!rows)
            return false;
        // Positions only ever move down, so no two entries meet.
        int next = 1;
        // After position 3 of five is deleted, the ids 1, 2, 4, 5 are read in ascending order: 4
        // becomes 3, then 5 takes the 4 just freed. Entries already in place are not written.
        for (const Row& row : *rows) {
            const int id = row.value(0).toInt();
            if (id != next && !db.execute(Sql(orderedListSql(list, "UPDATE $T SET id = :next WHERE id = :id"))
                                              .bind("next", next)
                                              .bind("id", id)))
                return false;
            ++next;
        }
        return true;
    });
}

// Returns the new position, or nothing when the entry did not move. Moving position 3 by -1 sends
// 2 to 0, then 3 to 2, and finally 0 to 3.
std::optional<int> MoveOrderedEntry(Database& db, const OrderedCodeList& list, int position, int offset) {
    const int other = position + offset;
    if (other < 1)
        return std::nullopt;
    bool moved = false;
    const bool ok = db.transaction([&] {
        moved = false;
        const auto count = db.selectFirst(Sql(orderedListSql(list, "SELECT COUNT(*) FROM $T")));
        if (!count || !count->has_value())
            return false;
        // A target past the end is no failure: the transaction ends normally with `moved` still
        // false. With five entries, moving the last by 1 asks for 6 and changes nothing.
        if (other > (*count)->value(0).toInt())
            return true;
        // Position 0 holds the neighbour while the entry takes its place.
        const bool swapped =
            db.execute(
                Sql(orderedListSql(list, "UPDATE $T SET id = 0 WHERE id = :other")).bind("other", other)) &&
            db.execute(Sql(orderedListSql(list, "UPDATE $T SET id = :other WHERE id = :id"))
                           .bind("other", other)
                           .bind("id", position)) &&
            db.execute(Sql(orderedListSql(list, "UPDATE $T SET id = :id WHERE id = 0")).bind("id", position));
        moved = swapped;
        return swapped;
    });
    // Both flags count: `ok` covers the transaction, `moved` tells a real swap from a target past
    // the end.
    if (!ok || !moved)
        return std::nullopt;
    return other;
}

}  // namespace karmo
