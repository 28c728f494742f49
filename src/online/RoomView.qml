import QtQuick
import QtQuick.Layouts
import Salient

// The realtime tab inside a room: each member with the side it chose and whether it is ready, and the free places.
ColumnLayout {
    spacing: Theme.gap

    RowLayout {
        Layout.fillHeight: false
        spacing: Theme.gap

        Label { Layout.fillWidth: true; text: RoomPanel.mapName; font: Theme.titleFont; elide: Text.ElideRight }
        Icon {
            name: "info"

            Tooltip { text: RoomPanel.rules; forced: true }
        }
    }

    RowList {
        objectName: "room.members"
        // As tall as its rows when there is room; one row stays in sight beside the chat on a phone, and the others
        // scroll.
        Layout.minimumHeight: Theme.touch
        Layout.preferredHeight: Theme.compact ? Theme.touch : contentHeight
        model: RoomPanel.members

        delegate: ListRow {
            id: member

            required property var row
            required property int index

            objectName: "room.member." + index
            striped: index % 2 === 1
            selected: row.isLocal
            hoverEnabled: false

            contentItem: RowLayout {
                spacing: Theme.gap

                Icon {
                    Layout.preferredWidth: Theme.icon
                    name: member.row.isHost ? "crown" : member.row.isPlaceholder ? "computer" : "human"
                    tint: member.row.isHost ? Theme.brass : Theme.mutedText
                }
                Label {
                    Layout.fillWidth: true
                    text: member.row.nickname
                    font: member.row.isPlaceholder ? Theme.smallFont : Theme.nameFont
                    color: member.row.isPlaceholder ? Theme.faintText : Theme.text
                    elide: Text.ElideRight
                }
                Dropdown {
                    objectName: "room.member." + member.index + ".country"
                    Layout.preferredWidth: Theme.px(Theme.compact ? 170 : 240)
                    visible: member.row.isLocal
                    options: RoomPanel.countries
                    pictures: RoomPanel.flags
                    current: member.row.country
                    onChosen: index => RoomPanel.SetPlayerCountry(index)
                }
                PictureLabel {
                    Layout.preferredWidth: Theme.px(Theme.compact ? 170 : 240)
                    visible: !member.row.isLocal && !member.row.isPlaceholder
                    picture: member.row.flag
                    text: RoomPanel.countries[member.row.country] ?? ""
                    elide: Text.ElideRight
                }
                Toggle {
                    objectName: "room.member." + member.index + ".ready"
                    Layout.fillWidth: false
                    visible: !member.row.isPlaceholder
                    enabled: member.row.isLocal
                    text: qsTrId("txt-ready")
                    tooltip: qsTrId("tooltip-room ready")
                    isOn: member.row.isReady
                    onClicked: RoomPanel.SetPlayerIsReady(!member.row.isReady)
                }
                Toggle {
                    objectName: "room.member." + member.index + ".first"
                    Layout.fillWidth: false
                    visible: !member.row.isPlaceholder
                    enabled: RoomPanel.isHost
                    text: qsTrId("txt-plays first")
                    tooltip: qsTrId("tooltip-room plays first")
                    isOn: member.row.playsFirst
                    onClicked: RoomPanel.SetPlayerPlayingFirst(member.index, !member.row.playsFirst)
                }
                IconButton {
                    objectName: "room.member." + member.index + ".kick"
                    visible: member.row.canKick
                    flat: true
                    iconName: "exit"
                    tooltip: qsTrId("tooltip-kick player")
                    onClicked: RoomPanel.KickPlayer(member.index)
                }
            }
        }
    }

    // The room's chat.
    Item {
        id: roomChat
        objectName: "room.chat"
        Layout.fillWidth: true
        Layout.fillHeight: true
        // Shares the height with the list above, so that its field stays in view on a phone.
        Layout.preferredHeight: Theme.px(Theme.compact ? 120 : 240)

        ChatBox { anchors.fill: parent }
    }
}
