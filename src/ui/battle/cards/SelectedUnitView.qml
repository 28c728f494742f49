import QtQuick
import QtQuick.Layouts
import Salient

Card {
    objectName: "selectedCard"
    visible: SelectedUnitUI.shown
    floating: true
    borderColor: Theme.darkBrass
    padding: Theme.gap

    ColumnLayout {
        spacing: Theme.px(Theme.compact ? 3 : 8)

        RowLayout {
            spacing: Theme.smallGap

            UnitBadge {
                size: Theme.px(Theme.compact ? 44 : 56)
                path: SelectedUnitUI.face.counter
                picture: SelectedUnitUI.face.picture
            }
            Field {
                id: nameField

                readonly property string unitName: SelectedUnitUI.face.name

                objectName: "selected.name"
                Layout.fillWidth: true
                Layout.fillHeight: true
                implicitWidth: Theme.px(150)
                leftPadding: Theme.smallGap
                bottomPadding: marks.height
                autoScroll: activeFocus
                font: Theme.nameFont
                readOnly: !SelectedUnitUI.canRename
                background: Well { visible: nameField.activeFocus || nameField.hovered; focused: nameField.activeFocus }

                onUnitNameChanged: {
                    text = unitName;
                    focus = false;
                }
                onEditingFinished: {
                    if (text !== unitName)
                        text = UIManager.RenameUnit(text);
                    focus = false;
                }

                UnitByline {
                    id: marks

                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.smallGap }
                    face: SelectedUnitUI.face
                }
            }
            IconButton {
                objectName: "selected.more"
                flat: true
                iconName: SelectedUnitUI.isExtraOpen ? "chevron-down" : "chevron-up"
                tooltip: qsTrId("tooltip-show more stats button")
                onClicked: SelectedUnitUI.ManageMoreStatsPanel()
            }
        }
        FigureGrid { objectName: "selected"; model: SelectedUnitUI.figures }
        Item {
            property real openness: SelectedUnitUI.isExtraOpen ? 1 : 0

            Layout.fillWidth: true
            implicitHeight: Math.round(openness * (extra.y + extra.height))
            visible: openness > 0
            clip: true

            Behavior on openness { NumberAnimation { duration: Theme.smooth; easing.type: Easing.OutQuad } }

            Divider { width: parent.width }
            FigureGrid {
                id: extra

                objectName: "extra"
                y: Theme.px(Theme.compact ? 4 : 8)
                columns: 3
                columnSpacing: Theme.px(30)
                model: SelectedUnitUI.extraFigures
            }
        }
    }
}
