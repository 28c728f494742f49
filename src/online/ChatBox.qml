import QtQuick
import QtQuick.Layouts
import Salient

// The chat: the channel, its lines, who is there, and the field. Place it with one line wherever players talk; the
// list of users stands beside the lines, open from the start when there is room.
ColumnLayout {
    id: box

    readonly property bool isWide: width >= Theme.px(560)
    readonly property bool isShort: height < Theme.px(170)
    property bool usersShown: isWide
    function sendInput() {
        if (MultiplayerChat.Send(input.text))
            input.clear();
    }
    function kindColor(kind: string): color {
        return kind === "admin" ? Theme.brass : kind === "own" ? Theme.good : kind === "mention" ? Theme.warning : Theme.text;
    }
    function presenceColor(presence: string): color {
        return presence === "friend" ? Theme.info : presence === "absent" ? Theme.bad : Theme.good;
    }

    objectName: "chatBox"
    Layout.fillWidth: true
    Layout.fillHeight: true
    spacing: Theme.smallGap
    Component.onCompleted: MultiplayerChat.Open()

    HoverHandler {
        id: pointer
        onPointChanged: if (MultiplayerChat.popupUser !== "") MultiplayerChat.MovePointer(point.position.x / Theme.zoom, point.position.y / Theme.zoom)
    }
    TapHandler {
        onTapped: (eventPoint) => MultiplayerChat.MovePointer(eventPoint.position.x / Theme.zoom, eventPoint.position.y / Theme.zoom)
    }

    // The channel's row. A box too short for it keeps it only for the choice of the channel, and a room's box, whose
    // channel is the room, has none.
    RowLayout {
        Layout.fillHeight: false
        visible: !box.isShort || MultiplayerChat.isChannelChoiceShown
        spacing: Theme.smallGap

        Dropdown {
            objectName: "chatBox.channel"
            Layout.fillWidth: true
            Layout.maximumWidth: Theme.controlWidth
            visible: MultiplayerChat.isChannelChoiceShown
            options: MultiplayerChat.channels
            current: MultiplayerChat.channelIndex
            onChosen: (index) => MultiplayerChat.ChooseChannel(index)
        }
        Label {
            Layout.fillWidth: true
            visible: MultiplayerChat.isConnected && !MultiplayerChat.isChannelChoiceShown
            text: MultiplayerChat.channelName
            font: Theme.nameFont
            color: Theme.mutedText
        }
        Label {
            Layout.fillWidth: true
            visible: !MultiplayerChat.isConnected
            text: qsTrId("info-chat reconnect")
            color: Theme.faintText
            font: Theme.smallFont
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: Theme.touch

        RowList {
            id: lines

            objectName: "chatBox.lines"
            anchors { fill: parent; rightMargin: box.usersShown ? users.width + Theme.smallGap : 0 }
            model: MultiplayerChat.lines
            spacing: Theme.px(1)
            onCountChanged: positionViewAtEnd()

            delegate: Text {
                required property var row

                width: lines.rowWidth
                leftPadding: Theme.px(6)
                rightPadding: Theme.px(6)
                wrapMode: Text.Wrap
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.bodyFont.pixelSize
                font.bold: row.kind === "admin"
                color: box.kindColor(row.kind)
                linkColor: Theme.info
                // The markup is ours: the line was escaped before its links were made.
                textFormat: Text.StyledText
                text: row.text
                onLinkActivated: (link) => MultiplayerChat.OpenLink(link)

                HoverHandler {
                    cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                }
            }
        }

        Card {
            id: users

            anchors { top: parent.top; bottom: parent.bottom; right: parent.right }
            // Over the lines it would hide what is being said: on a phone it takes less of the width instead.
            width: box.isWide ? Math.min(Theme.px(200), parent.width) : Math.round(parent.width * 0.4)
            visible: box.usersShown
            padding: Theme.smallGap

            contentItem: RowList {
                id: userList

                objectName: "chatBox.userList"
                model: MultiplayerChat.users
                spacing: 0
                emptyText: qsTrId("txt-no users")

                delegate: ListRow {
                    id: user

                    required property var row

                    objectName: "chatBox.user." + row.name
                    selected: MultiplayerChat.popupUser === row.name
                    onClicked: {
                        // A touch has no pointer that hovers: the row's middle stands for it.
                        const at = pointer.hovered ? pointer.point.position : mapToItem(box, width / 2, height / 2);
                        MultiplayerChat.ClickUser(row.name, at.x / Theme.zoom, at.y / Theme.zoom,
                                                  friendPopup.implicitWidth / Theme.zoom);
                    }

                    contentItem: RowLayout {
                        spacing: Theme.px(8)

                        Rectangle {
                            Layout.preferredWidth: Theme.px(10)
                            Layout.preferredHeight: Theme.px(10)
                            radius: width / 2
                            color: box.presenceColor(user.row.presence)
                        }
                        Label {
                            Layout.fillWidth: true
                            text: user.row.name
                            color: user.row.isAdministrator ? Theme.brass : Theme.text
                            font.family: Theme.bodyFamily
                            font.pixelSize: Theme.bodyFont.pixelSize
                            font.bold: user.row.isAdministrator
                        }
                    }
                }
            }
        }

        // Beside the pointer that opened it, within the box; it goes once the pointer strays from it.
        Card {
            id: friendPopup

            // The place is the box's; the pop-up stands in the part below the channel's row.
            readonly property point place: parent.mapFromItem(box, MultiplayerChat.popupX * Theme.zoom, MultiplayerChat.popupY * Theme.zoom)

            objectName: "chatBox.friendPopup"
            x: Math.max(0, Math.min(parent.width - width, place.x - width / 2))
            y: Math.max(0, Math.min(parent.height - height, place.y - height / 2))
            visible: MultiplayerChat.popupUser !== ""
            floating: true
            borderColor: Theme.darkBrass
            padding: Theme.smallGap

            contentItem: Button {
                objectName: "chatBox.friendButton"
                text: MultiplayerChat.popupAction
                iconName: "star"
                onClicked: MultiplayerChat.PopupButton()
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.fillHeight: false
        spacing: Theme.smallGap

        Field {
            id: input

            objectName: "chatBox.input"
            Layout.fillWidth: true
            placeholderText: MultiplayerChat.isConnected ? qsTrId("inpt-write message") : qsTrId("info-chat reconnect")
            onAccepted: box.sendInput()
            onActiveFocusChanged: MultiplayerChat.SetTyping(activeFocus)
            Keys.onEscapePressed: {
                MultiplayerChat.HidePopup();
                if (text.trim() === "")
                    clear();
                focus = false;
            }
        }
        IconButton {
            objectName: "chatBox.send"
            iconName: "send"
            primary: true
            onClicked: box.sendInput()
        }
        IconButton {
            objectName: "chatBox.users"
            iconName: "players"
            flat: true
            selected: box.usersShown
            tooltip: qsTrId("txt-players in chat")
            badgeText: MultiplayerChat.users.count > 0 ? String(MultiplayerChat.users.count) : ""
            onClicked: box.usersShown = !box.usersShown
        }
    }
}
