/*
 * Keeps the server's accounts: sign-up, sign-in, session tokens and password resets by pin, all
 * stored through Database. A sign-in takes three steps: StartSignIn finds the stored salt and
 * hash, Derive computes a hash from what was sent on a worker thread, and FinishSignIn compares
 * the two. A reset goes from StartReset through TryPin to FinishReset, again with a derived hash
 * for the last step. The limits on tries share the failures table, where Record writes rows and
 * MustWait turns their number into a growing wait. Deleting an account or resetting its password
 * ends its sessions and tells the listeners in _revoked.
 */
#include "server/accounts.h"

#include "model/mail_address.h"
#include "server/database.h"
#include "server/server_settings.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

namespace {
constexpr int kLongestName = 32;
constexpr int kDigestLength = 64;
constexpr int kSaltBytes = 16;
// Written as 64 hexadecimal digits, the shape that IsDigest asks of a token when it comes back.
constexpr int kTokenBytes = 32;
constexpr int kHashBytes = 32;
constexpr int kPinDigits = 6;
constexpr qint64 kSecondsADay = 24 * 60 * 60;
// Bounds the shift in MustWait: 2 << 30 still fits easily in 64 bits, where a shift by an
// unbounded count would not.
constexpr int kLongestDoubling = 30;

// The kinds of tries counted in the table of failures, each for an address, or for an account from an address.
namespace Tries {
QString OfAddress(const char* p_kind, const QString& p_address)
{
    return QString("%1:%2").arg(p_kind, p_address);
}
// The address has no space, so the name after the first one is all the name.
QString OfAccount(const char* p_kind, const QString& p_address, const QString& p_name)
{
    // The name is lowered so that spelling it in other cases does not open a fresh count.
    return QString("%1:%2 %3").arg(p_kind, p_address, p_name.toLower());
}
constexpr char kFailure[] = "failure";
constexpr char kSignIn[] = "signin";
constexpr char kSignUp[] = "signup";
constexpr char kPin[] = "pin";
} // namespace Tries

QString RandomHex(int p_bytes)
{
    // Left unfilled because the generator overwrites all of it. The text has two digits for each
    // byte.
    QByteArray bytes(p_bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toHex());
}

QString Sha256(const QString& p_text)
{
    return QString::fromLatin1(QCryptographicHash::hash(p_text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The digest goes in as its hexadecimal text, while the salt is decoded to bytes first. Changing
// either would make the stored hashes fail to match.
QString Pbkdf2(const QString& p_digest, const QString& p_salt, int p_iterations)
{
    return QString::fromLatin1(QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, p_digest.toLatin1(),
                                                                  QByteArray::fromHex(p_salt.toLatin1()), p_iterations,
                                                                  kHashBytes)
                                   .toHex());
}

// Compares in a time that does not tell how much of the secret was right.
bool SameSecret(const QString& p_one, const QString& p_other)
{
    // Differing lengths return at once, so the even timing holds for texts of the same length.
    if (p_one.size() != p_other.size())
        return false;
    // Gathers the differing bits of all the characters without leaving the loop early. It stays 0
    // only if each pair is equal: 'a' against 'c' leaves 2, and no later pair can clear it.
    ushort difference = 0;
    for (qsizetype i = 0; i < p_one.size(); ++i)
        difference |= p_one[i].unicode() ^ p_other[i].unicode();
    return difference == 0;
}
} // namespace

Accounts::Accounts(Database& p_db, const ServerSettings& p_settings) : _db(p_db), _settings(p_settings)
{
    // Half the cores, but at least two threads: 8 cores give 4, and a single core still gives 2.
    _workers.setMaxThreadCount(std::max(2, QThread::idealThreadCount() / 2));
}

Accounts::~Accounts()
{
    // The workers use this object and post to _results, so they must be done before the members
    // go.
    _workers.waitForDone();
}

// Computes the password hash away from the calling thread, as its many iterations are slow.
// Returns false when the queue is full, and then p_then is never called, so the caller has to
// answer by itself.
bool Accounts::Derive(const QString& p_digest, const QString& p_salt, int p_iterations,
                      std::function<void(const QString&)> p_then)
{
    if (_waiting >= _settings.hashQueue)
        return false;
    // Counts a job from here until its result is delivered, so the limit covers running jobs and
    // undelivered results as well as queued ones.
    ++_waiting;
    _workers.start([this, p_digest, p_salt, p_iterations, then = std::move(p_then)]() mutable {
        const QString derived = Pbkdf2(p_digest, p_salt, p_iterations);
        // Queued to the thread of _results, so neither the count nor the continuation, which may
        // use the database, runs on a worker.
        QMetaObject::invokeMethod(
            &_results,
            [this, derived, then = std::move(then)] {
                // Lowered first, so that the continuation can start another derivation in the
                // place just freed.
                --_waiting;
                then(derived);
            },
            Qt::QueuedConnection);
    });
    return true;
}

QString Accounts::NewSalt()
{
    return RandomHex(kSaltBytes);
}

// Words of letters, digits, underscores, dots and hyphens, with single spaces between them. Names
// that begin with "Guest" and the name "AI" are refused in any case: "guest7" fails, while "Aida"
// passes.
bool Accounts::IsAcceptableName(const QString& p_name)
{
    static const QRegularExpression plain(R"(^[\p{L}\p{N}_.\-]+( [\p{L}\p{N}_.\-]+)*$)");
    return !p_name.isEmpty() && p_name.size() <= kLongestName && plain.match(p_name).hasMatch() &&
           !p_name.startsWith("Guest", Qt::CaseInsensitive) && p_name.compare("AI", Qt::CaseInsensitive) != 0;
}

bool Accounts::IsDigest(const QString& p_text)
{
    static const QRegularExpression hex("^[0-9a-f]{64}$");
    // The size is checked as well because $ also matches before a final line break.
    return p_text.size() == kDigestLength && hex.match(p_text).hasMatch();
}

bool Accounts::IsAcceptableEmail(const QString& p_email)
{
    return MailAddress::IsValid(p_email);
}

// Asking counts as a try, whether or not an account comes of it, so call it once for each sign-up.
bool Accounts::MaySignUp(const QString& p_address)
{
    const QString what = Tries::OfAddress(Tries::kSignUp, p_address);
    if (MustWait(what, _settings.signUpsPerAddress))
        return false;
    Record({what});
    return true;
}

bool Accounts::IsTaken(const QString& p_name, const QString& p_email)
{
    return _db.Run("SELECT 1 FROM users WHERE name_key = ? OR email_key = ?", {p_name.toLower(), p_email.toLower()})
        .next();
}

// Looks for the name and address again inside the transaction, since another sign-up may have
// taken them while the hash was being derived. False means taken. The current iteration count is
// stored with the hash, so p_derived must have been made with that same count.
bool Accounts::Register(const QString& p_name, const QString& p_salt, const QString& p_derived, const QString& p_email,
                        const QString& p_platform)
{
    return _db.InTransaction([&] {
        if (IsTaken(p_name, p_email))
            return false;
        const QString now = Database::Now();
        _db.Run("INSERT INTO users (name, name_key, email, email_key, salt, hash, iterations, platform, created_on, "
                "last_login) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {p_name, p_name.toLower(), p_email, p_email.toLower(), p_salt, p_derived, _settings.passwordIterations,
                 p_platform, now, now});
        return true;
    });
}

// The limits come before the lookup, so a throttled try learns nothing about the name. The name
// must match exactly, in case too, although IsTaken ignores case. On success the caller derives
// with the salt and iterations returned here, not with the current settings, so older accounts
// keep working after the setting changes.
std::variant<Accounts::SignIn, Accounts::StoredPassword> Accounts::StartSignIn(const QString& p_name,
                                                                               const QString& p_address)
{
    if (IsThrottled(p_name, p_address) ||
        MustWait(Tries::OfAccount(Tries::kSignIn, p_address, p_name), _settings.signInsPerAccount))
        return SignIn::TooManyTries;
    QSqlQuery& user = _db.Run("SELECT salt, hash, iterations FROM users WHERE name = ?", {p_name});
    if (!user.next()) {
        // An unknown name counts as a failure like a wrong password, so trying out names uses up
        // the same allowance.
        RecordFailure(p_name, p_address);
        return SignIn::UnknownUser;
    }
    return StoredPassword{user.value(0).toString(), user.value(1).toString(), user.value(2).toInt()};
}

Accounts::SignIn Accounts::FinishSignIn(const QString& p_name, const QString& p_address, const StoredPassword& p_stored,
                                        const QString& p_derived)
{
    if (!SameSecret(p_derived, p_stored.hash)) {
        RecordFailure(p_name, p_address);
        return SignIn::WrongPassword;
    }
    // Successes are counted too, under a kind of their own, which StartSignIn holds against
    // signInsPerAccount. Earlier failures are not cleared and fade with the window.
    Record({Tries::OfAccount(Tries::kSignIn, p_address, p_name)});
    return SignIn::Ok;
}

// Tells whether a key has used up its free tries and has not yet waited long enough since its last
// one. With p_free at 5, the fifth try in the window brings a wait of 2 seconds, the sixth 4 and
// the eighth 16, never more than the window itself.
bool Accounts::MustWait(const QString& p_what, int p_free)
{
    const qint64 window = qint64(_settings.failureWindowMinutes) * 60;
    QSqlQuery& query = _db.Run("SELECT COUNT(*), MAX(at) FROM failures WHERE what = ? AND at > ?",
                               {p_what, Database::FromNow(-window)});
    if (!query.next())
        return false;
    const int count = query.value(0).toInt();
    if (count < p_free)
        return false;
    // Timestamps are of whole seconds: the first wait is of two, so that it is never nothing.
    const qint64 wait = std::min(window, qint64(2) << std::min(count - p_free, kLongestDoubling));
    const QDateTime last = QDateTime::fromString(query.value(1).toString(), Qt::ISODate);
    // The wait runs from the latest try. It shrinks again as older tries drop out of the window.
    return last.secsTo(QDateTime::currentDateTimeUtc()) < wait;
}

void Accounts::Record(const QStringList& p_whats)
{
    const QString now = Database::Now();
    _db.InTransaction([&] {
        // Drops the rows of all keys that have left the window. MustWait no longer counts them, so
        // this just keeps the table small.
        _db.Run("DELETE FROM failures WHERE at < ?", {Database::FromNow(-qint64(_settings.failureWindowMinutes) * 60)});
        for (const QString& what : p_whats)
            _db.Run("INSERT INTO failures (what, at) VALUES (?, ?)", {what, now});
    });
}

// The first limit holds for one account from one address, so failures elsewhere do not lock its
// owner out. The second adds up an address's failures over all names, which catches one password
// tried on many accounts.
bool Accounts::IsThrottled(const QString& p_name, const QString& p_address)
{
    return MustWait(Tries::OfAccount(Tries::kFailure, p_address, p_name), _settings.failuresPerAccount) ||
           MustWait(Tries::OfAddress(Tries::kFailure, p_address), _settings.failuresPerAddress);
}

void Accounts::RecordFailure(const QString& p_name, const QString& p_address)
{
    // The two keys have to be those that IsThrottled reads, or the failures would never count.
    Record({Tries::OfAccount(Tries::kFailure, p_address, p_name), Tries::OfAddress(Tries::kFailure, p_address)});
}

void Accounts::Delete(const QString& p_name)
{
    _db.InTransaction([&] {
        _db.Run("DELETE FROM sessions WHERE user_name = ?", {p_name});
        _db.Run("DELETE FROM pins WHERE user_name = ?", {p_name});
        _db.Run("DELETE FROM users WHERE name = ?", {p_name});
    });
    // Told after the transaction, so that a listener which asks the database finds the account
    // gone.
    Revoked(p_name, true);
}

void Accounts::Revoked(const QString& p_name, bool p_isDeleted)
{
    for (const auto& hear : _revoked)
        hear(p_name, p_isDeleted);
}

QString Accounts::IssueToken(const QString& p_name)
{
    const QString token = RandomHex(kTokenBytes);
    // The table gets just the hash of the token, so the token itself cannot be read back from it
    // and is given out this once.
    _db.Run("INSERT INTO sessions (token_hash, user_name, expires) VALUES (?, ?, ?)",
            {Sha256(token), p_name, Database::FromNow(_settings.sessionDays * kSecondsADay)});
    return token;
}

// Its two placeholders take the values of TokenValues in that order: the token's hash, then the
// present time.
const QString Accounts::kUserOfToken = "SELECT user_name FROM sessions WHERE token_hash = ? AND expires > ?";

std::optional<QVariantList> Accounts::TokenValues(const QByteArray& p_header)
{
    static const QByteArray kScheme = "Bearer ";
    if (!p_header.startsWith(kScheme))
        return std::nullopt;
    const QString token = QString::fromLatin1(p_header.mid(kScheme.size()).trimmed());
    // A malformed token is turned away before the database is asked.
    if (!IsDigest(token))
        return std::nullopt;
    return QVariantList{Sha256(token), Database::Now()};
}

std::optional<QString> Accounts::UserOfAuthorization(const QByteArray& p_header)
{
    const auto token = TokenValues(p_header);
    if (!token)
        return std::nullopt;
    // An expired session finds no row, so it looks the same to the caller as an unknown token.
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

// Makes a new pin if the name and mail address belong to the same account, and otherwise returns
// nothing. It records the request but does not check the limit, so HasHadEnoughPins has to be
// asked first.
std::optional<QString> Accounts::StartReset(const QString& p_name, const QString& p_email, const QString& p_address)
{
    if (!_db.Run("SELECT 1 FROM users WHERE name = ? AND email_key = ?", {p_name, p_email.toLower()}).next())
        return std::nullopt;
    QString pin;
    // Drawn digit by digit as text, so leading zeros survive: 004217 is as likely as any other
    // pin.
    for (int i = 0; i < kPinDigits; ++i)
        pin += QChar('0' + QRandomGenerator::system()->bounded(10));
    _db.InTransaction([&] {
        // An account has one pin at a time: a new one ends the old and starts with no tries used.
        _db.Run("DELETE FROM pins WHERE user_name = ?", {p_name});
        _db.Run("INSERT INTO pins (user_name, pin_hash, expires, tries) VALUES (?, ?, ?, 0)",
                {p_name, Sha256(p_name + ':' + pin), Database::FromNow(qint64(_settings.pinMinutes) * 60)});
    });
    Record({Tries::OfAccount(Tries::kPin, p_address, p_name), Tries::OfAddress(Tries::kPin, p_address)});
    return pin;
}

bool Accounts::HasHadEnoughPins(const QString& p_name, const QString& p_address)
{
    // The limit for the address as a whole is failuresPerAddress, the same setting as for
    // failures, though the requests are counted under their own kind.
    return MustWait(Tries::OfAccount(Tries::kPin, p_address, p_name), _settings.pinsPerAccount) ||
           MustWait(Tries::OfAddress(Tries::kPin, p_address), _settings.failuresPerAddress);
}

// Checks a pin without using it up: a right one stays in the table, because FinishReset checks it
// again.
Accounts::Pin Accounts::TryPin(const QString& p_name, const QString& p_pin, const QString& p_address)
{
    if (IsThrottled(p_name, p_address))
        return Pin::TooManyTries;
    const bool isRight = _db.InTransaction([&] {
        QSqlQuery& query =
            _db.Run("SELECT pin_hash, tries FROM pins WHERE user_name = ? AND expires > ?", {p_name, Database::Now()});
        if (!query.next())
            return false;
        if (SameSecret(Sha256(p_name + ':' + p_pin), query.value(0).toString()))
            return true;
        // The wrong try that reaches the limit deletes the pin. With pinTries at 3, the first two
        // raise the count to 1 and 2, and the third finds 2 + 1 and removes it.
        if (query.value(1).toInt() + 1 >= _settings.pinTries)
            _db.Run("DELETE FROM pins WHERE user_name = ?", {p_name});
        else
            _db.Run("UPDATE pins SET tries = tries + 1 WHERE user_name = ?", {p_name});
        return false;
    });
    // A missing or expired pin counts as a failure too, and it adds to the same counts as wrong
    // passwords.
    if (!isRight)
        RecordFailure(p_name, p_address);
    return isRight ? Pin::Right : Pin::Wrong;
}

// Checks the pin again, since it may have expired or been replaced while the new hash was derived.
// The hash must come from p_salt and the current passwordIterations, which are stored with it.
bool Accounts::FinishReset(const QString& p_name, const QString& p_pin, const QString& p_salt, const QString& p_derived)
{
    const bool isReset = _db.InTransaction([&] {
        QSqlQuery& query =
            _db.Run("SELECT pin_hash FROM pins WHERE user_name = ? AND expires > ?", {p_name, Database::Now()});
        if (!query.next() || !SameSecret(Sha256(p_name + ':' + p_pin), query.value(0).toString()))
            return false;
        // A pin works for one reset. It goes in the same transaction that changes the password.
        _db.Run("DELETE FROM pins WHERE user_name = ?", {p_name});
        _db.Run("UPDATE users SET salt = ?, hash = ?, iterations = ? WHERE name = ?",
                {p_salt, p_derived, _settings.passwordIterations, p_name});
        // Whoever held the old password is signed out everywhere.
        _db.Run("DELETE FROM sessions WHERE user_name = ?", {p_name});
        return true;
    });
    // Told once the change is made. The false says that the account itself still exists.
    if (isReset)
        Revoked(p_name, false);
    return isReset;
}
