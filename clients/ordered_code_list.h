#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>

namespace karmo {

class Database;
class Session;

// A code list kept in the order its users arranged: `id` is the position, 1 to n without gaps, and
// the key. The patient forms list the entries by id, so the order kept here is theirs.
struct OrderedCodeList {
    enum Kind { Species, Sexes };
    Kind kind;
    QString table;            // fixed table name
    QString column;           // fixed name column
    int maxLength;            // longer names are cut; 0: kept as typed
    QString reserved;         // a name that may be neither renamed nor deleted; empty: none
    bool referencedByBreeds;  // a name that a breed names may be neither renamed nor deleted

    static const OrderedCodeList& species();
    static const OrderedCodeList& sexes();
};

// The texts of the lists' questions and refusals.
class OrderedCodeListTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::OrderedCodeListTexts)

  public:
    static QString duplicateOnNew(const OrderedCodeList& list, const QString& name);
    static QString duplicateOnRename(const OrderedCodeList& list, const QString& name);
    static QString reservedRename(const OrderedCodeList& list);
    static QString reservedDelete(const OrderedCodeList& list);
    static QString referencedRename();
    static QString referencedDelete();
};

// A typed name as the list stores it (a sex code keeps its first 12 characters).
QString OrderedEntryName(const OrderedCodeList& list, const QString& typed);

// Whether an entry of that name exists, as the database compares names; nullopt when the
// statement failed (reported).
std::optional<bool> OrderedEntryExists(Database& db, const OrderedCodeList& list, const QString& name);

// Adds a name at the end: its position is the number of entries + 1, found in the insert's own
// unit of work. Says so and adds nothing when the name is there already. The new position, or
// nullopt when nothing was added.
std::optional<int> AddOrderedEntry(Session& session, const OrderedCodeList& list, const QString& typed);

// Whether the entry may be renamed (deleting = false) or deleted: the reserved name and a species
// that breeds name are refused with their message.
bool MayChangeOrderedEntry(Session& session, const OrderedCodeList& list, const QString& name, bool deleting);

// Renames an entry after the checks of a new name (duplicates refused with their message). True
// when renamed.
bool RenameOrderedEntry(Session& session, const OrderedCodeList& list, const QString& oldName,
                        const QString& typed);

// Deletes the entry at `position` named `name` and closes the gap: the entries after it move one
// place up. All in one unit of work; false when it failed (reported, nothing changed).
bool DeleteOrderedEntry(Database& db, const OrderedCodeList& list, int position, const QString& name);

// Swaps the entry at `position` with its neighbour one place before it (offset -1) or after it
// (+1), in one unit of work. The entry's new position; nullopt when there is no such neighbour or
// the swap failed (reported, nothing changed).
std::optional<int> MoveOrderedEntry(Database& db, const OrderedCodeList& list, int position, int offset);

}  // namespace karmo
