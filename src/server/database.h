#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>

struct ServerSettings;

// A failure of the database itself, which the caller answers with a server error.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one connection of this process, upgraded to the newest schema when it opens. Every service keeps all that it
// needs here, so that several processes on one PostgreSQL database serve the same players.
class Database {
public:
    explicit Database(const ServerSettings& p_settings);
    ~Database();
    Database(const Database&) = delete;

    bool IsPostgres() const { return _isPostgres; }
    int SchemaVersion();

    // Runs a statement with its values bound in order. Throws DatabaseError. A statement with values is prepared once
    // and kept, so its result lasts only until the same statement runs again; one without, until the next such one.
    QSqlQuery& Run(const QString& p_sql, const QVariantList& p_values = {});
    // The number of rows that the statement changed.
    int Change(const QString& p_sql, const QVariantList& p_values = {});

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
    void Upgrade();
    void Begin();
    void Commit();
    void Rollback();

    QString _name;
    QSqlDatabase _db;
    std::map<QString, QSqlQuery> _prepared;
    QSqlQuery _unprepared;
    bool _isPostgres = false;
};
