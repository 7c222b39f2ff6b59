#pragma once

#include <QString>
#include <array>
#include <optional>

namespace karmo {

class Database;
class Session;

// The rights boxes of the user card, one per UserRight bit (core/user_rights.h); a student
// account has the rights -1 (kReadOnlyRights).
inline constexpr int kUserRightCount = 26;
// Passwords are typed into edits of this length.
inline constexpr int kMaxPasswordLength = 15;
// `users.sklad` of the shop (the stores are 0..3).
inline constexpr int kUserShopStore = 4;

// One row of `users` without its password.
struct UserAccount {
    int id = 0;
    QString name;       // jmeno
    QString centre;     // stredisko
    QString workplace;  // pracoviste
    QString position;   // zarazeni
    QString phone;      // tel
    int regNo = 0;      // regcislo
    int rights = 0;     // prava
    int store = 0;      // sklad: 0..3 the stores, 4 the shop
    bool active = true;
    bool archived = false;
    int docLimit = 0;      // nDokl: N documents, or -N days
    int wageTariff = 100;  // koefmzdy, percent of the basic tariff
    int workplaceNo = 1;   // cfg
};

// What a new user card starts with: every right, store 0, tariff 100, workplace 1, active.
UserAccount NewUserAccount();

// The user's row; nullopt on a failed statement, an empty account (id 0) when there is none.
std::optional<UserAccount> ReadUserAccount(Database& db, int id);

// The store table a user's store number selects: sklad, sklad1..sklad3, skladp for the shop;
// nullopt for any other number.
std::optional<QString> UserStoreTable(int storeNo);

// The rights boxes of a rights value and back. A student account shows no box checked and stores
// -1 whatever the boxes hold.
std::array<bool, kUserRightCount> RightsBoxes(int rights);
int ComposeRights(const std::array<bool, kUserRightCount>& boxes, bool student);

// ---- login and user switch ----

enum class PasswordLookup { Found, Inactive, NotFound, Failed };

struct PasswordLookupResult {
    PasswordLookup status = PasswordLookup::NotFound;
    UserAccount user;  // the row whose hash the password verifies (also when inactive)
};

// The user is whoever's hash the typed password verifies; an active row wins over an inactive
// one. The password is cut to the length of the password edits.
PasswordLookupResult FindUserByPassword(Database& db, const QString& password);

// True when another user (any but `exceptUserId`; 0 = none excepted) has this password;
// nullopt on a failed statement.
std::optional<bool> IsPasswordTaken(Database& db, const QString& password, int exceptUserId);

// What one password typed into the login or the user-switch dialog led to.
enum class PasswordEntry {
    Accepted,        // the user is logged in; the dialog closes
    TryAgain,        // refused with its message; the dialog stays open
    AttemptsUsedUp,  // the third wrong or inactive password in this showing: the dialog closes
    Failed,          // a statement failed or the workplace identity is damaged
};

// The login dialog's OK. `failedAttempts` counts the wrong and inactive passwords of this
// showing of the dialog. On acceptance the user part of CurrentUser, ReadOnlyUser, LoggedIn and
// (with the store per user) CurrentStoreTable are set, the connection log opens a row, the
// workplace identity is reloaded when identities are per workplace, and a user tracked for
// attendance without an open arrival is told so (the login stands).
PasswordEntry LogInWithPassword(Session& session, const QString& password, int& failedAttempts);

// The user-switch dialog's OK: as the login, but the previous user's connection-log rows are
// closed first. `loggedIn` is the dialog's answer to its caller: true after the switch, false
// again when the attendance warning was shown (the switch itself stands).
PasswordEntry SwitchToPassword(Session& session, const QString& password, int& failedAttempts,
                               bool& loggedIn);

// ---- password change of the logged-in user ----

enum class PasswordChange { Changed, SameAsOld, Mismatch, Taken, Failed };

// Checks in this order: the new password verifies against the user's own hash, the two new
// passwords differ, another user has it; then writes its hash. Shows every refusal and the
// success message.
PasswordChange ChangeOwnPassword(Session& session, const QString& newPassword, const QString& repeated);

// ---- the user card ----

struct UserCardEntry {
    bool isNew = true;
    QString password;     // typed; for an existing user empty keeps the stored one
    UserAccount account;  // as the card's controls hold it; id is the edited user's
};

enum class UserCardRefusal {
    None,
    NameMissing,           // focus to the name
    PasswordTaken,         // focus to the password
    NoOtherSettingsRight,  // "nastavení" is checked again and focused
    NoOtherActiveUser,     // "aktivní" is checked again and focused
    CannotDeactivate,      // "aktivní" is checked again and focused
    Failed,                // a statement failed; the card stays open
};

// Runs the card's save rules in order and writes the user. Refusals show their message. An
// archived user is saved inactive (`entry.account.active` is cleared). A new user's id lands in
// `entry.account.id`.
UserCardRefusal SaveUserCard(Session& session, UserCardEntry& entry);

// ---- the user list ----

enum class UserDeletion { Deleted, LastUser, HasVisits, HasRecords, Declined, Failed };

// "Odstranit": refuses the last user, a user with visits and a user named by stock movements,
// removed services or attendance (all with their messages); otherwise asks and deletes.
UserDeletion DeleteUser(Session& session, int userId);

}  // namespace karmo
