#include "server/database.h"

#include "server/server_core.h"
#include "server/server_settings.h"

#include <QDateTime>
#include <QDir>
#include <QSqlDriver>
#include <QSqlError>
#include <QTimer>
#include <QUrl>

#include <libpq-fe.h>

#include <functional>
#include <memory>
#include <vector>

namespace {
using Upgrade = std::function<void(Database&)>;

// Each step brings the schema from its index to the next version. Steps are only ever added.
const std::vector<Upgrade>& Upgrades()
{
    static const std::vector<Upgrade> steps = {
        [](Database& p_db) {
            p_db.Run("CREATE TABLE users (name TEXT PRIMARY KEY, name_key TEXT NOT NULL UNIQUE, email TEXT NOT NULL, "
                     "email_key TEXT NOT NULL UNIQUE, salt TEXT NOT NULL, hash TEXT NOT NULL, iterations INTEGER "
                     "NOT NULL, platform TEXT NOT NULL, created_on TEXT NOT NULL, last_login TEXT NOT NULL)");
            p_db.Run("CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, user_name TEXT NOT NULL, "
                     "expires TEXT NOT NULL)");
            p_db.Run("CREATE INDEX sessions_user ON sessions (user_name)");
            p_db.Run("CREATE TABLE pins (user_name TEXT PRIMARY KEY, pin_hash TEXT NOT NULL, expires TEXT NOT NULL, "
                     "tries INTEGER NOT NULL)");
            p_db.Run("CREATE TABLE failures (what TEXT NOT NULL, at TEXT NOT NULL)");
            p_db.Run("CREATE INDEX failures_what ON failures (what, at)");
            p_db.Run("CREATE TABLE games (id TEXT PRIMARY KEY, map_name TEXT NOT NULL, map_year TEXT NOT NULL, "
                     "map_size TEXT NOT NULL, nation TEXT NOT NULL, user_host TEXT NOT NULL, user_join TEXT NOT NULL, "
                     "user_win TEXT NOT NULL, user_lost TEXT NOT NULL, user_turn TEXT NOT NULL, status TEXT NOT NULL, "
                     "created_on TEXT NOT NULL, last_turn TEXT NOT NULL, start_date TEXT NOT NULL, end_date TEXT "
                     "NOT NULL, total_turns INTEGER NOT NULL, uploaded_by TEXT NOT NULL, reported_by TEXT NOT NULL, "
                     "state " +
                     p_db.BytesType() + ", previous_state " + p_db.BytesType() + ")");
            p_db.Run("CREATE INDEX games_status ON games (status)");
        },
        // A game's bytes move out of its row, so that handing on the turn writes only the few fields that change. Of
        // the two slots of a game, the row names the one of the last turn; the other keeps the turn before.
        [](Database& p_db) {
            p_db.Run("CREATE TABLE game_states (game_id TEXT NOT NULL, slot INTEGER NOT NULL, bytes " +
                     p_db.BytesType() + " NOT NULL, PRIMARY KEY (game_id, slot))");
            // Compressing each upload would cost PostgreSQL more than the rest of the turn.
            if (p_db.IsPostgres())
                p_db.Run("ALTER TABLE game_states ALTER COLUMN bytes SET STORAGE EXTERNAL");
            p_db.Run("ALTER TABLE games ADD COLUMN state_slot INTEGER NOT NULL DEFAULT 0");
            p_db.Run("INSERT INTO game_states (game_id, slot, bytes) SELECT id, 0, state FROM games WHERE state IS "
                     "NOT NULL");
            p_db.Run("INSERT INTO game_states (game_id, slot, bytes) SELECT id, 1, previous_state FROM games WHERE "
                     "previous_state IS NOT NULL");
            p_db.Run("UPDATE games SET state = NULL, previous_state = NULL");
        },
        [](Database& p_db) {
            // The lobby's entry of each realtime room, and the address of the process where the room lives.
            p_db.Run("CREATE TABLE rooms (name TEXT PRIMARY KEY, region TEXT NOT NULL, address TEXT NOT NULL, "
                     "entry TEXT NOT NULL)");
        },
        [](Database& p_db) {
            // When each process that keeps rooms last said that it lives, in seconds of the database's clock.
            p_db.Run("CREATE TABLE room_processes (address TEXT PRIMARY KEY, heard_at BIGINT NOT NULL)");
        },
        // LZ4 leaves PostgreSQL a third of a small game to write and a sixth of a large one, in less time than the rest
        // would take to write.
        [](Database& p_db) {
            if (p_db.IsPostgres())
                p_db.Run("ALTER TABLE game_states ALTER COLUMN bytes SET STORAGE EXTENDED, ALTER COLUMN bytes SET "
                         "COMPRESSION lz4");
        },
    };
    return steps;
}

// The first try to open a lost connection again comes at once, and each one after waits twice as long as the last,
// up to a few seconds: a restart of PostgreSQL takes about that, and a longer stop costs it little.
constexpr int kFirstRetryMilliseconds = 100;
constexpr int kLongestRetryMilliseconds = 4000;
// An address that answers nothing must not hold the process for the system's long wait on each try.
constexpr char kPostgresOptions[] = "connect_timeout=3";

int g_connections = 0;
int g_statements = 0;

// The type that PostgreSQL gives bytes, so that a statement takes them without a cast.
constexpr Oid kBytesType = 17;
constexpr int kTextFormat = 0;
constexpr int kBinaryFormat = 1;

// PostgreSQL numbers its placeholders.
QByteArray NumberedPlaceholders(const QString& p_sql)
{
    QString sql;
    int number = 0;
    bool isQuoted = false;
    for (const QChar character : p_sql) {
        if (character == '\'')
            isQuoted = !isQuoted;
        if (character == '?' && !isQuoted)
            sql += '$' + QString::number(++number);
        else
            sql += character;
    }
    return sql.toUtf8();
}
} // namespace

