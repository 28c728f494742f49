#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A real salient-server process on a free port of the loopback, with its own data folder. Its PINs are written to a
// file of that folder instead of being mailed.
class TurnServer {
public:
    // An empty database address gives SQLite in the server's own folder.
    explicit TurnServer(const QString& p_databaseUrl = {}, const QStringList& p_extraArguments = {});
    ~TurnServer();

    bool IsListening() const { return _port != 0; }
    bool IsRunning() const { return _process && _process->state() == QProcess::Running; }
    quint16 Port() const { return _port; }
    // Where its realtime rooms are reached.
    QString RoomsAddress() const { return QString("ws://127.0.0.1:%1/rooms").arg(_roomsPort); }
    // The setting that the game is given to reach it.
    QString Address() const { return QString("127.0.0.1:%1").arg(_port); }
    QString MailFile() const { return _folder.filePath("mail.txt"); }
    qint64 Pid() const { return _process ? _process->processId() : 0; }
    // Its resident memory, as the system counts it.
    double ResidentMiB() const;
    // Under AddressSanitizer what the server frees waits in quarantine, and the resident size tells nothing of what it
    // keeps.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kResidentSizeTells = false;
#else
    static constexpr bool kResidentSizeTells = true;
#endif
    int OpenFiles() const;
    QString DataFolder() const
    {
        return _folder.path();
    }
    // The last PIN that the server sent.
    QString LastPin() const;

    void Kill();
    // Starts it again on the same port and folder.
    bool Restart();

    static quint16 FreePort();
    static bool IsFree(quint16 p_port);

private:
    bool Start();

    QTemporaryDir _folder;
    QString _databaseUrl;
    QStringList _extraArguments;
    quint16 _port = 0;
    quint16 _roomsPort = 0;
    std::unique_ptr<QProcess> _process;
};

// A throw-away PostgreSQL cluster in a temporary folder, run by an unprivileged user since the server refuses root.
class PostgresCluster {
public:
    PostgresCluster();
    ~PostgresCluster();

    // Empty, with the reason, when the binaries are missing or the cluster does not start.
    QString Url() const { return _url; }
    QString Failure() const { return _failure; }

    // Stops it at once, as a crash or an administrator's restart would, and starts it again on the same port.
    bool Stop();
    bool Start();

private:
    bool Run(const QString& p_program, const QStringList& p_arguments);

    QTemporaryDir _folder;
    QString _user;
    QString _binaries;
    QString _url;
    QString _failure;
    quint16 _port = 0;
};

// Runs the event loop, and after each pass the given step, until the condition holds or the real seconds are over.
bool PumpEventsUntil(const std::function<bool()>& p_condition, double p_seconds,
                     const std::function<void()>& p_eachPass = {});
// Runs the event loop and the scheduler until the condition holds or the real seconds are over.
bool WaitFor(const std::function<bool()>& p_condition, double p_seconds = 20);
