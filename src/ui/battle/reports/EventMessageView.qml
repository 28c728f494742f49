import QtQuick
import QtQuick.Layouts
import Salient

SideSheet {
    objectName: "event"
    anchors.centerIn: parent
    width: Theme.px(500)
    height: Math.min(implicitHeight, parent.height - 2 * Theme.margin)
    borderColor: Theme.darkBrass
    title: UIManager.date
    iconName: "news"
    onCloseRequested: EventMessages.CloseFirst()

    header: Figure {
        visible: EventMessages.messages.length > 1
        iconName: "mail"
        text: EventMessages.messages.length
    }

    ReportPaper {
        Paragraph {
            objectName: "event.text"
            text: EventMessages.messages[0] ?? ""
            color: Theme.ink
            lineHeight: 1.25
        }
    }
    Button {
        objectName: "event.ok"
        Layout.alignment: Qt.AlignRight
        text: qsTrId("btn-ok")
        primary: true
        onClicked: EventMessages.CloseFirst()
    }
}
