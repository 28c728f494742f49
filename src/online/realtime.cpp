#include "online/realtime.h"

#include "model/player_settings.h"
#include "online/chat_box.h"
#include "online/room_connection.h"
#include "online/turn_exchange.h"

#include <QCoreApplication>

RoomConnection& Realtime::Connection()
{
    // The application's own, so that it goes before the event loop does.
    static RoomConnection* const connection = [] {
        auto* made = new RoomConnection(QCoreApplication::instance());
        // Only a graphical application goes into the background.
        QCoreApplication* application = QCoreApplication::instance();
        if (application &&
            application->metaObject()->indexOfSignal("applicationStateChanged(Qt::ApplicationState)") >= 0)
            QObject::connect(application, SIGNAL(applicationStateChanged(Qt::ApplicationState)), made,
                             SLOT(FollowApplicationState(Qt::ApplicationState)));
        return made;
    }();
    return *connection;
}

void Realtime::ConnectToMultiplayer()
{
    const PlayerSettings& settings = PlayerSettings::GetInstance();
    if (settings.Username.isEmpty() || !TurnExchange::HasToken()) {
        qInfo("You need to create an account before you can play in multiplayer.");
        return;
    }
    RoomConnection& connection = Connection();
    connection.MakeCurrent();
    if (connection.IsConnected()) {
        connection.EnterLobby(settings.DefaultServerRegion);
        return;
    }
    connection.Connect(RoomConnection::RoomsAddress(TurnExchange::BaseAddress(settings.TurnServer)),
                       TurnExchange::Token(), settings.DefaultServerRegion);
    // The chat rides on this connection from now on, rather than on one of its own.
    if (MultiplayerChat::instance)
        MultiplayerChat::instance->ConnectChat();
}
