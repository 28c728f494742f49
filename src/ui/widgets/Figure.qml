import QtQuick
import Salient

// A number with the icon that says what it counts, and perhaps a note such as "(+40)".
Item {
    id: figure

    property alias iconName: icon.name
    property alias iconSize: icon.size
    property alias tint: icon.tint
    property alias text: value.text
    property alias color: value.color
    property alias note: note.text
    property alias noteColor: note.color
    property string tooltip

    implicitWidth: content.implicitWidth
    implicitHeight: Math.max(icon.size, value.implicitHeight)

    Row {
        id: content

        height: parent.height
        spacing: Theme.px(5)

        Icon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            visible: name !== ""
            size: Theme.smallIcon
            tint: Theme.brass
        }
        Label {
            id: value
            height: parent.height
            font: Theme.figureFont
        }
        Label {
            id: note
            height: parent.height
            font: Theme.smallFont
            color: Theme.mutedText
        }
    }

    Tooltip { text: figure.tooltip }
}