struct Database::Result {
    std::unique_ptr<PGresult, decltype(&PQclear)> rows{nullptr, &PQclear};
};

Database::Database(const ServerSettings& p_settings)
    : _name(QString("salient-%1").arg(++g_connections)), _isPostgres(!p_settings.databaseUrl.isEmpty())
{
    if (_isPostgres) {
        const QUrl url(p_settings.databaseUrl);
        _db = QSqlDatabase::addDatabase("QPSQL", _name);
        _db.setHostName(url.host());
        _db.setPort(url.port(5432));
        _db.setUserName(url.userName());
        _db.setPassword(url.password());
        _db.setDatabaseName(url.path().mid(1));
        _db.setConnectOptions(kPostgresOptions);
        _retry = std::make_unique<QTimer>();
        _retry->setSingleShot(true);
        QObject::connect(_retry.get(), &QTimer::timeout, _retry.get(), [this] { Reconnect(); });
    } else {
        if (!QDir().mkpath(p_settings.dataFolder))
            throw DatabaseError("Cannot make the data folder " + p_settings.dataFolder.toStdString());
        _db = QSqlDatabase::addDatabase("QSQLITE", _name);
        _db.setDatabaseName(QDir(p_settings.dataFolder).filePath("salient-server.sqlite"));
        _db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=10000");
    }
    if (!_db.open())
        throw DatabaseError("Cannot open the database: " + _db.lastError().text().toStdString());
    if (_isPostgres) {
        TakeConnection();
        if (!_connection)
            throw DatabaseError("The PostgreSQL driver lends no connection");
    } else {
        // A write-ahead log keeps the last committed state whole whenever the process dies.
        Run("PRAGMA journal_mode=WAL");
        Run("PRAGMA synchronous=NORMAL");
    }
    Upgrade();
}

void Database::TakeConnection()
{
    _connection = nullptr;
    const QVariant handle = _db.driver()->handle();
    if (qstrcmp(handle.typeName(), "pg_conn*") == 0 || qstrcmp(handle.typeName(), "PGconn*") == 0)
        _connection = *static_cast<pg_conn* const*>(handle.constData());
}

void Database::CheckReachable() const
{
    if (_isLost)
        throw DatabaseUnavailable("The database is out of reach for now");
}

void Database::CheckLost(const std::string& p_failure)
{
    if (!_isPostgres || (_connection && PQstatus(_connection) == CONNECTION_OK))
        return;
    if (!_isLost) {
        _isLost = true;
        ServerCore::Log(QString("The connection to the database is lost: %1").arg(QString::fromStdString(p_failure)));
        _retryMilliseconds = kFirstRetryMilliseconds;
        _retry->start(0);
    }
    throw DatabaseUnavailable(p_failure);
}

