/*
 * Reads, names, edits and deletes the recipes in magistraliter and books a recipe on the current
 * visit. Adding and renaming share one path: strip the typed name, leave early if there is nothing
 * to do, let refuseRecipeName check rights and duplicates, then write. The writing functions test
 * ReadOnlyUser themselves before changing data. Failed statements come back as an empty optional,
 * false or the outcome Failed, kept apart from a name not found or already taken.
 */
#include "clinical/recipe_book.h"

#include <algorithm>

#include <QRegularExpression>

#include "casecard/api.h"
#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

namespace {

// Only the plain blank is cut, and only at the front: "  Mast " becomes "Mast ".
QString recipeNameWithoutLeadingBlanks(const QString& text) {
    qsizetype n = 0;
    while (n < text.size() && text[n] == QLatin1Char(' '))
        ++n;
    return text.mid(n);
}

const char* memoColumn(RecipeMemo memo) {
    switch (memo) {
        case RecipeMemo::Recipe:
            return "predpis";
        case RecipeMemo::Dosage:
            return "davka";
        case RecipeMemo::Note:
            break;
    }
    return "pozn";
}

}  // namespace

std::optional<QList<Recipe>> ReadRecipes(Session& session) {
    const auto rows = session.db.select(
        Sql("SELECT id, nazev, predpis, davka, pozn FROM magistraliter ORDER BY nazev, id"));
    if (!rows)
        return std::nullopt;
    QList<Recipe> recipes;
    for (const Row& row : *rows)
        recipes.append({row.value("id").toInt(), row.value("nazev").toString(),
                        row.value("predpis").toString(), row.value("davka").toString(),
                        row.value("pozn").toString()});
    return recipes;
}

// Two levels of optional: the outer is empty when the read failed, the inner when no recipe has
// the name.
std::optional<std::optional<int>> FindRecipe(Session& session, const QString& name) {
    const auto rows = session.db.select(
        Sql("SELECT id, nazev FROM magistraliter WHERE nazev = :nazev").bind("nazev", name));
    if (!rows)
        return std::nullopt;
    // The collation may hold two spellings equal; the name must be the very same text.
    const auto same = std::find_if(rows->cbegin(), rows->cend(),
                                   [&](const Row& row) { return row.value("nazev").toString() == name; });
    return same == rows->cend() ? std::optional<int>() : std::optional<int>(same->value("id").toInt());
}

QString RecipeExistsMessage(const QString& name) {
    return QCoreApplication::translate("karmo::TfMagistraliter", "Magistraliter ") + name +
           QCoreApplication::translate("karmo::TfMagistraliter", " už existuje.") + QLatin1Char('\n') +
           QCoreApplication::translate("karmo::TfMagistraliter", "Zadejte jiný název!");
}

namespace {

// Why `name` cannot be given to a recipe now: a read-only user, a failed read (reported) or
// another recipe of that name; nothing when it can.
std::optional<RecipeNameResult> refuseRecipeName(Session& session, const QString& name) {
    using O = RecipeNameResult::Outcome;
    if (session.ReadOnlyUser)
        return RecipeNameResult{O::Failed};
    const auto existing = FindRecipe(session, name);
    // A failed read must refuse too, otherwise a duplicate could be stored unnoticed.
    if (!existing)
        return RecipeNameResult{O::Failed};
    // The first star yields the inner optional, the second the id of the recipe that already has
    // the name, which is returned along with Exists.
    if (*existing)
        return RecipeNameResult{O::Exists, **existing};
    return std::nullopt;
}

}  // namespace

RecipeNameResult AddRecipe(Session& session, const QString& typed) {
    using O = RecipeNameResult::Outcome;
    const QString name = recipeNameWithoutLeadingBlanks(typed);
    if (name.isEmpty())
        return {O::Unchanged};
    if (const auto refused = refuseRecipeName(session, name))
        return *refused;
    const auto id = session.db.insertReturningId(Sql("INSERT INTO magistraliter (nazev, predpis, davka, "
                                                     "pozn) VALUES (:nazev, '', '', '') RETURNING id")
                                                     .bind("nazev", name));
    return id ? RecipeNameResult{O::Saved, int(*id)} : RecipeNameResult{O::Failed};
}

