/*
 * Identifies users by password alone, puts the accepted one into the session, and guards the
 * changes made to the users table. Login and user switch both go through acceptedUser, which looks
 * the password up and counts failures; only then is the user copied into the session, the
 * connection log written and the workplace identity reloaded, in that order, as the later steps
 * work from the session. Password change, card save and deletion run their checks first and write
 * last, so a refusal leaves the table as it was. A failed statement is kept apart from a plain
 * "no" throughout, mostly by an empty optional.
 */
#include "core/users/user_accounts.h"

#include <QCoreApplication>
#include <QDateTime>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/connection_log.h"
#include "core/db/database.h"
#include "core/db/database_setup.h"
#include "core/settings/practice_settings.h"
#include "core/users/attendance.h"
#include "core/users/password.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

const QString kCr = QStringLiteral("\r");
const QString kCrLf = QStringLiteral("\r\n");

// Everything of a users row but the password.
const char* const kAccountColumns =
    "id, jmeno, stredisko, pracoviste, zarazeni, tel, regcislo, prava, sklad, aktivni, archiv, nDokl, "
    "koefmzdy, cfg";

// Must be applied both when a password is hashed and when it is checked, or a long one would never
// verify. With the limit of 15, a text of 20 characters counts as its first 15.
QString clipped(const QString& password) {
    return password.left(kMaxPasswordLength);
}

// The row must come from a query that selects kAccountColumns. For both flags only the value 1
// means yes.
UserAccount accountFromRow(const Row& r) {
    UserAccount a;
    a.id = r.value("id").toInt();
    a.name = r.value("jmeno").toString();
    a.centre = r.value("stredisko").toString();
    a.workplace = r.value("pracoviste").toString();
    a.position = r.value("zarazeni").toString();
    a.phone = r.value("tel").toString();
    a.regNo = r.value("regcislo").toInt();
    a.rights = r.value("prava").toInt();
    a.store = r.value("sklad").toInt();
    a.active = r.value("aktivni").toInt() == 1;
    a.archived = r.value("archiv").toInt() == 1;
    a.docLimit = r.value("nDokl").toInt();
    a.wageTariff = r.value("koefmzdy").toInt();
    a.workplaceNo = r.value("cfg").toInt();
    return a;
}

void inform(Session& session, const QString& text) {
    session.ui.message(Severity::Information, text);
}

// A wrong or inactive password: the third one in a showing of the dialog ends it.
PasswordEntry countFailure(Session& session, int& failedAttempts) {
    // The counter belongs to the caller and lives as long as one showing of the dialog. Failures 1
    // and 2 give TryAgain; the third makes it 3, which is over 2, and ends the dialog after a
    // second message.
    ++failedAttempts;
    if (failedAttempts > 2) {
        inform(session, tr("Jen tři pokusy!"));
        return PasswordEntry::AttemptsUsedUp;
    }
    return PasswordEntry::TryAgain;
}

// Looks the password up and shows the refusals shared by the login and the switch. Returns the
// user only when the password belongs to an active one.
std::optional<UserAccount> acceptedUser(Session& session, const QString& password, int& failedAttempts,
                                        PasswordEntry& refusal) {
    // `refusal` is set on each path that returns nullopt and left alone on acceptance. A failed
    // lookup is not counted as an attempt, since it says nothing about the password.
    const PasswordLookupResult found = FindUserByPassword(session.db, password);
    switch (found.status) {
        case PasswordLookup::Failed:
            refusal = PasswordEntry::Failed;
            return std::nullopt;
        case PasswordLookup::NotFound:
            inform(session, tr("Nesprávné heslo."));
            refusal = countFailure(session, failedAttempts);
            return std::nullopt;
        case PasswordLookup::Inactive:
            inform(session, tr("Uživatel ") + found.user.name + tr(" neni aktivní!"));
            refusal = countFailure(session, failedAttempts);
            return std::nullopt;
        case PasswordLookup::Found:
            break;
    }
    // With concurrent logins forbidden, a user open on another workstation is refused; the
    // attempt does not count.
    if (session.Settings.UsersLock != 0 && IsUserConnectedElsewhere(session, found.user.id, true)) {
        refusal = PasswordEntry::TryAgain;
        return std::nullopt;
    }
    return found.user;
}

