import QtQuick
import QtQuick.Layouts
import Salient

// The line under a unit's name: its flag, class, rank and health.
RowLayout {
    id: marks

    required property var face

    spacing: Theme.px(6)

    Picture { implicitWidth: Theme.px(21); implicitHeight: Theme.px(14); path: marks.face.flag }
    Picture {
        implicitWidth: Theme.px(26)
        implicitHeight: Theme.smallIcon
        path: marks.face.typeIcon
        fallback: "UI/Icons/unit"
        tint: Theme.mutedText
    }
    Icon { size: Theme.smallIcon; path: marks.face.rank; fallback: "UI/Icons/star"; tint: Theme.clear }
    ProgressBar {
        Layout.fillWidth: true
        implicitWidth: Theme.largeIcon
        implicitHeight: Theme.px(6)
        value: marks.face.health
        fill: value > 0.5 ? Theme.good : value > 0.25 ? Theme.warning : Theme.bad
    }
}
