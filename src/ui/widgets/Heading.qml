import QtQuick
import QtQuick.Layouts
import Salient

// The caption of a section, with a rule to its right.
RowLayout {
    id: heading

    property string text

    Layout.fillWidth: true
    spacing: Theme.gap

    Label {
        text: App.Capitals(heading.text)
        color: Theme.brass
        font: Theme.captionFont
    }
    Divider {}
}
