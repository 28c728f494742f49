import QtQuick
import Salient

// A unit's picture on its country's counter.
Picture {
    id: badge

    property string picture
    property int size: Theme.touch

    implicitWidth: size
    implicitHeight: size

    Picture {
        anchors { fill: parent; margins: badge.size / 20 }
        path: badge.picture
        fallback: "Units/Null"
    }
}
