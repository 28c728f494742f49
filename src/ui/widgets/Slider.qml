import QtQuick
import QtQuick.Templates as T
import Salient

// React to `moved`, which only the player causes. With a `text`, the caption and `valueText` stand above the track.
T.Slider {
    id: control

    property string text
    property string valueText
    property string tooltip

    implicitWidth: Theme.controlWidth
    implicitHeight: Theme.touch
    topPadding: text ? caption.implicitHeight : 0
    snapMode: T.Slider.SnapAlways
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    opacity: enabled ? 1 : Theme.disabledOpacity

    Label {
        id: caption
        anchors { left: parent.left; right: figure.left; rightMargin: Theme.gap }
        showsWholeText: false
        text: control.text
    }
    Label {
        id: figure
        anchors { right: parent.right; baseline: caption.baseline }
        text: control.valueText
        font: Theme.figureFont
        color: Theme.brightBrass
    }
    // A caption cut short is told whole before the explanation.
    Tooltip {
        text: caption.truncated ? caption.text + (control.tooltip ? "~~" + control.tooltip : "") : control.tooltip
        readable: caption.truncated
    }

    background: Rectangle {
        y: control.topPadding + Math.round((control.availableHeight - height) / 2)
        width: control.width
        height: Theme.px(4)
        radius: height / 2
        color: Theme.line

        Rectangle {
            width: knob.x + knob.width / 2
            height: parent.height
            radius: parent.radius
            color: Theme.brass
        }
    }

    handle: Rectangle {
        id: knob

        x: control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + Math.round((control.availableHeight - height) / 2)
        implicitWidth: Theme.px(20)
        implicitHeight: implicitWidth
        radius: width / 2
        color: control.pressed || control.hovered ? Theme.brightBrass : Theme.text
        border { color: Theme.panel; width: Theme.px(2) }
    }
}
