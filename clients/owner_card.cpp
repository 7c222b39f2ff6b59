/*
 * Turns a row of `majitel` into the owner card's values and writes edited values back.
 * OwnerValuesFromRow builds a map keyed by column name; the caller keeps it as the loaded state
 * and later hands it to SaveOwnerCard together with the edited map. SaveOwnerCard checks the
 * required fields, works out the user's rights at that moment and passes them to InsertOwner or
 * UpdateOwner. Both compute the search keys themselves, so callers need not supply them.
 * ParsePostcodePick stands apart and only cuts up the text of a picked postcode.
 */
#include "clients/owner_card.h"

#include <QCoreApplication>
#include <QPalette>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// The text columns of the card.
constexpr const char* kOwnerTextColumns[] = {
    "prijmeni", "jmeno",    "titul",   "ulice",    "cp",       "psc",      "obec",     "tel1",
    "fax",      "typ",      "ico",     "dic",      "tel2",     "chovatel", "email",    "okres",
    "kateg",    "cdokladu", "narozen", "dodatek1", "dodatek2", "stat",     "neuhrady",
};

// The columns an insert writes, in its order (`evidovan` and the search keys are added apart).
const QStringList kInsertColumns = {"prijmeni", "jmeno",    "titul",    "ulice",  "cp",       "psc",
                                    "obec",     "okres",    "stat",     "tel1",   "fax",      "kredit",
                                    "typ",      "ico",      "dic",      "tel2",   "bonita",   "sleva",
                                    "barva",    "chovatel", "email",    "kateg",  "cdokladu", "narozen",
                                    "dodatek1", "dodatek2", "neuhrady", "postadr"};

// The columns an update may write, in its order.
const QStringList kUpdateColumns = {"prijmeni", "sprijmeni", "jmeno",    "sjmeno",   "titul",    "ulice",
                                    "cp",       "psc",       "obec",     "okres",    "stat",     "tel1",
                                    "tel2",     "fax",       "email",    "kredit",   "ico",      "dic",
                                    "typ",      "bonita",    "sleva",    "kateg",    "chovatel", "cdokladu",
                                    "narozen",  "barva",     "dodatek1", "dodatek2", "neuhrady", "postadr"};

// The values with the search keys computed from the names.
OwnerValues withSearchKeys(OwnerValues values) {
    // Both sides of an update pass through here, so a key counts as changed when the key computed
    // from the old name differs from the one computed from the new name.
    values.insert(QStringLiteral("sprijmeni"),
                  UpperCaseCzech(values.value(QStringLiteral("prijmeni")).toString()));
    values.insert(QStringLiteral("sjmeno"), UpperCaseCzech(values.value(QStringLiteral("jmeno")).toString()));
    return values;
}

// UpdateOwner skips a column refused here and still writes the others: without the rating right a
// changed `tel1` is saved while `bonita` keeps its stored value.
bool mayWrite(const QString& column, const OwnerSaveRights& rights) {
    if (column == u"kredit")
        return rights.creditUnlocked;
    if (column == u"bonita")
        return rights.mayRate;
    return true;
}

// A value compared as the database stores it (an empty text and NULL are both "nothing").
QVariant comparable(const QVariant& value) {
    // A missing key yields an invalid QVariant, which is null too, so it compares equal to an
    // empty text. Numbers that are not null keep their type and are compared as numbers.
    if (value.typeId() == QMetaType::QString || value.isNull())
        return value.toString();
    return value;
}

}  // namespace

// Works on fixed character positions, so the text must keep the list's padding: "60200Brno"
// followed by blanks gives the postcode "602 00" and the town "Brno".
std::optional<PickedPostcode> ParsePostcodePick(const QString& dialogText) {
    if (dialogText.isEmpty())
        return std::nullopt;
    auto trimmedRight = [](QString text) {
        // Only blanks at the end go; blanks inside a name such as "Nové Město" stay.
        while (!text.isEmpty() && text.back() == u' ')
            text.chop(1);
        return text;
    };
    PickedPostcode picked;
    // The town starts after the five postcode characters and takes at most 35 characters, so a
    // longer place name is cut there.
    picked.town = trimmedRight(dialogText.mid(5, 35));
    picked.postcode = trimmedRight(dialogText.left(3) + u' ' + dialogText.mid(3, 2));
    return picked;
}

