#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QVariantList>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

class Database;
struct ServerSettings;

// Who may do what: the accounts, their passwords, the sign-in tokens and the PINs of a password reset. A client sends
// the SHA-256 of its password; only a salted PBKDF2 of that digest is kept, and only the SHA-256 of a token. The
// PBKDF2s run on workers of their own, so that the event thread goes on serving everyone else meanwhile.
//
// What an address tries is counted for that address, and for each account from that address: past a few failures each
// further try waits twice as long as the one before, so a stranger's guesses slow the stranger, and the owner of the
// account, signing in from elsewhere, never waits for them.
class Accounts {
public:
    Accounts(Database& p_db, const ServerSettings& p_settings);
    ~Accounts();

    enum class SignIn { Ok, UnknownUser, WrongPassword, TooManyTries };

    // A name that is fit to be an account: refuses the computer's and the guests' names.
    static bool IsAcceptableName(const QString& p_name);
    static bool IsDigest(const QString& p_text);
    static bool IsAcceptableEmail(const QString& p_email);

    // Derives the stored form of a password's digest on a worker, and gives it to the function on the event thread.
    // False, and nothing done, when so many wait for a worker that the caller should come back later.
    bool Derive(const QString& p_digest, const QString& p_salt, int p_iterations,
                std::function<void(const QString&)> p_then);
    static QString NewSalt();

    // Whether the address may make one more account now; counts it if so.
    bool MaySignUp(const QString& p_address);
    bool IsTaken(const QString& p_name, const QString& p_email);
    // False when the name or the e-mail was taken meanwhile.
    bool Register(const QString& p_name, const QString& p_salt, const QString& p_derived, const QString& p_email,
                  const QString& p_platform);

    // A sign-in in two steps, around the PBKDF2 of the stored salt: the first refuses or tells what to derive, the
    // second compares and counts.
    struct StoredPassword {
        QString salt;
        QString hash;
        int iterations = 0;
    };
    std::variant<SignIn, StoredPassword> StartSignIn(const QString& p_name, const QString& p_address);
    SignIn FinishSignIn(const QString& p_name, const QString& p_address, const StoredPassword& p_stored,
                        const QString& p_derived);
    void Delete(const QString& p_name);

    // A new token for the account; the client shows it as the reply.
    QString IssueToken(const QString& p_name);
    // The account that the request's Authorization header names, if its token is good.
    std::optional<QString> UserOfAuthorization(const QByteArray& p_header);
    // For a statement that checks the caller as it goes: a query that gives that account, or none, and the values
    // that it takes, which are nothing when the header holds no token at all.
    static const QString kUserOfToken;
    static std::optional<QVariantList> TokenValues(const QByteArray& p_header);
    void RecordLogin(const QString& p_name, const QString& p_platform);

    // The PIN to send, or nothing when the name and the e-mail do not belong together.
    std::optional<QString> StartReset(const QString& p_name, const QString& p_email, const QString& p_address);
    // Whether the address has had the account sent as many PINs as it may for now: each new PIN comes with tries of
    // its own.
    bool HasHadEnoughPins(const QString& p_name, const QString& p_address);
    enum class Pin { Right, Wrong, TooManyTries };
    // Takes one try of the PIN; a right one stays until the password is set with it.
    Pin TryPin(const QString& p_name, const QString& p_pin, const QString& p_address);
    // Sets the password derived meanwhile, if the PIN is still the account's, and signs out every sign-in of the old
    // one.
    bool FinishReset(const QString& p_name, const QString& p_pin, const QString& p_salt, const QString& p_derived);

    bool Exists(const QString& p_name);

    // Hears of every account whose tokens have all been taken back, once that is done: its password was reset, or it
    // was deleted.
    using RevokedFunction = std::function<void(const QString& p_name, bool p_isDeleted)>;
    void OnRevoked(RevokedFunction p_hear) { _revoked.push_back(std::move(p_hear)); }

private:
    void Revoked(const QString& p_name, bool p_isDeleted);
    // Whether a try of this kind must wait for now: the count of earlier ones within the window is past the free ones,
    // and the last came less than a doubling wait ago.
    bool MustWait(const QString& p_what, int p_free);
    void Record(const QStringList& p_whats);
    bool IsThrottled(const QString& p_name, const QString& p_address);
    void RecordFailure(const QString& p_name, const QString& p_address);

    Database& _db;
    const ServerSettings& _settings;
    // Hears the workers' results on the event thread; goes after them.
    QObject _results;
    QThreadPool _workers;
    int _waiting = 0;
    std::vector<RevokedFunction> _revoked;
};