// Must run before anything that reads the user from the session, such as HasRight in
// warnAboutAttendance. The session is changed only here and by the callers, after acceptedUser has
// let the user through.
void applyUser(Session& session, const UserAccount& user) {
    tuser& u = session.CurrentUser;
    u.UserId = user.id;
    u.UserName = user.name;
    u.Rights = user.rights;
    u.UserStoreNo = user.store;
    u.UserRegNo = static_cast<quint16>(user.regNo);
    u.DocListLimit = user.docLimit;
    u.WorkplaceNo = user.workplaceNo;
    session.ReadOnlyUser = user.rights == kReadOnlyRights;
    if (session.Settings.StorePerUser) {
        // A store number outside 0..4 selects no table and leaves CurrentStoreTable unchanged.
        if (const auto table = UserStoreTable(user.store))
            session.CurrentStoreTable = *table;
    }
}

// True when the attendance warning was shown.
bool warnAboutAttendance(Session& session) {
    // HasRight looks at CurrentUser, so the new user must already be applied. The read-only
    // account is granted no right and so is never warned.
    if (!session.Settings.TrackAttendance || !HasRight(session, RightTrackAttendance))
        return false;
    if (HasOpenAttendance(session))
        return false;
    inform(session, tr("Nemáte záznam o příchodu do služby!"));
    return true;
}

// False only when the identity block of the user's workplace is empty: the program then ends.
// A failed statement has been reported and leaves the identity as it was.
bool reloadWorkplaceIdentity(Session& session) {
    if (!session.Settings.PerWorkplaceIdentity)
        return true;
    return LoadWorkplaceIdentity(session) != SettingsLoad::Empty;
}

// The other users (all but `exceptId`) as `columns` of `condition`; nullopt on failure.
std::optional<Rows> otherUsers(Session& session, const char* columns, const char* condition, int exceptId) {
    // `columns` and `condition` become part of the SQL text, so pass only constants from the code;
    // just the id is bound. An `exceptId` of 0 leaves nobody out, which is what a new user needs.
    return session.db.select(
        Sql(QStringLiteral("SELECT %1 FROM users WHERE %2 AND id <> :id").arg(columns, condition))
            .bind("id", exceptId));
}

// The rows must carry `prava`. RightsGrant is used instead of a plain bit test because a student's
// -1 has every bit set and would pass for a holder of the right. No rows give false.
bool anyGrantsSettings(const Rows& rows) {
    for (const Row& r : rows) {
        if (RightsGrant(r.value("prava").toInt(), RightSettings))
            return true;
    }
    return false;
}

bool anyActive(const Rows& rows) {
    for (const Row& r : rows) {
        if (r.value("aktivni").toInt() == 1)
            return true;
    }
    return false;
}

// Binds what the INSERT and the UPDATE have in common, so a name added here needs its placeholder
// in both. The password and the id are left to writeAccount, as each statement treats them
// differently.
Sql& bindAccount(Sql& sql, const UserAccount& a) {
    return sql.bind("jmeno", a.name)
        .bind("stredisko", a.centre)
        .bind("pracoviste", a.workplace)
        .bind("zarazeni", a.position)
        .bind("tel", a.phone)
        .bind("regcislo", a.regNo)
        .bind("prava", a.rights)
        .bind("sklad", a.store)
        .bind("aktivni", a.active ? 1 : 0)
        .bind("archiv", a.archived ? 1 : 0)
        .bind("ndokl", a.docLimit)
        .bind("koefmzdy", a.wageTariff)
        .bind("cfg", a.workplaceNo);
}

// Checks nothing itself: SaveUserCard must have applied its rules before. False means that the
// statement failed.
bool writeAccount(Session& session, UserCardEntry& entry) {
    UserAccount& a = entry.account;
    if (entry.isNew) {
        Sql insert(
            "INSERT INTO users (heslo, jmeno, stredisko, pracoviste, zarazeni, prava, sklad, aktivni, tel, "
            "regcislo, nDokl, koefmzdy, cfg, archiv) VALUES (:heslo, :jmeno, :stredisko, :pracoviste, "
            ":zarazeni, :prava, :sklad, :aktivni, :tel, :regcislo, :ndokl, :koefmzdy, :cfg, :archiv) "
            "RETURNING id");
        insert.bind("heslo", HashPassword(clipped(entry.password)));
        const auto id = session.db.insertReturningId(bindAccount(insert, a));
        if (!id)
            return false;
        // Hands the generated id back to the caller through the entry; `isNew` is left as it was.
        a.id = static_cast<int>(*id);
        return true;
    }
    // The stored password is rewritten only when a new one was typed.
    const bool newPassword = !entry.password.isEmpty();
    // The %1 part brings in the :heslo placeholder under the same flag that decides on binding it
    // below; the two must stay in step.
    Sql update(QStringLiteral("UPDATE users SET %1jmeno = :jmeno, stredisko = :stredisko, "
                              "pracoviste = :pracoviste, zarazeni = :zarazeni, regcislo = :regcislo, "
                              "aktivni = :aktivni, archiv = :archiv, tel = :tel, nDokl = :ndokl, "
                              "sklad = :sklad, koefmzdy = :koefmzdy, cfg = :cfg, prava = :prava "
                              "WHERE id = :id")
                   .arg(newPassword ? QStringLiteral("heslo = :heslo, ") : QString()));
    if (newPassword)
        update.bind("heslo", HashPassword(clipped(entry.password)));
    update.bind("id", a.id);
    return session.db.execute(bindAccount(update, a)).has_value();
}

