import QtQuick
import QtQuick.Layouts
import Salient

Pressable {
    id: control

    property string iconName
    // The one action that a screen leads to.
    property bool primary: false
    // An action that destroys something.
    property bool danger: false
    property bool flat: false
    property bool selected: false
    property bool alignLeft: false
    readonly property color foreground: primary ? Theme.ink : selected ? Theme.brightBrass : Theme.text

    implicitWidth: Math.max(Theme.px(Theme.compact ? 80 : 104), implicitContentWidth + leftPadding + rightPadding)
    horizontalPadding: Theme.px(Theme.compact ? 12 : 18)

    background: ButtonFace {
        control: control
        down: control.down
        flat: control.flat
        selected: control.selected
        base: control.primary ? Theme.brass : control.danger ? Theme.alarm : Theme.raised
    }

    contentItem: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight

        RowLayout {
            id: content

            x: control.alignLeft ? 0 : Math.round((parent.width - width) / 2)
            width: Math.min(implicitWidth, parent.width)
            height: parent.height
            spacing: control.spacing

            Icon {
                visible: name !== ""
                name: control.iconName
                size: Theme.px(20)
                tint: control.primary || control.danger ? control.foreground : Theme.brass
            }
            Label {
                Layout.fillWidth: true
                text: control.text
                font: control.font
                color: control.foreground
            }
        }
    }
}
