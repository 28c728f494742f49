import QtQuick
import QtQuick.Layouts
import Salient

SideSheet {
    id: chat

    function send() {
        if (BattleChat.SendMessage(input.text))
            input.clear();
    }

    objectName: "chat"
    height: Math.min(Theme.px(420), parent.height)
    implicitWidth: Theme.px(Theme.compact ? 400 : 460)
    title: qsTrId("btn-chat")
    iconName: "chat"
    onCloseRequested: BattleChat.ManageChatBox()

    // A realtime game talks in its room; a game by mail keeps its lines.
    Loader {
        Layout.fillWidth: true
        Layout.fillHeight: true
        active: BattleChat.isLive
        visible: active
        sourceComponent: ChatBox {}
    }

    RowList {
        id: list

        visible: !BattleChat.isLive
        model: BattleChat.lines
        spacing: Theme.smallGap
        onCountChanged: positionViewAtEnd()

        delegate: Paragraph {
            required property string modelData

            width: list.rowWidth
            leftPadding: Theme.px(6)
            text: modelData
        }
    }
    RowLayout {
        visible: !BattleChat.isLive
        spacing: Theme.smallGap

        Field {
            id: input

            objectName: "chat.input"
            Layout.fillWidth: true
            placeholderText: qsTrId("inpt-write message")
            onAccepted: chat.send()
        }
        IconButton {
            objectName: "chat.send"
            iconName: "send"
            primary: true
            onClicked: chat.send()
        }
    }
}
