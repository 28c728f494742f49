import QtQuick
import Salient

// The root of every scene: its own screens, and above them what all scenes share.
Item {
    default property alias content: screens.data

    Item {
        id: screens
        anchors.fill: parent
    }

    OnDemand {
        when: Confirmation.shown

        ConfirmationView {}
    }

    ToastsView {}
}
