import QtQuick
import QtQuick.Templates as T
import Salient

// What all buttons share. They never take the keyboard, which belongs to the game's own key bindings.
T.AbstractButton {
    id: control

    property string tooltip
    // The whole of a caption that is cut short, which the tooltip shows first.
    property string wholeText: contentItem?.truncated ? contentItem.text : ""
    readonly property string explanation: wholeText === "" || tooltip.indexOf(wholeText) >= 0 ? tooltip
                                          : tooltip === "" ? wholeText : wholeText + "~~" + tooltip
    // It explains itself on a hold: with its tooltip, or with a card of its own.
    property bool explains: explanation !== ""

    implicitWidth: Math.max(Theme.touch, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.touch, implicitContentHeight + topPadding + bottomPadding)
    spacing: Theme.px(8)
    font: Theme.controlFont
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    opacity: enabled ? 1 : Theme.disabledOpacity

    Loader {
        anchors.fill: parent
        active: control.explanation !== ""
        sourceComponent: Tooltip { text: control.explanation; readable: control.wholeText !== "" }
    }

    // A finger that rests to read the tooltip must not also give the order: a button does not click after a hold
    // that somebody listens to.
    Connections {
        target: control.explains && App.touchInUse ? control : null

        function onPressAndHold() {}
    }
}
