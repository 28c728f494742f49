import QtQuick
import Salient

// One of the interface's icons, in any colour.
Picture {
    property string name
    property int size: Theme.icon

    implicitWidth: size
    implicitHeight: size
    path: name ? "UI/Icons/" + name : ""
    tint: Theme.text
}
