import QtQuick
import Salient

// One line of plain text, cut short when it does not fit. Names from files and other players are safe in it.
Text {
    color: Theme.text
    font: Theme.bodyFont
    textFormat: Text.PlainText
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter
}
