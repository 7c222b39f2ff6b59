#pragma once

#include <QList>
#include <QString>

namespace karmo {

// User and access passwords are stored only as Argon2id hashes (libsodium's string form, which
// carries its own salt and cost); no routine can turn a stored value back into the password.
QString HashPassword(const QString& password);
// True when `password` is the one `storedHash` was made from. An empty or malformed stored value
// never verifies.
bool VerifyPassword(const QString& password, const QString& storedHash);
// The index of the first of `storedHashes` that `password` verifies against; -1 when none does.
// Users log in by password alone, so a login checks every user's hash: they are checked on
// several threads at once, and none after the first match is started.
qsizetype FirstMatchingHash(const QString& password, const QList<QString>& storedHashes);

}  // namespace karmo
