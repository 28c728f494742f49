import QtQuick
import QtQuick.Layouts
import Salient

// The chat: the channel, its lines, who is there, and the field. Place it with one line wherever players talk; the
// list of users stands beside the lines when there is room, and over them on a phone.
ColumnLayout {
    id: box

    readonly property bool isWide: width >= Theme.px(560)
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

    RowLayout {
        Layout.fillHeight: false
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
        Spacer {}
        IconButton {
            objectName: "chatBox.users"
            iconName: "players"
            flat: true
            selected: box.usersShown
            badgeText: MultiplayerChat.users.count > 0 ? String(MultiplayerChat.users.count) : ""
            onClicked: box.usersShown = !box.usersShown
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: Theme.touch

        RowList {
            id: lines

            objectName: "chatBox.lines"
            anchors { fill: parent; rightMargin: box.isWide && box.usersShown ? users.width + Theme.smallGap : 0 }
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
            width: Math.min(Theme.px(200), parent.width)
            visible: box.usersShown
            floating: !box.isWide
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
                    onClicked: MultiplayerChat.ClickUser(row.name)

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

        Card {
            id: friendPopup

            objectName: "chatBox.friendPopup"
            // Over the lines, beside the list, whichever side of the screen the box stands on.
            anchors {
                left: parent.left
                right: users.visible ? users.left : parent.right
                rightMargin: users.visible ? Theme.smallGap : 0
                bottom: parent.bottom
            }
            visible: MultiplayerChat.popupUser !== ""
            floating: true
            borderColor: Theme.darkBrass

            contentItem: RowLayout {
                spacing: Theme.smallGap

                Label { Layout.fillWidth: true; Layout.minimumWidth: 0; text: MultiplayerChat.popupUser; font: Theme.nameFont }
                Button {
                    objectName: "chatBox.friendButton"
                    text: MultiplayerChat.popupAction
                    iconName: "star"
                    onClicked: MultiplayerChat.PopupButton()
                }
                IconButton { iconName: "close"; flat: true; onClicked: MultiplayerChat.HidePopup() }
            }
        }
    }

    RowLayout {
        Layout.fillHeight: false
        spacing: Theme.smallGap

        Field {
            id: input

            objectName: "chatBox.input"
            Layout.fillWidth: true
            placeholderText: qsTrId("inpt-write message")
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
    }
}
