import QtQuick
import Salient

// Explains its parent once the mouse or a finger has rested on it: with `text`, or with a `card` of any layout.
Item {
    id: tooltip

    property string text
    property Component card
    // Shows at once, and even when the player has switched tooltips off.
    property bool forced: false
    // Shows a text that is cut short on screen, even when the player has switched tooltips off.
    property bool readable: false
    property bool offset: true
    property real clearance: 0
    readonly property bool resting: visible && enabled && (App.touchInUse ? finger.active : mouse.hovered)
    readonly property bool showing: bubble.active

    anchors.fill: parent
    onRestingChanged: {
        if (!resting) {
            delay.stop();
            bubble.active = false;
        } else if ((card || text.trim() !== "") && (forced || readable || Tooltips.AreEnabled())) {
            delay.start();
        }
    }

    HoverHandler { id: mouse }
    PointHandler { id: finger; acceptedDevices: PointerDevice.TouchScreen }

    Timer {
        id: delay
        interval: tooltip.forced ? 0 : Theme.tooltipDelay
        onTriggered: bubble.active = true
    }

    Loader {
        id: bubble

        active: false
        sourceComponent: Item {
            Connections {
                target: Tooltips
                // A forced card stays for as long as the pointer does, whatever the pointer has just left.
                enabled: !(tooltip.forced && tooltip.card)

                function onDismissed() { bubble.active = false; }
            }

            Component {
                id: plainText

                Item {
                    implicitWidth: Math.ceil(words.contentWidth)
                    implicitHeight: Math.ceil(words.contentHeight)

                    Paragraph {
                        id: words
                        width: Theme.px(Theme.compact ? 460 : 380)
                        text: tooltip.text.split("~~").join("\n")
                    }
                }
            }

            PointerCard {
                objectName: "tooltip"
                offset: tooltip.offset
                clearance: tooltip.clearance
                content: tooltip.card ?? plainText
            }
        }
    }
}
