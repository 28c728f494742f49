#include "server/accounts.h"

#include "server/database.h"
#include "server/server_settings.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {
constexpr int kLongestName = 32;
constexpr int kLongestEmail = 254;
constexpr int kDigestLength = 64;
constexpr int kSaltBytes = 16;
constexpr int kTokenBytes = 32;
constexpr int kHashBytes = 32;
constexpr int kPinDigits = 6;
constexpr qint64 kSecondsADay = 24 * 60 * 60;

QString RandomHex(int p_bytes)
{
    QByteArray bytes(p_bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toHex());
}

QString Sha256(const QString& p_text)
{
    return QString::fromLatin1(QCryptographicHash::hash(p_text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString Derive(const QString& p_digest, const QString& p_salt, int p_iterations)
{
    return QString::fromLatin1(QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, p_digest.toLatin1(),
                                                                  QByteArray::fromHex(p_salt.toLatin1()), p_iterations,
                                                                  kHashBytes)
                                   .toHex());
}

// Compares in a time that does not tell how much of the secret was right.
bool SameSecret(const QString& p_one, const QString& p_other)
{
    if (p_one.size() != p_other.size())
        return false;
    ushort difference = 0;
    for (qsizetype i = 0; i < p_one.size(); ++i)
        difference |= p_one[i].unicode() ^ p_other[i].unicode();
    return difference == 0;
}
} // namespace

bool Accounts::IsAcceptableName(const QString& p_name)
{
    static const QRegularExpression plain(R"(^[\p{L}\p{N}_.\-]+( [\p{L}\p{N}_.\-]+)*$)");
    return !p_name.isEmpty() && p_name.size() <= kLongestName && plain.match(p_name).hasMatch() &&
           !p_name.startsWith("Guest", Qt::CaseInsensitive) && p_name.compare("AI", Qt::CaseInsensitive) != 0;
}

bool Accounts::IsDigest(const QString& p_text)
{
    static const QRegularExpression hex("^[0-9a-f]{64}$");
    return p_text.size() == kDigestLength && hex.match(p_text).hasMatch();
}

bool Accounts::IsAcceptableEmail(const QString& p_email)
{
    static const QRegularExpression mailbox(R"(^[^@\s<>]+@[^@\s<>]+$)");
    return p_email.size() <= kLongestEmail && mailbox.match(p_email).hasMatch();
}

bool Accounts::Register(const QString& p_name, const QString& p_digest, const QString& p_email,
                        const QString& p_platform)
{
    return _db.InTransaction([&] {
        if (_db.Run("SELECT 1 FROM users WHERE name_key = ? OR email_key = ?", {p_name.toLower(), p_email.toLower()})
                .next())
            return false;
        const QString salt = RandomHex(kSaltBytes);
        const QString now = Database::Now();
        _db.Run("INSERT INTO users (name, name_key, email, email_key, salt, hash, iterations, platform, created_on, "
                "last_login) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {p_name, p_name.toLower(), p_email, p_email.toLower(), salt,
                 Derive(p_digest, salt, _settings.passwordIterations), _settings.passwordIterations, p_platform, now,
                 now});
        return true;
    });
}

Accounts::SignIn Accounts::CheckPassword(const QString& p_name, const QString& p_digest, const QString& p_address)
{
    if (IsThrottled(p_name, p_address))
        return SignIn::TooManyTries;
    QSqlQuery& user = _db.Run("SELECT salt, hash, iterations FROM users WHERE name = ?", {p_name});
    if (!user.next()) {
        RecordFailure(p_name, p_address);
        return SignIn::UnknownUser;
    }
    if (!SameSecret(Derive(p_digest, user.value(0).toString(), user.value(2).toInt()), user.value(1).toString())) {
        RecordFailure(p_name, p_address);
        return SignIn::WrongPassword;
    }
    return SignIn::Ok;
}

bool Accounts::IsThrottled(const QString& p_name, const QString& p_address)
{
    const QString since = Database::FromNow(-qint64(_settings.failureWindowMinutes) * 60);
    auto count = [&](const QString& p_what) {
        QSqlQuery& query = _db.Run("SELECT COUNT(*) FROM failures WHERE what = ? AND at > ?", {p_what, since});
        return query.next() ? query.value(0).toInt() : 0;
    };
    return count("user:" + p_name.toLower()) >= _settings.failuresPerAccount ||
           count("address:" + p_address) >= _settings.failuresPerAddress;
}

void Accounts::RecordFailure(const QString& p_name, const QString& p_address)
{
    const QString now = Database::Now();
    _db.InTransaction([&] {
        _db.Run("DELETE FROM failures WHERE at < ?", {Database::FromNow(-qint64(_settings.failureWindowMinutes) * 60)});
        _db.Run("INSERT INTO failures (what, at) VALUES (?, ?)", {"user:" + p_name.toLower(), now});
        _db.Run("INSERT INTO failures (what, at) VALUES (?, ?)", {"address:" + p_address, now});
    });
}

