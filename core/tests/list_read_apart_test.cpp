/*
 * Runs PartListCondition over a table of FROM texts and conditions, with no database opened.
 * PetsWithOwners puts each FROM into an otherwise fixed paging, so results differ between cases
 * only through those two texts. The answer is an optional: when it holds a value, the condition
 * text and the bound value names of both tables are compared exactly, and when it is empty the
 * condition was refused.
 */
#include <gtest/gtest.h>

#include "core/grid/list_read_apart.h"

namespace karmo {
namespace {

// Only the FROM text varies; the link lr_pet.owner to lr_owner.id stays fixed, which is why a join
// on lr_pet.id counts as a refusal below.
ListPaging PetsWithOwners(const char* from) {
    return ListPaging{.columns = "lr_pet.id, lr_owner.a",
                      .from = from,
                      .id = "lr_pet.id",
                      .parentTable = "lr_owner",
                      .parentId = "lr_owner.id",
                      .childTable = "lr_pet",
                      .parentLink = "lr_pet.owner",
                      .pagesOnParent = false,
                      .readApart = true};
}

// A list's condition parts into what tests the animal alone and what tests the owner alone, the
// join left out, wherever the join is written; anything that tests both, names what the parting
// cannot place or leaves the tables unjoined keeps the engine's join.
TEST(PartListCondition, PartsWhatTestsOneTableAndRefusesTheRest) {
    // This FROM carries no join, so the condition itself must hold the link between the tables.
    const char* const commas = "lr_pet, lr_owner";
    const char* const joined = "lr_owner JOIN lr_pet ON lr_pet.owner = lr_owner.id";
    const struct {
        const char* name;
        const char* from;
        QString condition;
        bool parted;
        // Each conjunct is expected in its own parentheses, joined by AND, with nested groups
        // flattened. In the second case the link is dropped, the quoted 'a AND (b' stays whole,
        // and :f1 = 1, which names no table, goes to the child with f1.
        QString child;
        QString parent;
        QStringList childValues;
        QStringList parentValues;
    } cases[] = {
        {"the join in the condition",
         commas,
         "lr_pet.alive = :alive AND lr_pet.owner = lr_owner.id",
         true,
         "(lr_pet.alive = :alive)",
         "",
         {"alive"},
         {}},
        {"the join in FROM, conditions in parentheses, a filter on each table", joined,
         "(lr_owner.id = lr_pet.owner AND lr_pet.alive = 1) AND (UPPER(lr_owner.a) LIKE :f0 AND "
         "lr_pet.name = 'a AND (b' AND :f1 = 1)",
         true, "(lr_pet.alive = 1) AND (lr_pet.name = 'a AND (b') AND (:f1 = 1)",
         "(UPPER(lr_owner.a) LIKE :f0)", QStringList{"f1"}, QStringList{"f0"}},
        {"an OR within one table, a doubled quote",
         "lr_owner INNER JOIN lr_pet ON (lr_owner.id = lr_pet.owner)",
         "(lr_pet.name = 'O''Neil' OR lr_pet.name IS NULL) AND LR_OWNER.b <> 'x'",
         true,
         "(lr_pet.name = 'O''Neil' OR lr_pet.name IS NULL)",
         "(LR_OWNER.b <> 'x')",
         {},
         {}},
        {"no condition", joined, "", true, "", "", {}, {}},
        {"the tables not joined", commas, "lr_pet.alive = 1", false},
        {"an OR across the tables", commas,
         "lr_pet.owner = lr_owner.id AND (lr_pet.alive = 1 OR lr_owner.a = 'x')", false},
        {"an unqualified column", joined, "alive = 1", false},
        {"a subquery", joined, "lr_pet.id IN (SELECT id FROM lr_pet)", false},
        {"BETWEEN, whose AND is no conjunction", joined, "lr_pet.id BETWEEN 1 AND 5", false},
        {"a quoted name", joined, "\"LR_PET\".alive = 1", false},
        {"a comment", joined, "lr_pet.alive = 1 -- AND lr_owner.a = 'x'", false},
        {"another table", joined, "lr_case.id = 1", false},
        {"a text left open", joined, "lr_pet.name = 'x", false},
        {"an outer join", "lr_owner LEFT JOIN lr_pet ON lr_pet.owner = lr_owner.id", "", false},
        {"a join on another column", "lr_owner JOIN lr_pet ON lr_pet.id = lr_owner.id", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parts = PartListCondition(PetsWithOwners(c.from), c.condition);
        // Checked before the optional is dereferenced; a mismatch ends the whole test, leaving
        // later cases unrun.
        ASSERT_EQ(parts.has_value(), c.parted);
        // Refused cases stop here, so their omitted expectations, left empty by initialization,
        // are never compared.
        if (!parts)
            continue;
        EXPECT_EQ(parts->child, c.child);
        EXPECT_EQ(parts->parent, c.parent);
        EXPECT_EQ(parts->childValues, c.childValues);
        EXPECT_EQ(parts->parentValues, c.parentValues);
    }
}

}  // namespace
}  // namespace karmo