void Database::Reconnect()
{
    // Whatever was prepared went with the old connection.
    _prepared.clear();
    _unprepared = QSqlQuery();
    _statements.clear();
    _db.close();
    _connection = nullptr;
    const auto tryAgain = [this](const QString& p_failure) {
        ServerCore::Log(QString("The database is still out of reach, trying again in %1 ms: %2")
                            .arg(_retryMilliseconds)
                            .arg(p_failure.trimmed()));
        _db.close();
        _connection = nullptr;
        _retry->start(_retryMilliseconds);
        _retryMilliseconds = std::min(2 * _retryMilliseconds, kLongestRetryMilliseconds);
    };
    if (!_db.open())
        return tryAgain(_db.lastError().text());
    TakeConnection();
    if (!_connection)
        return tryAgain("The PostgreSQL driver lends no connection");
    for (const auto& [channel, hear] : _listeners)
        if (!_db.driver()->subscribeToNotification(channel))
            return tryAgain(_db.driver()->lastError().text());
    _isLost = false;
    ServerCore::Log("The connection to the database is back");
    for (const auto& reconnected : _reconnected)
        try {
            reconnected();
        } catch (const DatabaseError& error) {
            ServerCore::Log(QString("After the database came back: %1").arg(error.what()));
        }
}

Database::~Database()
{
    _prepared.clear();
    _unprepared = QSqlQuery();
    _db.close();
    _db = QSqlDatabase();
    QSqlDatabase::removeDatabase(_name);
}

int Database::SchemaVersion()
{
    QSqlQuery& query = Run("SELECT version FROM schema_version");
    return query.next() ? query.value(0).toInt() : 0;
}

