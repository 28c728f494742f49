import QtQuick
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

    wholeText: caption.truncated ? caption.text : ""
    // A button that shows its icon alone is as small as a touch allows.
    implicitWidth: Math.max(text !== "" ? Theme.px(Theme.compact ? 80 : 104) : Theme.touch, implicitContentWidth + leftPadding + rightPadding)
    horizontalPadding: Theme.px(Theme.compact ? 12 : 18)

    background: ButtonFace {
        control: control
        down: control.down
        flat: control.flat
        selected: control.selected
        base: control.primary ? Theme.brass : control.danger ? Theme.alarm : Theme.raised
    }

    // The icon and the caption sit side by side, centred; the caption is cut short only when the button is narrower
    // than both.
    contentItem: Item {
        id: content

        readonly property real used: Math.min(implicitWidth, width)

        // Whole pixels, so that a layout that gives the button what it asks leaves the caption whole.
        implicitWidth: (glyph.visible ? glyph.width : 0) + (glyph.visible && control.text !== "" ? control.spacing : 0)
                       + Math.ceil(caption.implicitWidth)
        implicitHeight: Math.max(glyph.visible ? glyph.height : 0, caption.implicitHeight)

        Icon {
            id: glyph

            x: control.alignLeft ? 0 : Math.round((content.width - content.used) / 2)
            anchors.verticalCenter: parent.verticalCenter
            visible: name !== ""
            name: control.iconName
            size: Theme.px(20)
            tint: control.primary || control.danger ? control.foreground : Theme.brass
        }
        Label {
            id: caption

            x: glyph.visible ? glyph.x + glyph.width + control.spacing : glyph.x
            width: Math.max(0, Math.min(Math.ceil(implicitWidth), content.width - x))
            height: parent.height
            showsWholeText: false
            text: control.text
            font: control.font
            color: control.foreground
        }
    }
}