// A NULL text becomes an empty string and a NULL number 0, so the card has a plain value for each
// column. The search keys are left out because the save computes them again from the names.
OwnerValues OwnerValuesFromRow(const QSqlRecord& row) {
    OwnerValues values;
    for (const char* column : kOwnerTextColumns)
        values.insert(QString::fromLatin1(column), row.value(QString::fromLatin1(column)).toString());
    values.insert(QStringLiteral("postadr"), row.value(QStringLiteral("postadr")).toString());
    values.insert(QStringLiteral("kredit"), row.value(QStringLiteral("kredit")).toDouble());
    values.insert(QStringLiteral("bonita"), row.value(QStringLiteral("bonita")).toInt());
    values.insert(QStringLiteral("sleva"), row.value(QStringLiteral("sleva")).toInt());
    values.insert(QStringLiteral("barva"), row.value(QStringLiteral("barva")).toInt());
    return values;
}

// The unlocked state reported by the card is not enough: the accounting right is checked again
// here, so the credit is writable only when both hold. A read-only user gets neither of the two
// rights, whatever else the session grants.
OwnerSaveRights OwnerSaveRightsOf(const Session& session, bool creditUnlocked) {
    OwnerSaveRights rights;
    rights.readOnly = session.ReadOnlyUser;
    rights.mayRate = !session.ReadOnlyUser && HasRight(session, RightClientDiscounts);
    rights.creditUnlocked = creditUnlocked && !session.ReadOnlyUser && HasRight(session, RightAccounting);
    return rights;
}

std::optional<int> InsertOwner(Database& db, const OwnerValues& values, const QDate& registered,
                               const OwnerSaveRights& rights) {
    if (rights.readOnly)
        return std::nullopt;
    // Works on a copy, so the defaults forced below do not reach the caller's values.
    OwnerValues row = withSearchKeys(values);
    // Unlike an update, which leaves a forbidden column alone, an insert needs some value for it.
    // The defaults therefore replace whatever the card sent.
    if (!rights.creditUnlocked)
        row.insert(QStringLiteral("kredit"), 0.0);
    if (!rights.mayRate)
        row.insert(QStringLiteral("bonita"), 100);
    QStringList columns = {QStringLiteral("prijmeni"), QStringLiteral("sprijmeni"), QStringLiteral("jmeno"),
                           QStringLiteral("sjmeno")};
    // The two names are already placed above, each next to its search key, so mid(2) drops them
    // from the list. This relies on kInsertColumns starting with `prijmeni` and `jmeno`; another
    // order would name a column twice or lose one.
    for (const QString& column : kInsertColumns.mid(2))
        columns.append(column);
    columns.append(QStringLiteral("evidovan"));
    QStringList placeholders;
    // Each placeholder is named after its column, so both lists follow the same order and the
    // values can be bound by column name.
    for (const QString& column : columns)
        placeholders.append(u':' + column);
    Sql sql(QStringLiteral("INSERT INTO majitel (%1) VALUES (%2) RETURNING id")
                .arg(columns.join(u','), placeholders.join(u',')));
    for (const QString& column : columns) {
        // The registration date comes as a parameter and is not in the values map; looking it up
        // there would bind an empty value.
        if (column == u"evidovan")
            sql.bind(QStringLiteral("evidovan"), registered);
        else
            sql.bind(column, row.value(column));
    }
    const auto id = db.insertReturningId(sql);
    if (!id)
        return std::nullopt;
    return static_cast<int>(*id);
}

