import QtQuick
import QtQuick.Dialogs
import Salient

Item {
    // It can open only once it is in the window.
    Timer { interval: 1; running: true; onTriggered: dialog.open() }

    // The picker draws itself with the window's palette, which none of our own controls reads. Some of its parts are
    // always white, so it is a sheet of paper rather than one of our charcoal panels.
    Component.onCompleted: {
        const palette = Window.window.palette
        palette.window = Theme.paper
        palette.light = "#e8e0c9"
        palette.midlight = "#d6cba9"
        palette.button = "#cdbf9a"
        palette.mid = "#a89c7c"
        palette.dark = "#8a7f62"
        palette.shadow = "black"
        palette.base = "#f3eddc"
        palette.alternateBase = Theme.paper
        palette.windowText = Theme.ink
        palette.text = Theme.ink
        palette.buttonText = Theme.ink
        palette.brightText = Theme.ink
        palette.placeholderText = "#6b6552"
        palette.highlight = Theme.brass
        palette.highlightedText = Theme.ink
        palette.toolTipBase = Theme.paper
        palette.toolTipText = Theme.ink
    }

    FileDialog {
        id: dialog
        title: qsTrId("btn-load file")
        acceptLabel: qsTrId("btn-select")
        rejectLabel: qsTrId("btn-cancel")
        fileMode: FileDialog.OpenFile
        currentFolder: MapOverlayManager.startFolder
        nameFilters: [qsTrId("txt-images") + " (*.jpg *.png *.jpeg)"]
        defaultSuffix: "jpg"
        onAccepted: MapOverlayManager.Success(selectedFile)
        onRejected: MapOverlayManager.Cancel()
        Component.onDestruction: close()
    }
}
