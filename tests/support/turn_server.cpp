#include "support/turn_server.h"

#include "engine/scheduler.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {
constexpr int kStartMilliseconds = 15000;
constexpr int kStartAttempts = 5;
// Enough for a test, and quick: the real server takes many more rounds.
constexpr char kTestIterations[] = "1000";
const QStringList kLooseLimits = {"--connections-per-address", "100000", "--sign-ups-per-address",   "100000",
                                  "--sign-ins-per-account",    "100000", "--open-games-per-account", "100000"};

QString FindPostgresBinaries()
{
    for (const QString& folder : QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (QFile::exists("/usr/lib/postgresql/" + folder + "/bin/pg_ctl"))
            return "/usr/lib/postgresql/" + folder + "/bin";
    return {};
}
} // namespace

TurnServer::TurnServer(const QString& p_databaseUrl, const QStringList& p_extraArguments)
    : _databaseUrl(p_databaseUrl), _extraArguments(p_extraArguments)
{
    // The rooms on the port after the HTTP one, where the game looks for them. Another program may take either port
    // between this choice and the server's start, and the server then ends at once: it is started on others.
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        do {
            _port = FreePort();
            _roomsPort = _port + 1;
        } while (!IsFree(_roomsPort));
        if (Start())
            return;
        if (_process->state() != QProcess::NotRunning)
            break;
    }
    _port = 0;
}

TurnServer::~TurnServer()
{
    Kill();
}

bool TurnServer::IsFree(quint16 p_port)
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, p_port);
}

// Below the ports that the system hands out for outgoing connections: a server restarted on its ports finds them
// free, where a port of that range may meanwhile be the near end of some client's connection.
quint16 TurnServer::FreePort()
{
    int firstEphemeral = 32768;
    QFile range("/proc/sys/net/ipv4/ip_local_port_range");
    if (range.open(QIODevice::ReadOnly))
        firstEphemeral = std::clamp(range.readAll().simplified().split(' ').first().toInt(), 2048, 65535);
    const int lowest = firstEphemeral / 2;
    for (;;) {
        const auto port = quint16(QRandomGenerator::global()->bounded(lowest, firstEphemeral - 1));
        if (IsFree(port))
            return port;
    }
}

bool TurnServer::Start()
{
    _process = std::make_unique<QProcess>();
    QStringList arguments = {"--port",
                             QString::number(_port),
                             "--address",
                             "127.0.0.1",
                             "--data",
                             _folder.filePath("data"),
                             "--rooms-port",
                             QString::number(_roomsPort),
                             "--password-iterations",
                             kTestIterations,
                             "--mail-command",
                             QString("/bin/sh -c \"cat >> %1\" mailer").arg(MailFile())};
    // Every client of a test comes from the same address; a test of the limits sets its own after these.
    arguments << kLooseLimits;
    if (!_databaseUrl.isEmpty())
        arguments << "--database" << _databaseUrl;
    arguments << _extraArguments;
    _process->setProcessChannelMode(QProcess::ForwardedChannels);
    // A test that crashes takes its server with it.
    _process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    _process->start(SALIENT_SERVER_PROGRAM, arguments);
    if (!_process->waitForStarted(kStartMilliseconds))
        return false;
    QElapsedTimer timer;
    timer.start();
    // The server listens on its HTTP port first and on the rooms' port a moment later: it has started once the first
    // takes a connection and the second can no longer be taken (a connection there would count against the tests of
    // what an address may hold until its handshake time is over).
    while (timer.elapsed() < kStartMilliseconds && _process->state() == QProcess::Running) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, _port);
        if (probe.waitForConnected(100) && !IsFree(_roomsPort))
            return true;
        // Waiting on the process is what tells that it has ended: its state follows only when it is waited on or the
        // event loop runs.
        _process->waitForFinished(20);
    }
    qWarning("salient-server did not start on port %d", int(_port));
    return false;
}

void TurnServer::Kill()
{
    if (_process && _process->state() != QProcess::NotRunning) {
        _process->kill();
        _process->waitForFinished();
    }
}

bool TurnServer::Restart()
{
    Kill();
    return Start();
}

double TurnServer::ResidentMiB() const
{
    QFile status(QString("/proc/%1/status").arg(Pid()));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

int TurnServer::OpenFiles() const
{
    return int(QDir(QString("/proc/%1/fd").arg(Pid())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

QString TurnServer::LastPin() const
{
    QFile mail(MailFile());
    if (!mail.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(mail.readAll());
    static const QRegularExpression pin("PIN is ([0-9]+)");
    QString last;
    for (auto match = pin.globalMatch(text); match.hasNext();)
        last = match.next().captured(1);
    return last;
}

PostgresCluster::PostgresCluster() : _binaries(FindPostgresBinaries())
{
    if (_binaries.isEmpty()) {
        _failure = "PostgreSQL is not installed";
        return;
    }
    _user = geteuid() == 0 ? "postgres" : QString();
    QFile::setPermissions(_folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    _port = TurnServer::FreePort();
    if (!Run("initdb",
             {"-D", _folder.filePath("cluster"), "-U", "salient", "--auth=trust", "-E", "UTF8", "--no-sync"}) ||
        !Start() || !Run("createdb", {"-h", "127.0.0.1", "-p", QString::number(_port), "-U", "salient", "salient"})) {
        _failure = "The PostgreSQL cluster did not start";
        return;
    }
    _url = QString("postgresql://salient@127.0.0.1:%1/salient").arg(_port);
}

PostgresCluster::~PostgresCluster()
{
    if (!_url.isEmpty())
        Stop();
}

bool PostgresCluster::Start()
{
    return Run("pg_ctl",
               {"-D", _folder.filePath("cluster"), "-l", _folder.filePath("log"), "-w", "-o",
                QString("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off").arg(_port).arg(_folder.path()),
                "start"});
}

bool PostgresCluster::Stop()
{
    return Run("pg_ctl", {"-D", _folder.filePath("cluster"), "-m", "immediate", "-w", "stop"});
}

bool PostgresCluster::Run(const QString& p_program, const QStringList& p_arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (_user.isEmpty())
        process.start(_binaries + '/' + p_program, p_arguments);
    else
        process.start("runuser", QStringList{"-u", _user, "--", _binaries + '/' + p_program} + p_arguments);
    const bool isDone =
        process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!isDone)
        qWarning("%s failed: %s", qPrintable(p_program), process.readAll().constData());
    return isDone;
}

bool PumpEventsUntil(const std::function<bool()>& p_condition, double p_seconds,
                     const std::function<void()>& p_eachPass)
{
    QElapsedTimer timer;
    timer.start();
    while (!p_condition()) {
        if (timer.elapsed() > qint64(p_seconds * 1000))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (p_eachPass)
            p_eachPass();
    }
    return true;
}

bool WaitFor(const std::function<bool()>& p_condition, double p_seconds)
{
    return PumpEventsUntil(p_condition, p_seconds, [] { Scheduler::RunFor(Scheduler::kFrameSeconds); });
}