// Builds the statement from the changed columns only. A column that someone else changed after the
// card was loaded therefore keeps its new value unless it was edited here as well.
bool UpdateOwner(Database& db, int id, const OwnerValues& loaded, const OwnerValues& values,
                 const OwnerSaveRights& rights) {
    if (rights.readOnly)
        return false;
    const OwnerValues before = withSearchKeys(loaded);
    const OwnerValues now = withSearchKeys(values);
    QStringList assignments;
    QList<QString> columns;
    for (const QString& column : kUpdateColumns) {
        // Changing only the surname from "Novák" to "Nováková" leaves `prijmeni` and `sprijmeni`
        // in the list, and the statement reads SET prijmeni = :prijmeni, sprijmeni = :sprijmeni.
        if (!mayWrite(column, rights) || comparable(before.value(column)) == comparable(now.value(column)))
            continue;
        assignments.append(column + QStringLiteral(" = :") + column);
        columns.append(column);
    }
    // Without this return the statement would have an empty SET list, which is not valid SQL. True
    // lets the caller treat the save as done.
    if (assignments.isEmpty())
        return true;
    Sql sql(
        QStringLiteral("UPDATE majitel SET %1 WHERE id = :id").arg(assignments.join(QStringLiteral(", "))));
    for (const QString& column : columns)
        sql.bind(column, now.value(column));
    // No entry of kUpdateColumns is called `id`, so this placeholder cannot clash with a column's.
    sql.bind(QStringLiteral("id"), id);
    return db.execute(sql).has_value();
}

std::optional<QSqlRecord> ReadOwnerRow(Database& db, int ownerId) {
    const auto row =
        db.selectFirst(Sql(QStringLiteral("SELECT * FROM majitel WHERE id = :id")).bind("id", ownerId));
    // The outer optional is empty when the query failed, the inner one when no row matched. Both
    // end as nothing, so the caller cannot tell them apart.
    if (!row || !*row)
        return std::nullopt;
    return **row;
}

// Checks run in a fixed order and stop at the first refusal, so the user sees one message at a
// time and the focus matches it. Nothing reaches the database before they have all passed.
OwnerCardSave SaveOwnerCard(Session& session, int ownerId, const OwnerValues& loaded,
                            const OwnerValues& values, bool creditUnlocked) {
    // The card's messages keep the card's translation context.
    const auto text = [](const char* source) {
        return QCoreApplication::translate("karmo::TfMajitel", source);
    };
    // The rights are those of the user who saves, whatever the buttons showed.
    if (session.ReadOnlyUser)
        return {};
    if (values.value(QStringLiteral("prijmeni")).toString().isEmpty()) {
        session.ui.message(Severity::Error, text("Příjmení musí být zadáno."));
        return {std::nullopt, OwnerCardFocus::Surname};
    }
    if (session.Settings.RequireOwnerEmail) {
        const QString email = values.value(QStringLiteral("email")).toString();
        if (email.isEmpty()) {
            session.ui.message(Severity::Error, text("E-mail musí být zadán."));
            return {std::nullopt, OwnerCardFocus::Email};
        }
        // A lone "x" passes as an entry for an owner without an address, while "x1" or "novak.cz"
        // is refused because it has no "@".
        if (!email.contains(u'@') && email != u"x") {
            session.ui.message(Severity::Warning, text("Neplatný e-mail"));
            return {std::nullopt, OwnerCardFocus::Email};
        }
    }
    const OwnerSaveRights rights = OwnerSaveRightsOf(session, creditUnlocked);
    // A failed insert gives nullopt, which goes straight into the result as a missing owner id
    // with no focus to set.
    if (ownerId == 0)
        return {InsertOwner(session.db, values, session.clock.today(), rights), OwnerCardFocus::None};
    if (!UpdateOwner(session.db, ownerId, loaded, values, rights))
        return {};
    return {ownerId, OwnerCardFocus::None};
}

}  // namespace karmo
