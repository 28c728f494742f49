#pragma once

#include <QString>
#include <QStringList>

// How one server process runs. Every service on it reads the same settings.
struct ServerSettings {
    quint16 port = 5000;
    QString address = "0.0.0.0";
    QString dataFolder;  // Holds the SQLite database when no other database is named.
    QString databaseUrl; // postgresql://user:password@host:port/name, or empty for SQLite.
    QString certificate; // With a key, the server speaks only TLS.
    QString privateKey;
    QString mailCommand; // Run with the address as its last argument and the message on its standard input.
    int passwordIterations = 100000;
    qint64 largestUpload = qint64(32) << 20;
    qint64 largestForm = 16 << 10;
    int sessionDays = 30;
    int pinMinutes = 15;
    int pinTries = 5;
    int failureWindowMinutes = 15;
    // What one address may do in that window before each further try waits twice as long as the one before, up to
    // the whole window: the owner of an account, signing in from elsewhere, never waits for a stranger's tries.
    int failuresPerAccount = 5;   // Wrong passwords and PINs for one account from one address.
    int failuresPerAddress = 30;  // For any accounts from one address.
    int pinsPerAccount = 5;       // PINs mailed to one account at the asking of one address.
    int signInsPerAccount = 60;   // Right passwords too, each costing a PBKDF2: the game signs in after every turn.
    int signUpsPerAddress = 10;   // Accounts made from one address.
    int hashQueue = 64;           // PBKDF2s waiting for a worker, past which a sign-in is told to come back.
    int openGamesPerAccount = 20; // Hosted and not yet joined.
    int connectionsPerAddress = 32;
    int httpIdleSeconds = 30;   // How long an HTTP connection may say nothing before it is closed.
    int handshakeSeconds = 10;  // For the TLS handshake and each request's head.
    quint16 roomsPort = 0;      // The realtime rooms' WebSocket port; 0 for the port after the HTTP one.
    QString publicHost;         // The name by which players reach this process, for the rooms that live on it.
    QStringList bannedUsers;    // Refused by the rooms and the chat.
    QStringList administrators; // Their chat lines are marked.
    int seatSeconds = 300;      // How long a realtime room keeps the seat of a member whose connection dropped.
    int idleSeconds = 30;       // How long a realtime connection may stay silent: its client says something sooner.
    // How long a public chat channel that nobody listens to keeps its last lines.
    int emptyChannelSeconds = 600;

    bool UsesTls() const { return !certificate.isEmpty() && !privateKey.isEmpty(); }

    // Throws std::invalid_argument with a message for the user.
    static ServerSettings FromArguments(const QStringList& p_arguments);
    static QString Usage();
};
