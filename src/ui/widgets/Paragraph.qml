import QtQuick
import QtQuick.Layouts
import Salient

// Plain text that wraps.
Label {
    Layout.fillWidth: true
    wrapMode: Text.Wrap
    elide: Text.ElideNone
    verticalAlignment: Text.AlignTop
    lineHeight: 1.15
}
