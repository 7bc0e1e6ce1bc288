/*
 * Derives a 32-byte key from a password and packs it with scheme, iteration count and salt into
 * one text, which parseHash takes apart again. PasswordMatches repeats the derivation with the
 * stored salt and count and compares the two keys, while the other queries need only the parse.
 */
#include "platform/password_hash.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace platform {

namespace {

constexpr char kScheme[] = "pbkdf2-sha256";
constexpr int kMaxIterations = 1000000;
constexpr int kSaltBytes = 16;

}  // namespace

// The first digest covers the salt and the block index. Each later round hashes the digest before
// it and XORs the result into the key, so a count of 1 gives the first digest alone.
QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    // The explicit length keeps the zero bytes, which would otherwise end the literal at once.
    mac.addData(QByteArray("\x00\x00\x00\x01", 4));  // block index 1
    QByteArray u = mac.result();
    QByteArray key = u;
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int b = 0; b < key.size(); ++b) key[b] = char(key[b] ^ u[b]);
    }
    return key;
}

QString MakePasswordHash(const QString& password, const QByteArray& salt, int iterations) {
    QByteArray s = salt;
    if (s.isEmpty()) {
        s.resize(kSaltBytes);
        for (int i = 0; i < kSaltBytes; ++i) s[i] = char(QRandomGenerator::system()->bounded(256));
    }
    const QByteArray key = Pbkdf2Sha256(password.toUtf8(), s, iterations);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kScheme))
        .arg(iterations)
        .arg(QString::fromLatin1(s.toBase64()), QString::fromLatin1(key.toBase64()));
}

namespace {

struct ParsedHash {
    int iterations = 0;
    QByteArray salt, key;
};

bool parseHash(const QString& stored, ParsedHash& out) {
    const QStringList parts = stored.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String(kScheme)) return false;
    bool ok = false;
    out.iterations = parts[1].toInt(&ok);
    // The upper bound limits the work one stored entry can ask for, as each iteration costs a full
    // HMAC.
    if (!ok || out.iterations < 1 || out.iterations > kMaxIterations) return false;
    // Default decoding skips bad characters; aborting makes a damaged entry fail instead.
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto key = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !key || salt.decoded.isEmpty() || key.decoded.size() != 32) return false;
    out.salt = salt.decoded;
    out.key = key.decoded;
    return true;
}

}  // namespace

bool IsPasswordHash(const QString& stored) {
    ParsedHash h;
    return parseHash(stored, h);
}

int PasswordHashIterations(const QString& stored) {
    ParsedHash h;
    return parseHash(stored, h) ? h.iterations : 0;
}

bool PasswordMatches(const QString& stored, const QString& password) {
    ParsedHash h;
    if (!parseHash(stored, h)) return false;
    const QByteArray got = Pbkdf2Sha256(password.toUtf8(), h.salt, h.iterations);
    // Differences are gathered with OR so that the loop has no early exit. Both keys are 32 bytes
    // long, as parseHash has checked.
    unsigned char diff = 0;
    for (int i = 0; i < got.size(); ++i) diff |= static_cast<unsigned char>(got[i] ^ h.key[i]);
    return diff == 0;
}

}  // namespace platform