RecipeNameResult RenameRecipe(Session& session, int id, const QString& currentName, const QString& typed) {
    using O = RecipeNameResult::Outcome;
    const QString name = recipeNameWithoutLeadingBlanks(typed);
    // Compared after stripping, so blanks typed in front of the current name change nothing. The
    // test also keeps a recipe from being refused as its own duplicate.
    if (name.isEmpty() || name == currentName)
        return {O::Unchanged, id};
    if (const auto refused = refuseRecipeName(session, name))
        return *refused;
    const auto updated = session.db.execute(
        Sql("UPDATE magistraliter SET nazev = :nazev WHERE id = :id").bind("nazev", name).bind("id", id));
    return updated ? RecipeNameResult{O::Saved, id} : RecipeNameResult{O::Failed};
}

bool DeleteRecipe(Session& session, int id) {
    if (session.ReadOnlyUser)
        return false;
    // True means that the statement ran, even if no row had this id.
    return session.db.execute(Sql("DELETE FROM magistraliter WHERE id = :id").bind("id", id)).has_value();
}

QString WithCrLf(const QString& text) {
    // The pair comes first in the pattern: with "\r" tried before it, one "\r\n" would match as
    // two line ends and leave an empty line in between.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QString result = text;
    return result.replace(lineEnd, QStringLiteral("\r\n"));
}

QString WithLf(const QString& text) {
    // A lone "\n" already has the wanted form and is not matched.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r"));
    QString result = text;
    return result.replace(lineEnd, QStringLiteral("\n"));
}

bool SaveRecipeMemo(Session& session, int id, RecipeMemo memo, const QString& text) {
    if (session.ReadOnlyUser)
        return false;
    // A column name cannot be bound as a value, so arg() puts it into the statement; it comes from
    // the fixed literals in memoColumn, while the text itself is bound.
    const auto updated =
        session.db.execute(Sql(QStringLiteral("UPDATE magistraliter SET %1 = :text WHERE id = :id")
                                   .arg(QLatin1String(memoColumn(memo))))
                               .bind("text", WithCrLf(text))
                               .bind("id", id));
    return updated.has_value();
}

bool BookRecipeOnVisit(Session& session, const Recipe& recipe) {
    if (session.ReadOnlyUser)
        return false;
    Session& s = session;
    // Only the first line of the dosage is booked. WithLf runs first so that section() finds the
    // line end of either kind: "2x\r\n7 days" gives "2x" with no "\r" left behind.
    const QString dosage = WithLf(recipe.dosage).section(QLatin1Char('\n'), 0, 0);
    return s.db.transaction([&] {
        // Booked with count 1 and price 0. The 'A' in recept is the mark ReadPrescribedDrugs
        // selects by, so the recipe also appears in the visit's prescription.
        const Sql insert =
            Sql("INSERT INTO leky (pripad, navsteva, majitel, pacient, datum, nazev, davkovani, pocet, cena, "
                "dph, "
                "celkem, recept, doklad, nakup, ochrana, sklad, idsklad, klasid, userID) VALUES (:pripad, "
                ":navsteva, :majitel, :pacient, :datum, :nazev, :davkovani, 1, 0, 0, 0, 'A', '', 0, 0, 0, 0, "
                "0, "
                ":userid)")
                .bind("pripad", s.CurrentCase.Id)
                .bind("navsteva", s.CurrentVisitId)
                .bind("majitel", s.CurrentOwner.Id)
                .bind("pacient", s.CurrentPatient.Id)
                .bind("datum", CurrentVisitAt(s))
                .bind("nazev", recipe.name)
                .bind("davkovani", dosage)
                .bind("userid", s.CurrentUser.UserId);
        // The totals are stored only after a successful insert, inside the same transaction; the
        // result is true only if both succeed.
        return s.db.execute(insert) && StoreVisitTotals(s, s.CurrentVisitId);
    });
}

}  // namespace karmo
