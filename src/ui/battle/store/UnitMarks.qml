import QtQuick
import Salient

// The small badges of a unit's options and abilities.
Row {
    id: marks

    property var pictures: []
    property var icons: []

    spacing: Theme.px(2)

    Repeater {
        model: marks.pictures

        Picture {
            required property string modelData

            width: Theme.smallIcon
            height: Theme.smallIcon
            path: modelData
        }
    }
    Repeater {
        model: marks.icons

        Icon {
            required property string modelData

            size: Theme.smallIcon
            path: modelData
            tint: Theme.info
        }
    }
}
