#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <optional>

class Database;
struct ServerSettings;

// Who may do what: the accounts, their passwords, the sign-in tokens and the PINs of a password reset. A client sends
// the SHA-256 of its password; only a salted PBKDF2 of that digest is kept, and only the SHA-256 of a token.
class Accounts {
public:
    Accounts(Database& p_db, const ServerSettings& p_settings) : _db(p_db), _settings(p_settings) {}

    enum class SignIn { Ok, UnknownUser, WrongPassword, TooManyTries };

    // A name that is fit to be an account: refuses the computer's and the guests' names.
    static bool IsAcceptableName(const QString& p_name);
    static bool IsDigest(const QString& p_text);
    static bool IsAcceptableEmail(const QString& p_email);

    // False when the name or the e-mail is taken.
    bool Register(const QString& p_name, const QString& p_digest, const QString& p_email, const QString& p_platform);
    SignIn CheckPassword(const QString& p_name, const QString& p_digest, const QString& p_address);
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
    std::optional<QString> StartReset(const QString& p_name, const QString& p_email);
    // Whether the account has been sent as many PINs as it may be for now: each new PIN comes with tries of its own.
    bool HasHadEnoughPins(const QString& p_name);
    // Takes one try of the PIN, and sets the password when it is right.
    bool FinishReset(const QString& p_name, const QString& p_pin, const QString& p_digest);

    bool Exists(const QString& p_name);

private:
    bool IsThrottled(const QString& p_name, const QString& p_address);
    void RecordFailure(const QString& p_name, const QString& p_address);
    void SetPassword(const QString& p_name, const QString& p_digest);

    Database& _db;
    const ServerSettings& _settings;
};
