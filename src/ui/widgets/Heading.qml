import QtQuick
import QtQuick.Layouts
import Salient

// The caption of a section, with a rule to its right.
RowLayout {
    property alias text: caption.text

    Layout.fillWidth: true
    spacing: Theme.gap

    Label {
        id: caption
        color: Theme.brass
        font: Theme.captionFont
    }
    Divider {}
}
