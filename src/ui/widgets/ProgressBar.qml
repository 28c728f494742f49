import QtQuick
import Salient

Well {
    id: bar

    // From 0 to 1.
    property real value: 0
    property color fill: Theme.brass

    implicitWidth: Theme.controlWidth
    implicitHeight: Theme.px(8)
    radius: Theme.px(2)

    Rectangle {
        width: Math.round(bar.width * Math.max(0, Math.min(1, bar.value || 0)))
        height: bar.height
        radius: bar.radius
        color: bar.fill
    }
}