void Database::Upgrade()
{
    // Two processes that start together upgrade one after the other.
    InTransaction([this] {
        if (_isPostgres)
            Run("SELECT pg_advisory_xact_lock(5000)");
        Run("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        int version = SchemaVersion();
        if (version == 0 && !Run("SELECT version FROM schema_version").next())
            Run("INSERT INTO schema_version (version) VALUES (0)");
        const auto& steps = Upgrades();
        if (version > int(steps.size()))
            throw DatabaseError("The database was made by a newer server");
        for (; version < int(steps.size()); ++version) {
            steps[size_t(version)](*this);
            Run("UPDATE schema_version SET version = ?", {version + 1});
        }
    });
}

void Database::Settle()
{
    for (auto& [sql, query] : _prepared)
        query.finish();
    _unprepared.finish();
}

QSqlQuery& Database::Run(const QString& p_sql, const QVariantList& p_values)
{
    CheckReachable();
    if (!_isPostgres && !_isSettleQueued) {
        _isSettleQueued = true;
        QTimer::singleShot(0, _db.driver(), [this] {
            _isSettleQueued = false;
            Settle();
        });
    }
    // PostgreSQL prepares no schema statements, and those never take values.
    if (p_values.size() == 0) {
        _unprepared = QSqlQuery(_db);
        _unprepared.setForwardOnly(ForwardOnly());
        if (!_unprepared.exec(p_sql))
            Fail(_unprepared.lastError().text().toStdString());
        return _unprepared;
    }
    // Preparing costs more than running a small statement, and on PostgreSQL two more round trips.
    auto found = _prepared.find(p_sql);
    if (found == _prepared.end()) {
        QSqlQuery query(_db);
        query.setForwardOnly(ForwardOnly());
        if (!query.prepare(p_sql))
            Fail(query.lastError().text().toStdString());
        found = _prepared.emplace(p_sql, std::move(query)).first;
    }
    QSqlQuery& query = found->second;
    query.finish();
    int index = 0;
    for (const QVariant& value : p_values)
        query.bindValue(index++, value);
    if (!query.exec()) {
        const std::string failure = query.lastError().text().toStdString();
        // A statement that the connection lost is prepared afresh next time.
        _prepared.erase(found);
        Fail(failure);
    }
    return query;
}

int Database::Change(const QString& p_sql, const QVariantList& p_values)
{
    if (_isPostgres)
        return QByteArray(PQcmdTuples(RunOnPostgres(p_sql, p_values, false).rows.get())).toInt();
    return Run(p_sql, p_values).numRowsAffected();
}

std::optional<QByteArray> Database::Bytes(const QString& p_sql, const QVariantList& p_values)
{
    if (_isPostgres) {
        const Result result = RunOnPostgres(p_sql, p_values, true);
        PGresult* rows = result.rows.get();
        if (PQntuples(rows) == 0 || PQnfields(rows) == 0 || PQgetisnull(rows, 0, 0))
            return std::nullopt;
        return QByteArray(PQgetvalue(rows, 0, 0), PQgetlength(rows, 0, 0));
    }
    QSqlQuery& query = Run(p_sql, p_values);
    if (!query.next())
        return std::nullopt;
    return query.value(0).toByteArray();
}

Database::Result Database::RunOnPostgres(const QString& p_sql, const QVariantList& p_values, bool p_isBinaryResult)
{
    CheckReachable();
    const auto count = size_t(p_values.size());
    std::vector<QByteArray> texts(count);
    std::vector<const char*> values(count);
    std::vector<int> lengths(count);
    std::vector<int> formats(count, kTextFormat);
    std::vector<Oid> types(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const QVariant& value = p_values[qsizetype(i)];
        if (value.typeId() == QMetaType::QByteArray) {
            texts[i] = value.toByteArray();
            formats[i] = kBinaryFormat;
            types[i] = kBytesType;
        } else {
            texts[i] = value.toString().toUtf8();
        }
        values[i] = value.isValid() ? texts[i].constData() : nullptr;
        lengths[i] = int(texts[i].size());
    }
    auto check = [this](const Result& p_result) {
        const ExecStatusType status = PQresultStatus(p_result.rows.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            Fail(p_result.rows ? PQresultErrorMessage(p_result.rows.get()) : PQerrorMessage(_connection));
    };
    auto found = _statements.find(p_sql);
    if (found == _statements.end()) {
        const QByteArray name = "salient_" + QByteArray::number(++g_statements);
        check(Result{{PQprepare(_connection, name.constData(), NumberedPlaceholders(p_sql).constData(), int(count),
                                types.data()),
                      &PQclear}});
        found = _statements.emplace(p_sql, name).first;
    }
    Result result{{PQexecPrepared(_connection, found->second.constData(), int(count), values.data(), lengths.data(),
                                  formats.data(), p_isBinaryResult ? kBinaryFormat : kTextFormat),
                   &PQclear}};
    // The connection may have read another process's message while it waited; the driver tells of it as it does
    // after a statement of its own.
    if (_isListening)
        QMetaObject::invokeMethod(_db.driver(), "_q_handleNotification", Qt::QueuedConnection);
    check(result);
    return result;
}

void Database::Fail(const std::string& p_failure)
{
    CheckLost(p_failure);
    throw DatabaseError(p_failure);
}

void Database::Begin()
{
    CheckReachable();
    if (!_db.transaction())
        Fail(_db.lastError().text().toStdString());
}

void Database::Commit()
{
    if (!_db.commit())
        Fail(_db.lastError().text().toStdString());
}

void Database::Rollback()
{
    _db.rollback();
}

QString Database::Now()
{
    return FromNow(0);
}

QString Database::FromNow(qint64 p_seconds)
{
    return QDateTime::currentDateTimeUtc().addSecs(p_seconds).toString(Qt::ISODate);
}

void Database::Listen(const QString& p_channel, std::function<void(const QString&)> p_hear)
{
    if (!_isPostgres)
        return;
    CheckReachable();
    QSqlDriver* driver = _db.driver();
    if (!driver->subscribeToNotification(p_channel))
        Fail("Cannot listen to " + p_channel.toStdString() + ": " + driver->lastError().text().toStdString());
    // The driver stays the same across a reconnection: it is heard once, and each channel is listened to again.
    if (!_isListening)
        QObject::connect(
            driver, &QSqlDriver::notification, driver,
            [this](const QString& p_name, QSqlDriver::NotificationSource p_source, const QVariant& p_payload) {
                const auto found = _listeners.find(p_name);
                if (found != _listeners.end() && p_source == QSqlDriver::OtherSource)
                    found->second(p_payload.toString());
            });
    _isListening = true;
    _listeners[p_channel] = std::move(p_hear);
}

void Database::Notify(const QString& p_channel, const QString& p_payload)
{
    if (_isPostgres)
        Run("SELECT pg_notify(?, ?)", {p_channel, p_payload});
}
