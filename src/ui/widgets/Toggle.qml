import QtQuick
import Salient

// A labelled switch. It only shows `isOn`: flipping that is the business of whoever handles `clicked`.
Pressable {
    id: control

    property bool isOn: false

    leftPadding: track.width + Theme.px(10)

    contentItem: Label {
        text: control.text
        wrapMode: Text.Wrap
        maximumLineCount: 2
    }

    Rectangle {
        id: track

        anchors.verticalCenter: parent.verticalCenter
        width: Theme.px(40)
        height: 2 * Theme.px(11)
        radius: height / 2
        color: control.isOn ? Theme.brass : Theme.well
        border.width: Theme.hairline
        border.color: control.isOn ? Theme.brightBrass : control.hovered ? Theme.mutedText : Theme.strongLine

        Rectangle {
            x: control.isOn ? parent.width - width - y : y
            y: Theme.px(4)
            width: height
            height: parent.height - 2 * y
            radius: height / 2
            color: control.isOn ? Theme.ink : Theme.mutedText

            Behavior on x { NumberAnimation { duration: Theme.quick } }
        }
    }
}
