import QtQuick
import QtQuick.Layouts
import Salient

SideSheet {
    id: chat

    function send() {
        if (ChatBox.SendMessage(input.text))
            input.clear();
    }

    objectName: "chat"
    height: Math.min(Theme.px(420), parent.height)
    title: qsTrId("btn-chat")
    iconName: "chat"
    onCloseRequested: ChatBox.ManageChatBox()

    RowList {
        id: list

        model: ChatBox.lines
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
