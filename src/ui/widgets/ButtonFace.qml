import QtQuick
import QtQuick.Templates as T
import Salient

// The plate behind anything that can be pressed.
Rectangle {
    required property T.Control control
    property bool down: false
    property bool selected: false
    property bool flat: false
    property color base: Theme.raised
    readonly property bool lit: control.hovered && control.enabled && !App.touchInUse

    radius: Theme.radius
    color: flat ? (selected ? Theme.selection : down || lit ? Theme.highlight : Theme.clear)
                : down ? Qt.darker(base, 1.2)
                       : Qt.lighter(selected ? Qt.tint(base, Theme.selection) : base, lit ? 1.18 : 1)
    border.width: flat && !control.visualFocus ? 0 : Theme.hairline
    border.color: selected || control.visualFocus ? Theme.brass : Qt.lighter(base, lit ? 1.9 : 1.45)
}
