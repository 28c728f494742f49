#include "server/server_settings.h"

#include <QCommandLineParser>
#include <QStandardPaths>

#include <stdexcept>

namespace {
int PositiveNumber(const QCommandLineParser& p_parser, const QString& p_name, int p_default)
{
    if (!p_parser.isSet(p_name))
        return p_default;
    bool isNumber = false;
    const int value = p_parser.value(p_name).toInt(&isNumber);
    if (!isNumber || value < 1)
        throw std::invalid_argument(QString("--%1 takes a positive number").arg(p_name).toStdString());
    return value;
}

QList<QCommandLineOption> Options()
{
    return {
        {"port", "The port to listen on (5000).", "N"},
        {"address", "The address to listen on (all).", "ADDRESS"},
        {"data", "The folder of the SQLite database.", "FOLDER"},
        {"database", "A PostgreSQL database, as postgresql://user:password@host:port/name.", "URL"},
        {"certificate", "A PEM certificate: with --key, only TLS is spoken.", "FILE"},
        {"key", "The PEM private key of the certificate.", "FILE"},
        {"mail-command", "Sends a PIN: run with the address last and the message on standard input.", "COMMAND"},
        {"password-iterations", "Rounds of PBKDF2 for a new or changed password (100000).", "N"},
        {"largest-upload", "The largest game file accepted, in MiB (32).", "N"},
        {"rooms-port", "The port of the realtime rooms (the one after --port).", "N"},
        {"public-host", "The name by which players reach this process (--address, or this machine's name).", "NAME"},
        {"banned",
         "Accounts refused by the rooms and the chat, and installations whose lines it hides, comma-separated.",
         "NAMES"},
        {"administrators", "Accounts whose chat lines are marked, separated by commas.", "NAMES"},
        {"seat-seconds", "How long a room keeps the seat of a member who dropped out (300).", "N"},
        {"empty-channel-seconds", "How long a chat channel that nobody listens to keeps its last lines (600).", "N"},
        {"idle-seconds", "How long the rooms wait for a word from a connection before they close it (30).", "N"},
        {"http-idle-seconds", "How long an HTTP connection may stay silent before it is closed (30).", "N"},
        {"handshake-seconds", "How long a connection may take for its TLS handshake, and for a request's head (10).",
         "N"},
        {"connections-per-address", "Connections that one address may hold open at once (32).", "N"},
        {"sign-ups-per-address", "Accounts that one address may make in 15 minutes (10).", "N"},
        {"sign-ins-per-account", "Sign-ins to one account from one address in 15 minutes (60).", "N"},
        {"failures-per-account",
         "Wrong passwords or PINs for one account from one address in 15 minutes, past which each try waits longer "
         "(5).",
         "N"},
        {"failures-per-address", "The same for any accounts from one address (30).", "N"},
        {"open-games-per-account", "Games that one account may host before they are joined (20).", "N"},
    };
}
} // namespace

ServerSettings ServerSettings::FromArguments(const QStringList& p_arguments)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions(Options());
    if (!parser.parse(p_arguments))
        throw std::invalid_argument(parser.errorText().toStdString());
    if (parser.isSet("help"))
        throw std::invalid_argument(Usage().toStdString());
    if (!parser.positionalArguments().isEmpty())
        throw std::invalid_argument("Unknown argument: " + parser.positionalArguments().first().toStdString());

    ServerSettings settings;
    const int port = PositiveNumber(parser, "port", settings.port);
    if (port > 65535)
        throw std::invalid_argument("--port takes a number up to 65535");
    settings.port = quint16(port);
    if (parser.isSet("address"))
        settings.address = parser.value("address");
    settings.dataFolder = parser.isSet("data") ? parser.value("data")
                                               : QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    settings.databaseUrl = parser.value("database");
    if (!settings.databaseUrl.isEmpty() && !settings.databaseUrl.startsWith("postgresql://"))
        throw std::invalid_argument("--database takes a postgresql:// address");
    settings.certificate = parser.value("certificate");
    settings.privateKey = parser.value("key");
    if (settings.certificate.isEmpty() != settings.privateKey.isEmpty())
        throw std::invalid_argument("--certificate and --key go together");
    settings.mailCommand = parser.value("mail-command");
    settings.passwordIterations = PositiveNumber(parser, "password-iterations", settings.passwordIterations);
    settings.largestUpload = qint64(PositiveNumber(parser, "largest-upload", 32)) << 20;
    const int roomsPort = PositiveNumber(parser, "rooms-port", port + 1);
    if (roomsPort > 65535)
        throw std::invalid_argument("--rooms-port takes a number up to 65535");
    settings.roomsPort = quint16(roomsPort);
    settings.publicHost = parser.value("public-host");
    settings.bannedUsers = parser.value("banned").split(',', Qt::SkipEmptyParts);
    settings.administrators = parser.value("administrators").split(',', Qt::SkipEmptyParts);
    settings.seatSeconds = PositiveNumber(parser, "seat-seconds", settings.seatSeconds);
    settings.idleSeconds = PositiveNumber(parser, "idle-seconds", settings.idleSeconds);
    settings.emptyChannelSeconds = PositiveNumber(parser, "empty-channel-seconds", settings.emptyChannelSeconds);
    settings.httpIdleSeconds = PositiveNumber(parser, "http-idle-seconds", settings.httpIdleSeconds);
    settings.handshakeSeconds = PositiveNumber(parser, "handshake-seconds", settings.handshakeSeconds);
    settings.connectionsPerAddress = PositiveNumber(parser, "connections-per-address", settings.connectionsPerAddress);
    settings.signUpsPerAddress = PositiveNumber(parser, "sign-ups-per-address", settings.signUpsPerAddress);
    settings.signInsPerAccount = PositiveNumber(parser, "sign-ins-per-account", settings.signInsPerAccount);
    settings.failuresPerAccount = PositiveNumber(parser, "failures-per-account", settings.failuresPerAccount);
    settings.failuresPerAddress = PositiveNumber(parser, "failures-per-address", settings.failuresPerAddress);
    settings.openGamesPerAccount = PositiveNumber(parser, "open-games-per-account", settings.openGamesPerAccount);
    return settings;
}

QString ServerSettings::Usage()
{
    QCommandLineParser parser;
    parser.addOptions(Options());
    return "Usage: salient-server [options]\n" + parser.helpText().section('\n', 2);
}