// Does `table` name the user in its user column? nullopt on failure.
std::optional<bool> namedIn(Session& session, const char* table, const char* column, int userId) {
    // Asks for one row at most, since only its existence matters, not the number of records. Table
    // and column go into the SQL text and must be constants from the code.
    auto row = session.db.selectFirst(
        Sql(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE %2 = :id").arg(table, column)).bind("id", userId));
    // The outer optional tells whether the statement ran, the inner one whether it found a row.
    if (!row)
        return std::nullopt;
    return row->has_value();
}

}  // namespace

UserAccount NewUserAccount() {
    UserAccount a;
    a.rights = kAllUserRights;
    return a;
}

std::optional<UserAccount> ReadUserAccount(Database& db, int id) {
    auto row = db.selectFirst(
        Sql(QStringLiteral("SELECT %1 FROM users WHERE id = :id").arg(kAccountColumns)).bind("id", id));
    if (!row)
        return std::nullopt;
    return *row ? accountFromRow(**row) : UserAccount{};
}

std::optional<QString> UserStoreTable(int storeNo) {
    // The shop is 4 here, unlike the workstation's store numbers where it is 9.
    static const char* const tables[] = {"sklad", "sklad1", "sklad2", "sklad3", "skladp"};
    // kUserShopStore doubles as the last index of `tables`, so a table added there needs the limit
    // moved too. Store 4 gives skladp, while 9 gives nullopt.
    if (storeNo < 0 || storeNo > kUserShopStore)
        return std::nullopt;
    return QString::fromLatin1(tables[storeNo]);
}

std::array<bool, kUserRightCount> RightsBoxes(int rights) {
    std::array<bool, kUserRightCount> boxes{};
    // Without this exit, -1 would check all the boxes, as each of its bits is set.
    if (rights == kReadOnlyRights)
        return boxes;
    // Box n shows bit n: rights 5 (binary 101) check boxes 0 and 2. Bits from 26 up have no box,
    // so they are lost when the boxes are composed back.
    for (int bit = 0; bit < kUserRightCount; ++bit)
        boxes[bit] = (rights >> bit) & 1;
    return boxes;
}

int ComposeRights(const std::array<bool, kUserRightCount>& boxes, bool student) {
    if (student)
        return kReadOnlyRights;
    // The reverse of RightsBoxes: boxes 0 and 2 give 1 | 4 = 5. All 26 boxes give 67108863, so
    // full rights can never be mistaken for the student's -1.
    int rights = 0;
    for (int bit = 0; bit < kUserRightCount; ++bit) {
        if (boxes[bit])
            rights |= 1 << bit;
    }
    return rights;
}

PasswordLookupResult FindUserByPassword(Database& db, const QString& password) {
    // Each hash has its own salt, so a password cannot be searched for in SQL; every row is read
    // and its hash tried. Ordering by id settles which user comes first among equals.
    auto rows =
        db.select(Sql(QStringLiteral("SELECT heslo, %1 FROM users ORDER BY id").arg(kAccountColumns)));
    if (!rows)
        return {PasswordLookup::Failed, {}};
    // Active users first: they are the ones who may log in, and the first match counts.
    QList<const Row*> candidates;
    // Runs parallel to `candidates`: the same index means the same user, so both must be appended
    // together. The candidates point into `rows`, which must stay alive and unchanged until the
    // match is converted.
    QList<QString> hashes;
    // Two passes put the active rows in front and keep the id order within each group. With user 1
    // inactive and users 2 and 3 active the order is 2, 3, 1; a password that fits both 1 and 3
    // matches at index 1, which is user 3.
    for (const bool active : {true, false}) {
        for (const Row& r : *rows) {
            if ((r.value("aktivni").toInt() == 1) == active) {
                candidates.append(&r);
                hashes.append(r.value("heslo").toString());
            }
        }
    }
    const qsizetype match = FirstMatchingHash(clipped(password), hashes);
    if (match < 0)
        return {PasswordLookup::NotFound, {}};
    const Row& r = *candidates[match];
    return {r.value("aktivni").toInt() == 1 ? PasswordLookup::Found : PasswordLookup::Inactive,
            accountFromRow(r)};
}

std::optional<bool> IsPasswordTaken(Database& db, const QString& password, int exceptUserId) {
    // There is no condition on `aktivni` or `archiv`, so the passwords of inactive and archived
    // users count as taken too.
    auto rows = db.select(Sql("SELECT heslo FROM users WHERE id <> :id").bind("id", exceptUserId));
    if (!rows)
        return std::nullopt;
    QList<QString> hashes;
    for (const Row& r : *rows)
        hashes.append(r.value("heslo").toString());
    return FirstMatchingHash(clipped(password), hashes) >= 0;
}

PasswordEntry LogInWithPassword(Session& session, const QString& password, int& failedAttempts) {
    PasswordEntry refusal = PasswordEntry::TryAgain;
    const auto user = acceptedUser(session, password, failedAttempts, refusal);
    if (!user)
        return refusal;
    // The connection log and the attendance check are given only the session, so the user has to
    // be in it first.
    applyUser(session, *user);
    session.LoggedIn = true;
    WriteConnectionLog(session, 1);
    // A Failed from here comes after the user was applied and logged, whereas one from
    // acceptedUser leaves the session user untouched.
    if (!reloadWorkplaceIdentity(session))
        return PasswordEntry::Failed;
    warnAboutAttendance(session);
    return PasswordEntry::Accepted;
}

PasswordEntry SwitchToPassword(Session& session, const QString& password, int& failedAttempts,
                               bool& loggedIn) {
    // Cleared first, so that every refusal below answers false. A refused switch leaves the
    // previous user in the session.
    loggedIn = false;
    PasswordEntry refusal = PasswordEntry::TryAgain;
    const auto user = acceptedUser(session, password, failedAttempts, refusal);
    if (!user)
        return refusal;
    // Has to come before applyUser: the session must still name the previous user when his rows
    // are closed.
    if (session.LoggedIn)
        WriteConnectionLog(session, 0);
    applyUser(session, *user);
    session.LoggedIn = true;
    loggedIn = true;
    WriteConnectionLog(session, 1);
    if (!reloadWorkplaceIdentity(session)) {
        loggedIn = false;
        return PasswordEntry::Failed;
    }
    // The result is still Accepted, so the dialog closes; only the answer to its caller turns
    // false.
    if (warnAboutAttendance(session))
        loggedIn = false;
    return PasswordEntry::Accepted;
}

PasswordChange ChangeOwnPassword(Session& session, const QString& newPassword, const QString& repeated) {
    const int userId = session.CurrentUser.UserId;
    auto own = session.db.selectFirst(Sql("SELECT heslo FROM users WHERE id = :id").bind("id", userId));
    if (!own)
        return PasswordChange::Failed;
    // Compared before the repetition, so retyping the old password is reported as such even when
    // the second edit differs. When the user has no row there is nothing to compare and the check
    // is skipped.
    if (*own && VerifyPassword(clipped(newPassword), (*own)->value("heslo").toString())) {
        session.ui.message(Severity::Information, tr("Nové a staré heslo jsou shodná!"));
        return PasswordChange::SameAsOld;
    }
    // The full texts are compared, not the clipped ones: a difference after the 15th character is
    // still a mismatch.
    if (newPassword != repeated) {
        session.ui.message(Severity::Information, tr("Nová hesla nejsou shodná!"));
        return PasswordChange::Mismatch;
    }
    // The user's own row is left out because it was already compared above, with a message of its
    // own.
    const auto taken = IsPasswordTaken(session.db, newPassword, userId);
    if (!taken)
        return PasswordChange::Failed;
    if (*taken) {
        session.ui.message(Severity::Information, tr("Heslo musí být unikátní.") + kCrLf +
                                                      tr("Zadané heslo používá jiný uživatel."));
        return PasswordChange::Taken;
    }
    if (!session.db.execute(Sql("UPDATE users SET heslo = :heslo WHERE id = :id")
                                .bind("heslo", HashPassword(clipped(newPassword)))
                                .bind("id", userId)))
        return PasswordChange::Failed;
    session.ui.message(Severity::Information, tr("Heslo bylo úspěšně změněno!"));
    return PasswordChange::Changed;
}

UserCardRefusal SaveUserCard(Session& session, UserCardEntry& entry) {
    UserAccount& a = entry.account;
    // A new user has no id yet; 0 makes the checks below look at all the stored users.
    const int exceptId = entry.isNew ? 0 : a.id;
    if (a.name.trimmed().isEmpty()) {
        inform(session, tr("Zadejte jméno uživatele!"));
        return UserCardRefusal::NameMissing;
    }
    // A new user's password is stored whatever was typed, so it is checked in any case. For an
    // existing user an empty edit means no change, and there is nothing to check.
    if (entry.isNew || !entry.password.isEmpty()) {
        const auto taken = IsPasswordTaken(session.db, entry.password, exceptId);
        if (!taken)
            return UserCardRefusal::Failed;
        if (*taken) {
            inform(session,
                   tr("Heslo musí být unikátní.") + kCrLf + tr("Zadané heslo používá jiný uživatel."));
            return UserCardRefusal::PasswordTaken;
        }
    }
    // Somebody else must be able to change the settings when this user loses the right.
    if (!entry.isNew && !RightsGrant(a.rights, RightSettings)) {
        // Both columns are fetched at once for two separate questions: does anybody else hold the
        // settings right, and is anybody else active. They need not be the same person here, and
        // only archived users are left out.
        const auto others = otherUsers(session, "prava, aktivni", "archiv = 0", exceptId);
        if (!others)
            return UserCardRefusal::Failed;
        if (!anyGrantsSettings(*others)) {
            inform(session, tr("Žádný uživatel nemá právo měnit nastavení.") + kCr +
                                tr("Alespoň jeden musí mít toto oprávnění!"));
            return UserCardRefusal::NoOtherSettingsRight;
        }
        if (!anyActive(*others)) {
            inform(session, tr("Žádný uživatel není aktivní.") + kCr + tr("Alespoň jeden musí být aktivní!"));
            return UserCardRefusal::NoOtherActiveUser;
        }
    }
    // Must precede the next check, so that archiving a user passes through the same rule as
    // deactivating him.
    if (a.archived)
        a.active = false;
    // ... and some other active user must keep it when this one stops being active.
    if (!a.active) {
        // Here one person must meet both conditions: if A holds the settings right and the only
        // other active user B does not, A cannot be deactivated. The rule also runs for a new user
        // saved as inactive.
        const auto others = otherUsers(session, "prava", "aktivni = 1", exceptId);
        if (!others)
            return UserCardRefusal::Failed;
        if (!anyGrantsSettings(*others)) {
            inform(session, tr("Žádný jiny uživatel nemá právo měnit nastavení.") + kCr +
                                tr("Alespoň jeden musí mít toto oprávnění!") + kCr +
                                tr("Uživatele nelze deaktivovat."));
            return UserCardRefusal::CannotDeactivate;
        }
    }
    return writeAccount(session, entry) ? UserCardRefusal::None : UserCardRefusal::Failed;
}

UserDeletion DeleteUser(Session& session, int userId) {
    auto count = session.db.selectFirst(Sql("SELECT COUNT(*) AS n FROM users"));
    if (!count || !*count)
        return UserDeletion::Failed;
    // Inactive and archived users are counted too, as the query has no condition.
    if ((*count)->value("n").toInt() <= 1) {
        inform(session, tr("Nelze odstranit. Alespoň jeden uživatel musí být nadefinován."));
        return UserDeletion::LastUser;
    }
    const auto visits = namedIn(session, "navsteva", "userID", userId);
    if (!visits)
        return UserDeletion::Failed;
    if (*visits) {
        inform(session, tr("Uživatele nelze odstranit. Váží se na něj navštěvy."));
        return UserDeletion::HasVisits;
    }
    // Stock movements, removed services and attendance keep naming the user: he is archived
    // instead.
    static const std::pair<const char*, const char*> records[] = {
        {"pohyby", "userid"}, {"vykonydel", "userid"}, {"dochazka", "userid"}};
    // Stops at the first table that names the user; a failed statement ends the deletion as well,
    // as it leaves the question open.
    for (const auto& [table, column] : records) {
        const auto named = namedIn(session, table, column, userId);
        if (!named)
            return UserDeletion::Failed;
        if (*named) {
            inform(session, tr("Uživatele nelze odstranit. Váží se na něj záznamy."));
            return UserDeletion::HasRecords;
        }
    }
    // Asked only after all the refusals, so nobody confirms a deletion that would then be denied.
    // Anything but Yes leaves the row alone.
    if (session.ui.ask(tr("Jste si jist(a), že chcete smazat vybraný záznam?"), {Answer::Yes, Answer::No}) !=
        Answer::Yes)
        return UserDeletion::Declined;
    if (!session.db.execute(Sql("DELETE FROM users WHERE id = :id").bind("id", userId)))
        return UserDeletion::Failed;
    return UserDeletion::Deleted;
}

}  // namespace karmo
