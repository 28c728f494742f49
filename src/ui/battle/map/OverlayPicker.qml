import QtQuick
import QtQuick.Dialogs
import Salient

Item {
    // It can open only once it is in the window.
    Timer { interval: 1; running: true; onTriggered: dialog.open() }

    FileDialog {
        id: dialog
        title: qsTrId("btn-import overlay")
        currentFolder: MapOverlayManager.startFolder
        nameFilters: [qsTrId("txt-images") + " (*.jpg *.png *.jpeg)"]
        onAccepted: MapOverlayManager.Success(selectedFile)
        onRejected: MapOverlayManager.Cancel()
        Component.onDestruction: close()
    }
}
