import QtQuick
import Salient

// A built-in picture by resource path or a mod's picture by file path, drawn for the size at which it is shown.
Item {
    id: picture

    property string path
    property string fallback
    property color tint: Theme.clear
    property bool crop: false
    property alias mirror: image.mirror

    implicitWidth: Theme.largeIcon
    implicitHeight: Theme.largeIcon

    Image {
        id: image

        // Anchors take hold only once an item is complete, and drawing before that would be wasted.
        property bool complete: false

        anchors.fill: parent
        fillMode: picture.crop ? Image.PreserveAspectCrop : Image.PreserveAspectFit
        source: complete && picture.width >= 1 && picture.height >= 1
                ? App.PictureUrl(picture.path, picture.fallback, Qt.size(picture.width, picture.height), picture.tint, picture.crop)
                : ""

        Component.onCompleted: complete = true
    }
}
