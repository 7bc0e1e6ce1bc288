#pragma once
// Salted password hashes, so that no password is kept as text in the program or in
// a settings file. A stored hash reads
//   "pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>"
// (PBKDF2 with HMAC-SHA-256 and a 32-byte key, the salt chosen per entry).
#include <QByteArray>
#include <QString>

namespace platform {

constexpr int DefaultPasswordIterations = 10000;

// The stored form of `password` with the given salt; a random 16-byte salt when
// the salt is empty.
QString MakePasswordHash(const QString& password, const QByteArray& salt = QByteArray(),
                         int iterations = DefaultPasswordIterations);

// True when `password` gives `stored`. A malformed entry, or one whose iteration
// count is outside 1..1000000, matches nothing. The keys are compared in a time that
// does not depend on where they differ.
bool PasswordMatches(const QString& stored, const QString& password);

// True when `stored` has the form of a stored hash (whatever password it is of).
bool IsPasswordHash(const QString& stored);
// The iteration count of a stored hash; 0 when it has not that form.
int PasswordHashIterations(const QString& stored);

// PBKDF2-HMAC-SHA-256, first block only (32 bytes).
QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations);

}  // namespace platform
