#pragma once

#include <QString>

namespace karmo {

// User and access passwords are stored only as Argon2id hashes (libsodium's string form, which
// carries its own salt and cost); no routine can turn a stored value back into the password.
QString HashPassword(const QString& password);
// True when `password` is the one `storedHash` was made from. An empty or malformed stored value
// never verifies.
bool VerifyPassword(const QString& password, const QString& storedHash);

}  // namespace karmo
