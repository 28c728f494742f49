import QtQuick
import QtQuick.Layouts
import Salient

Rectangle {
    property bool vertical: false

    Layout.fillWidth: !vertical
    Layout.fillHeight: vertical
    implicitWidth: Theme.hairline
    implicitHeight: Theme.hairline
    color: Theme.line
}
