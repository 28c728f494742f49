import QtQuick
import Salient

// One line of plain text, cut short when it does not fit. Names from files and other players are safe in it.
// A text cut short shows itself whole when the mouse or a finger rests on it; the control whose caption it is does
// that in its own tooltip instead.
Text {
    id: label

    property bool showsWholeText: parent?.contentItem !== label || parent?.wholeText === undefined

    color: Theme.text
    font: Theme.bodyFont
    textFormat: Text.PlainText
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter

    // By name, since the tooltip's own text is a label.
    Loader {
        anchors.fill: parent
        active: label.truncated && label.showsWholeText && label.text !== ""
        source: active ? "Tooltip.qml" : ""
        onLoaded: {
            item.readable = true;
            item.text = Qt.binding(() => label.text);
        }
    }
}
