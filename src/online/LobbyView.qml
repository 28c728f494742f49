import QtQuick
import QtQuick.Layouts
import Salient

// The realtime tab outside a room: the rooms of the region, and how many players wait in its lobby. On a phone the
// chat stands beside the rooms, so that each keeps the height of the screen.
GridLayout {
    columns: Theme.compact ? 2 : 1
    rowSpacing: Theme.compact ? Theme.smallGap : Theme.gap
    columnSpacing: Theme.gap

    ColumnLayout {
        // Side by side, the two halves share the width evenly.
        Layout.preferredWidth: 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        spacing: Theme.compact ? Theme.smallGap : Theme.gap

        RowLayout {
            Layout.fillHeight: false
            spacing: Theme.gap

            Icon { name: LobbyPanel.isReachable ? "online" : "forbidden"; tint: LobbyPanel.isReachable ? Theme.text : Theme.warning }
            Label {
                objectName: "lobby.playerCount"
                Layout.fillWidth: true
                text: LobbyPanel.playerCount
                color: LobbyPanel.isReachable ? Theme.text : Theme.warning
                elide: Text.ElideRight
            }
            Badge { visible: LobbyPanel.hostedGames > 0; text: LobbyPanel.hostedGames }
            Dropdown {
                objectName: "lobby.region"
                Layout.preferredWidth: Theme.px(Theme.compact ? 110 : 160)
                options: LobbyPanel.regions
                current: LobbyPanel.region
                onChosen: index => LobbyPanel.ConnectToRegion(index)
            }
        }

        RowList {
            objectName: "lobby.rooms"
            Layout.minimumHeight: Theme.touch
            // As tall as its rows, when the chat below leaves room for them.
            Layout.preferredHeight: contentHeight
            model: LobbyPanel.rooms
            emptyText: LobbyPanel.isReachable ? qsTrId("txt-no games hosted") : qsTrId("error-cannot reach server")

            delegate: ListRow {
                id: room

                required property var row
                required property int index

                objectName: "lobby.room." + index
                striped: index % 2 === 1
                enabled: row.isOpen
                onClicked: LobbyPanel.JoinRoom(index)

                contentItem: RowLayout {
                    spacing: Theme.padding

                    Icon { name: "crown"; size: Theme.smallIcon; tint: Theme.brass }
                    Label {
                        Layout.preferredWidth: Theme.px(Theme.compact ? 80 : 180)
                        text: room.row.host
                        font: Theme.nameFont
                        elide: Text.ElideRight
                    }
                    Label { Layout.fillWidth: true; text: room.row.mapName; elide: Text.ElideRight }
                    Label { text: room.row.playerCount; font: Theme.figureFont; color: Theme.brass }
                    Icon {
                        name: "info"

                        Tooltip { text: room.row.rules; forced: true }
                    }
                }
            }
        }
    }

    // The lobby's chat.
    Item {
        id: lobbyChat
        objectName: "lobby.chat"
        Layout.preferredWidth: 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        // Below the rooms, it shares the height with their list.
        Layout.preferredHeight: Theme.px(240)

        ChatBox { anchors.fill: parent }
    }
}
