#include "server/server_core.h"
#include "server/turn_service.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("salient-server");
    try {
        ServerCore core(ServerSettings::FromArguments(QCoreApplication::arguments()));
        TurnService turns(core);
        const quint16 port = core.Listen();
        if (port == 0) {
            std::fprintf(stderr, "salient-server cannot listen on port %d\n", int(core.Settings().port));
            return 1;
        }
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
