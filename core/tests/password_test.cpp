/*
 * Checks that a password is hashed at the wanted cost, that it verifies only against its own hash,
 * and that a list of hashes can be searched for the first match. A hash is a text that carries its
 * cost and salt, so verifying needs nothing but the password and that text.
 */
#include "core/users/password.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <QList>

namespace karmo {
namespace {

TEST(Password, NewHashesCostAtLeastTheRecommendedMinimumAndOldOnesStillVerify) {
    // In the beginning expected below, m counts KiB: 19456 is 19 times 1024, that is 19 MiB.
    const QString hash = HashPassword(QStringLiteral("heslo praxe"));
    // Argon2id with 19 MiB and 2 passes, the least OWASP recommends.
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$"))) << hash.toStdString();
    EXPECT_TRUE(VerifyPassword(QStringLiteral("heslo praxe"), hash));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("heslo praxE"), hash));

    // A hash made at the former cost (6 MiB) verifies still: each hash carries its own cost.
    ASSERT_GE(sodium_init(), 0);
    // The size includes the closing zero, which fromLatin1 relies on to find the end of the text.
    char former[crypto_pwhash_STRBYTES];
    const QByteArray password = QStringLiteral("staré heslo").toUtf8();
    ASSERT_EQ(
        crypto_pwhash_str_alg(former, password.constData(), static_cast<unsigned long long>(password.size()),
                              2, 6 * 1024 * 1024, crypto_pwhash_ALG_ARGON2ID13),
        0);
    EXPECT_TRUE(VerifyPassword(QStringLiteral("staré heslo"), QString::fromLatin1(former)));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("stare heslo"), QString::fromLatin1(former)));
}

TEST(Password, TheFirstMatchingHashCounts) {
    // Positions 0 and 4 hold the same password under different salts. The empty and the damaged
    // entry must be passed over without ending the search, or "b" at position 3 would not be
    // found.
    const QList<QString> hashes = {
        HashPassword(QStringLiteral("a")),          QString(),
        QStringLiteral("$argon2id$v=19$poškozený"), HashPassword(QStringLiteral("b")),
        HashPassword(QStringLiteral("a")),          HashPassword(QStringLiteral("c")),
    };
    EXPECT_EQ(FirstMatchingHash(QStringLiteral("a"), hashes), 0);
    EXPECT_EQ(FirstMatchingHash(QStringLiteral("b"), hashes), 3);
    EXPECT_EQ(FirstMatchingHash(QStringLiteral("c"), hashes), 5);
    EXPECT_EQ(FirstMatchingHash(QStringLiteral("d"), hashes), -1);
    // An empty password must not match the empty entry at position 1.
    EXPECT_EQ(FirstMatchingHash(QString(), hashes), -1);
    EXPECT_EQ(FirstMatchingHash(QStringLiteral("a"), {}), -1);
}

}  // namespace
}  // namespace karmo
