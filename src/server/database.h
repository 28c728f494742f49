#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QTimer;
struct ServerSettings;
struct pg_conn;

// A failure of the database itself, which the caller answers with a server error.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The database is out of reach for now: the process tries again by itself, and a request is answered that it may
// come back later.
class DatabaseUnavailable : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The one connection of this process, upgraded to the newest schema when it opens. Every service keeps all that it
// needs here, so that several processes on one PostgreSQL database serve the same players.
class Database {
public:
    explicit Database(const ServerSettings& p_settings);
    ~Database();
    Database(const Database&) = delete;

    bool IsPostgres() const { return _isPostgres; }
    // False from a lost connection to PostgreSQL until it is opened again. Meanwhile every statement throws
    // DatabaseUnavailable, and the process tries again, waiting longer after each try up to a few seconds.
    bool IsReachable() const { return !_isLost; }
    // Runs once the connection is back, after the channels are listened to again: what the other processes missed
    // while it was gone is told to them again there.
    void OnReconnected(std::function<void()> p_function) { _reconnected.push_back(std::move(p_function)); }
    int SchemaVersion();

    // Runs a statement with its values bound in order. Throws DatabaseError. A statement with values is prepared once
    // and kept, so its result lasts only until the same statement runs again; one without, until the next such one.
    QSqlQuery& Run(const QString& p_sql, const QVariantList& p_values = {});
    // Ends the reading of every kept statement. SQLite folds its log into the database only when no statement of the
    // connection is still being read, so this comes after each request, and by itself once control is back in the
    // event loop.
    void Settle();

    // The number of rows that the statement changed.
    int Change(const QString& p_sql, const QVariantList& p_values = {});
    // The bytes in the first column of the first row, if there is one.
    std::optional<QByteArray> Bytes(const QString& p_sql, const QVariantList& p_values);

    // Commits when the function returns, rolls back when it throws.
    template <class Function> auto InTransaction(Function&& p_function)
    {
        Begin();
        try {
            if constexpr (std::is_void_v<decltype(p_function())>) {
                p_function();
                Commit();
            } else {
                auto result = p_function();
                Commit();
                return result;
            }
        } catch (...) {
            Rollback();
            throw;
        }
    }

    // Messages between the processes on one PostgreSQL database; with SQLite one process is all there is, and these
    // do nothing. The function hears the other processes' messages on that channel, not this one's own.
    void Listen(const QString& p_channel, std::function<void(const QString&)> p_hear);
    void Notify(const QString& p_channel, const QString& p_payload);

    // The type of a column of bytes.
    QString BytesType() const { return _isPostgres ? "BYTEA" : "BLOB"; }

    static QString Now();
    static QString FromNow(qint64 p_seconds);

private:
    // PostgreSQL reads a forward-only result row by row, and the connection hears no other process's message while a
    // kept statement's rows are still unread; it reads each result whole.
    bool ForwardOnly() const { return !_isPostgres; }
    // Runs a statement on PostgreSQL's own connection under the driver, with the bytes going both ways as they are:
    // the driver spells bytes out as hexadecimal text, which PostgreSQL then spends more time reading than the rest
    // of an upload.
    struct Result;
    Result RunOnPostgres(const QString& p_sql, const QVariantList& p_values, bool p_isBinaryResult);
    void Upgrade();
    void TakeConnection();
    // Throws DatabaseUnavailable while the connection is lost, or once a failure shows it lost.
    void CheckReachable() const;
    void CheckLost(const std::string& p_failure);
    [[noreturn]] void Fail(const std::string& p_failure);
    void Reconnect();
    void Begin();
    void Commit();
    void Rollback();

    QString _name;
    QSqlDatabase _db;
    std::map<QString, QSqlQuery> _prepared;
    QSqlQuery _unprepared;
    bool _isPostgres = false;
    pg_conn* _connection = nullptr;
    std::map<QString, QByteArray> _statements; // The names of the statements prepared on that connection.
    bool _isListening = false;
    std::map<QString, std::function<void(const QString&)>> _listeners; // Of each channel.
    bool _isLost = false;
    std::unique_ptr<QTimer> _retry;
    int _retryMilliseconds = 0;
    std::vector<std::function<void()>> _reconnected;
    bool _isSettleQueued = false;
};
