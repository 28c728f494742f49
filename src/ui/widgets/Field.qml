import QtQuick
import QtQuick.Templates as T
import Salient

// One line of input. Bind `text`; react to `textEdited`, `accepted` or `editingFinished`, which only the player causes.
T.TextField {
    id: control

    property bool secret: false

    implicitWidth: Theme.controlWidth
    implicitHeight: Theme.touch
    leftPadding: Theme.px(12)
    rightPadding: leftPadding
    verticalAlignment: TextInput.AlignVCenter
    font: Theme.bodyFont
    color: Theme.text
    selectionColor: Theme.brass
    selectedTextColor: Theme.ink
    selectByMouse: true
    echoMode: secret ? TextInput.Password : TextInput.Normal
    opacity: enabled ? 1 : Theme.disabledOpacity
    background: Well { focused: control.activeFocus }

    Keys.onEscapePressed: focus = false
    onVisibleChanged: if (!visible) focus = false

    Label {
        anchors { fill: parent; leftMargin: control.leftPadding; rightMargin: control.rightPadding }
        visible: control.length === 0 && control.preeditText === ""
        text: control.placeholderText
        color: Theme.faintText
    }
}
