import QtQuick
import QtQuick.Dialogs
import Salient

Item {
    FileDialog {
        title: qsTrId("btn-import overlay")
        currentFolder: MapOverlayManager.startFolder
        nameFilters: [qsTrId("txt-images") + " (*.jpg *.png *.jpeg)"]
        onAccepted: MapOverlayManager.Success(selectedFile)
        onRejected: MapOverlayManager.Cancel()
        Component.onCompleted: Qt.callLater(open)
    }
}
