import QtQuick
import Salient

// A name with a small picture before it, such as a country and its flag.
Label {
    property string picture

    leftPadding: picture ? image.width + Theme.px(8) : 0
    font: Theme.controlFont

    Picture {
        id: image

        anchors.verticalCenter: parent.verticalCenter
        width: Theme.px(30)
        height: Theme.px(24)
        path: parent.picture
    }
}
