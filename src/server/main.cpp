#include "server/rooms.h"
#include "server/server_core.h"
#include "server/turn_service.h"

#include <QCoreApplication>

#include <sys/resource.h>

#include <cstdio>

namespace {
// Each connection takes a file: the common soft limit of 1,024 is far below what the system allows a process.
void OpenAsManyFilesAsAllowed()
{
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

// The rooms keep hundreds of sockets on one thread, and each write that waits switches its socket's watch on and off:
// GLib's loop looks that watch up in a list each time, Qt's own loop does not. It is read as the application is made;
// the variable set empty keeps GLib's.
void UseQtsOwnEventLoop()
{
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
}
} // namespace

int main(int argc, char** argv)
{
    OpenAsManyFilesAsAllowed();
    UseQtsOwnEventLoop();
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("salient-server");
    try {
        ServerCore core(ServerSettings::FromArguments(QCoreApplication::arguments()));
        TurnService turns(core);
        RoomService rooms(core);
        const quint16 port = core.Listen();
        if (port == 0) {
            std::fprintf(stderr, "salient-server cannot listen on port %d\n", int(core.Settings().port));
            return 1;
        }
        const quint16 roomsPort = rooms.Listen();
        if (roomsPort == 0) {
            std::fprintf(stderr, "salient-server cannot listen on port %d\n", int(core.Settings().roomsPort));
            return 1;
        }
        ServerCore::Log(QString("Rooms on port %1").arg(roomsPort));
        ServerCore::Log(QString("Listening on %1 port %2%3, schema %4")
                            .arg(core.Settings().address)
                            .arg(port)
                            .arg(core.Settings().UsesTls() ? " with TLS" : "")
                            .arg(core.Db().SchemaVersion()));
        return QCoreApplication::exec();
    } catch (const std::exception& p_failure) {
        std::fprintf(stderr, "%s\n", p_failure.what());
        return 2;
    }
}
