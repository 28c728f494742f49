/*
 * Keeps a player's local password as a marker, a fresh salt and a repeated SHA-256 digest, and
 * checks typed text against it. The check takes the salt back out of the stored text and rebuilds
 * the whole stored form, so setting and checking depend on the same constants.
 */
#include "model/player.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <array>

namespace {

// The stored form is the marker, the salt and the digest, both in hexadecimal.
constexpr QLatin1StringView kDigestMarker{"$sha256$"};
constexpr int kSaltWords = 4;
// Each 32-bit word gives 8 hexadecimal digits, so 4 words make the 32 digits that
// CheckLocalPassword cuts out after the marker.
constexpr int kSaltDigits = kSaltWords * 8;
// Game files are passed around, so each guess should cost something.
constexpr int kRounds = 20'000;

QString NewSalt()
{
    std::array<quint32, kSaltWords> words;
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words.data()), sizeof words).toHex());
}

QString StoredForm(const QString& p_password, const QString& p_salt)
{
    const QByteArray salted = (p_salt + p_password).toUtf8();
    QByteArray digest;
    for (int round = 0; round < kRounds; ++round)
        digest = QCryptographicHash::hash(digest + salted, QCryptographicHash::Sha256);
    return kDigestMarker + p_salt + QString::fromLatin1(digest.toHex());
}

} // namespace

bool Player::HasLocalPassword() const
{
    return !LocalPassword.trimmed().isEmpty();
}

void Player::SetLocalPassword(const QString& p_typed)
{
    LocalPassword = p_typed.trimmed().isEmpty() ? QString() : StoredForm(p_typed, NewSalt());
}

bool Player::CheckLocalPassword(const QString& p_typed)
{
    if (!HasLocalPassword())
        return true;
    if (LocalPassword.startsWith(kDigestMarker))
        return LocalPassword == StoredForm(p_typed, LocalPassword.mid(kDigestMarker.size(), kSaltDigits));
    // Text without the marker is compared as it stands, and a match is at once replaced by the
    // salted form.
    if (LocalPassword != p_typed)
        return false;
    SetLocalPassword(p_typed);
    return true;
}
