import QtQuick
import QtQuick.Layouts
import Salient

Card {
    objectName: "mapTools"
    floating: true
    padding: Theme.smallGap
    onVisibleChanged: if (!visible) DrawingManager.PutToolsAway()

    ColumnLayout {
        spacing: Theme.smallGap

        RowLayout {
            spacing: Theme.smallGap

            IconButton {
                objectName: "pen"
                iconName: "pen"
                tooltip: qsTrId("tooltip-pen")
                selected: DrawingManager.isPenOn
                onClicked: DrawingManager.SetDrawMode()
            }
            IconButton {
                objectName: "eraser"
                iconName: "eraser"
                tooltip: qsTrId("tooltip-eraser")
                selected: DrawingManager.isEraserOn
                onClicked: DrawingManager.SetEraseMode()
            }
            IconButton {
                objectName: "pen.undo"
                iconName: "undo"
                tooltip: qsTrId("tooltip-undo line")
                onClicked: DrawingManager.RemovePreviousLine()
            }
            IconButton {
                objectName: "importOverlay"
                iconName: "image"
                tooltip: qsTrId("tooltip-import overlay")
                onClicked: MapOverlayManager.OpenFileManager()
            }
        }

        PenOptionsView { visible: DrawingManager.isPenOn || DrawingManager.isEraserOn }

        Loader {
            visible: false
            active: MapOverlayManager.isPicking
            source: "OverlayPicker.qml"
        }
    }
}
