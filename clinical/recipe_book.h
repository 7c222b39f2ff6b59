#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <optional>

namespace karmo {

class Session;

// The compounded-medicine recipes (table `magistraliter`): a name unique with its exact letter
// case, the recipe printed after "RP.", the dosage printed after "D.S." and a description. Every
// write refuses a user who may only browse.

struct Recipe {
    int id = 0;
    QString name;
    QString recipe;  // predpis
    QString dosage;  // davka
    QString note;    // pozn
};

enum class RecipeMemo { Recipe, Dosage, Note };

// Every recipe in name order; nullopt when the statement failed (reported).
std::optional<QList<Recipe>> ReadRecipes(Session& session);
// The id of the recipe of exactly that name (letter case counts); an empty inner optional when
// there is none, nullopt when the statement failed.
std::optional<std::optional<int>> FindRecipe(Session& session, const QString& name);

// What a name typed for a new or renamed recipe comes to.
struct RecipeNameResult {
    enum class Outcome { Saved, Unchanged, Exists, Failed };
    Outcome outcome = Outcome::Failed;
    int id = 0;  // the new or renamed recipe; the existing one for Exists
};
// A new empty recipe of the name (leading blanks dropped). An empty name is Unchanged; a name
// that exists is Exists with that recipe's id (the caller says so).
RecipeNameResult AddRecipe(Session& session, const QString& name);
// Renames the recipe; an empty or unchanged name is Unchanged.
RecipeNameResult RenameRecipe(Session& session, int id, const QString& currentName, const QString& name);
bool DeleteRecipe(Session& session, int id);
// Stores one memo of the recipe, its lines ended by CR LF.
bool SaveRecipeMemo(Session& session, int id, RecipeMemo memo, const QString& text);
// The "Magistraliter X už existuje. / Zadejte jiný název!" message.
QString RecipeExistsMessage(const QString& name);

// The text with every line ended by CR LF, however it came; and back with LF for an editor.
QString WithCrLf(const QString& text);
QString WithLf(const QString& text);

// Books the recipe on the current visit as a prescription drug line (count 1, no price, the
// first line of its dosage) and recomputes the visit's totals, in one unit of work. False when it
// failed (reported) or the user may only browse.
bool BookRecipeOnVisit(Session& session, const Recipe& recipe);

}  // namespace karmo