void Accounts::Delete(const QString& p_name)
{
    _db.InTransaction([&] {
        _db.Run("DELETE FROM sessions WHERE user_name = ?", {p_name});
        _db.Run("DELETE FROM pins WHERE user_name = ?", {p_name});
        _db.Run("DELETE FROM users WHERE name = ?", {p_name});
    });
}

QString Accounts::IssueToken(const QString& p_name)
{
    const QString token = RandomHex(kTokenBytes);
    _db.Run("INSERT INTO sessions (token_hash, user_name, expires) VALUES (?, ?, ?)",
            {Sha256(token), p_name, Database::FromNow(_settings.sessionDays * kSecondsADay)});
    return token;
}

const QString Accounts::kUserOfToken = "SELECT user_name FROM sessions WHERE token_hash = ? AND expires > ?";

std::optional<QVariantList> Accounts::TokenValues(const QByteArray& p_header)
{
    static const QByteArray kScheme = "Bearer ";
    if (!p_header.startsWith(kScheme))
        return std::nullopt;
    const QString token = QString::fromLatin1(p_header.mid(kScheme.size()).trimmed());
    if (!IsDigest(token))
        return std::nullopt;
    return QVariantList{Sha256(token), Database::Now()};
}

std::optional<QString> Accounts::UserOfAuthorization(const QByteArray& p_header)
{
    const auto token = TokenValues(p_header);
    if (!token)
        return std::nullopt;
    QSqlQuery& query = _db.Run(kUserOfToken, *token);
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString();
}

void Accounts::RecordLogin(const QString& p_name, const QString& p_platform)
{
    _db.Run("UPDATE users SET last_login = ?, platform = ? WHERE name = ?", {Database::Now(), p_platform, p_name});
}

bool Accounts::Exists(const QString& p_name)
{
    return _db.Run("SELECT 1 FROM users WHERE name = ?", {p_name}).next();
}

std::optional<QString> Accounts::StartReset(const QString& p_name, const QString& p_email)
{
    if (!_db.Run("SELECT 1 FROM users WHERE name = ? AND email_key = ?", {p_name, p_email.toLower()}).next())
        return std::nullopt;
    QString pin;
    for (int i = 0; i < kPinDigits; ++i)
        pin += QChar('0' + QRandomGenerator::system()->bounded(10));
    _db.InTransaction([&] {
        _db.Run("DELETE FROM pins WHERE user_name = ?", {p_name});
        _db.Run("INSERT INTO pins (user_name, pin_hash, expires, tries) VALUES (?, ?, ?, 0)",
                {p_name, Sha256(p_name + ':' + pin), Database::FromNow(qint64(_settings.pinMinutes) * 60)});
        _db.Run("INSERT INTO failures (what, at) VALUES (?, ?)", {"pin:" + p_name.toLower(), Database::Now()});
    });
    return pin;
}

bool Accounts::HasHadEnoughPins(const QString& p_name)
{
    QSqlQuery& query =
        _db.Run("SELECT COUNT(*) FROM failures WHERE what = ? AND at > ?",
                {"pin:" + p_name.toLower(), Database::FromNow(-qint64(_settings.failureWindowMinutes) * 60)});
    return query.next() && query.value(0).toInt() >= _settings.pinsPerAccount;
}

bool Accounts::FinishReset(const QString& p_name, const QString& p_pin, const QString& p_digest)
{
    return _db.InTransaction([&] {
        QSqlQuery& query =
            _db.Run("SELECT pin_hash, tries FROM pins WHERE user_name = ? AND expires > ?", {p_name, Database::Now()});
        if (!query.next())
            return false;
        const bool isRight = SameSecret(Sha256(p_name + ':' + p_pin), query.value(0).toString());
        if (!isRight) {
            if (query.value(1).toInt() + 1 >= _settings.pinTries)
                _db.Run("DELETE FROM pins WHERE user_name = ?", {p_name});
            else
                _db.Run("UPDATE pins SET tries = tries + 1 WHERE user_name = ?", {p_name});
            return false;
        }
        _db.Run("DELETE FROM pins WHERE user_name = ?", {p_name});
        SetPassword(p_name, p_digest);
        // Whoever held the old password is signed out everywhere.
        _db.Run("DELETE FROM sessions WHERE user_name = ?", {p_name});
        return true;
    });
}

void Accounts::SetPassword(const QString& p_name, const QString& p_digest)
{
    const QString salt = RandomHex(kSaltBytes);
    _db.Run("UPDATE users SET salt = ?, hash = ?, iterations = ? WHERE name = ?",
            {salt, Derive(p_digest, salt, _settings.passwordIterations), _settings.passwordIterations, p_name});
}
