import QtQuick
import QtQuick.Templates as T
import Salient

// Several lines of input.
Well {
    id: box

    property alias text: area.text
    property alias readOnly: area.readOnly
    property alias placeholderText: placeholder.text

    signal textEdited
    signal editingFinished

    implicitWidth: Theme.controlWidth
    implicitHeight: Theme.px(110)
    focused: area.activeFocus

    Flickable {
        anchors { fill: parent; margins: Theme.hairline }
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        T.ScrollBar.vertical: ScrollBar {}

        T.TextArea.flickable: T.TextArea {
            id: area

            implicitHeight: contentHeight + topPadding + bottomPadding
            padding: Theme.px(12)
            font: Theme.bodyFont
            color: Theme.text
            selectionColor: Theme.brass
            selectedTextColor: Theme.ink
            selectByMouse: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap

            Keys.onEscapePressed: focus = false
            onVisibleChanged: if (!visible) focus = false
            onTextChanged: if (activeFocus) box.textEdited()
            onEditingFinished: box.editingFinished()
        }
    }

    Label {
        id: placeholder
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: area.padding }
        visible: area.length === 0
        color: Theme.faintText
    }
}
