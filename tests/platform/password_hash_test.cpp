// Salted password hashes: the key derivation against known values, and which
// entries and entered texts match.
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/password_hash.h"

using namespace platform;

TEST(PasswordHash, DerivesTheStandardKey) {
    // PBKDF2-HMAC-SHA-256 with one and with three rounds.
    EXPECT_EQ(Pbkdf2Sha256("passwd", "salt", 1).toHex(),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
    EXPECT_EQ(Pbkdf2Sha256("passwd", "salt", 3).toHex(),
              "92df5c4cd7d900ab0b42336ea617caa1d3440cb93b8e8fb03fe3b31781c723cc");
}

TEST(PasswordHash, MatchesTheWholeTextOnlyAndSaltsEveryEntry) {
    const QString stored = MakePasswordHash("(WQRM)", QByteArray(), 50);
    EXPECT_FALSE(stored.contains("WQRM"));
    EXPECT_TRUE(PasswordMatches(stored, "(WQRM)"));
    for (const char* other : {"(wqrm)", "(WQRM) ", "WQRM", "", "(WQRM)x"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(PasswordMatches(stored, other));
    }
    // Two entries of one password differ by their salts and both match.
    const QString again = MakePasswordHash("(WQRM)", QByteArray(), 50);
    EXPECT_NE(stored, again);
    EXPECT_TRUE(PasswordMatches(again, "(WQRM)"));
    // A given salt gives the same entry.
    EXPECT_EQ(MakePasswordHash("x", "0123456789abcdef", 5), MakePasswordHash("x", "0123456789abcdef", 5));
}

TEST(PasswordHash, MalformedEntriesMatchNothing) {
    const QString good = MakePasswordHash("code", "saltsaltsaltsalt", 10);
    const QStringList parts = good.split('$');
    const QString key = parts[3];
    const QString salt = parts[2];
    const QString entries[] = {
        "",
        "code",                                         // a password kept as text
        "sha256$10$" + salt + "$" + key,                // another scheme
        "pbkdf2-sha256$0$" + salt + "$" + key,          // no rounds
        "pbkdf2-sha256$2000000$" + salt + "$" + key,    // more rounds than a start may wait for
        "pbkdf2-sha256$ten$" + salt + "$" + key,
        "pbkdf2-sha256$10$" + salt + "$" + key.left(20),  // a short key
        "pbkdf2-sha256$10$*!$" + key,                   // not base64
        "pbkdf2-sha256$10$$" + key,                     // no salt
        good + "$x",
    };
    EXPECT_TRUE(PasswordMatches(good, "code"));
    EXPECT_TRUE(IsPasswordHash(good));
    for (const QString& e : entries) {
        SCOPED_TRACE(e.toStdString());
        EXPECT_FALSE(IsPasswordHash(e));
        EXPECT_FALSE(PasswordMatches(e, "code"));
    }
}
