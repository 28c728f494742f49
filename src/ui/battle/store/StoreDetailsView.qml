import QtQuick
import QtQuick.Layouts
import Salient

// The chosen unit's figures and options, then the basket.
ScrollPane {
    id: details

    readonly property bool hasChoice: StoreGO.selectedRow >= 0

    component Portrait: ColumnLayout {
        id: portrait

        required property var unit

        Layout.preferredWidth: Theme.controlWidth
        spacing: 0

        Picture { Layout.fillWidth: true; visible: !Theme.compact; implicitHeight: Theme.px(84); path: portrait.unit.picture }
        Label { Layout.fillWidth: true; text: portrait.unit.name; font: Theme.nameFont; horizontalAlignment: Text.AlignHCenter }
        UnitMarks { Layout.alignment: Qt.AlignHCenter; visible: StoreGO.upgradeMode; pictures: portrait.unit.options; icons: portrait.unit.abilities }
    }

    RowLayout {
        visible: details.hasChoice || StoreGO.upgradeMode

        Portrait { visible: StoreGO.upgradeMode; unit: StoreGO.upgradeFrom }
        Icon { visible: StoreGO.upgradeMode; name: "forward"; tint: Theme.brass }
        Portrait { unit: StoreGO.selected }
    }

    Paragraph {
        visible: !details.hasChoice && !StoreGO.upgradeMode && StoreGO.basket.count === 0
        topPadding: Theme.padding
        text: qsTrId("txt-store hint")
        color: Theme.mutedText
        horizontalAlignment: Text.AlignHCenter
    }

    Flow {
        Layout.fillWidth: true
        visible: details.hasChoice
        spacing: Theme.smallGap

        Repeater {
            model: StoreGO.options

            IconButton {
                required property var row

                objectName: "store.option." + row.name
                picture: row.picture
                iconSize: Theme.px(32)
                selected: row.isOn
                tooltip: qsTrId(row.tooltipKey)
                onClicked: StoreGO.SetOptionUnit(row.name)
            }
        }
        IconButton {
            objectName: "store.core"
            visible: StoreGO.offersCoreToggle
            iconName: selected ? "star" : "star-outline"
            selected: StoreGO.selected.isCore
            tooltip: qsTrId(selected ? "btn-remove core unit" : "btn-make core unit")
            onClicked: StoreGO.SetCoreUnit()
        }
    }

    Label {
        visible: figures.visible && !Theme.compact
        text: StoreGO.usedFrom
        font: Theme.smallFont
        color: Theme.mutedText
    }
    GridLayout {
        id: figures

        visible: details.hasChoice || StoreGO.upgradeMode
        columns: Theme.compact ? 3 : 2
        rowSpacing: Theme.smallGap
        columnSpacing: Theme.padding

        Repeater {
            model: StoreGO.figures

            RowLayout {
                id: figure

                required property var row

                Layout.preferredWidth: Theme.controlWidth
                spacing: Theme.smallGap

                Icon { size: Theme.smallIcon; name: figure.row.iconName; tint: Theme.brass }
                // A long name takes a second line rather than be cut.
                Label {
                    Layout.fillWidth: true
                    visible: !Theme.compact
                    text: qsTrId(figure.row.nameKey)
                    font: Theme.smallFont
                    color: Theme.mutedText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                }
                Label { text: figure.row.value; font: Theme.figureFont }
                Label {
                    Layout.fillWidth: Theme.compact
                    Layout.preferredWidth: Theme.px(30)
                    text: figure.row.compared
                    font: Theme.figureFont
                    color: figure.row.verdict > 0 ? Theme.good : figure.row.verdict < 0 ? Theme.bad : Theme.faintText
                }
            }
        }
    }

    Heading { visible: StoreGO.basket.count > 0; text: qsTrId("txt-basket") }
    Repeater {
        model: StoreGO.basket

        RowLayout {
            id: line

            required property var row
            required property int index

            spacing: 0

            ListRow {
                objectName: "store.basket." + line.index
                Layout.fillWidth: true
                horizontalPadding: Theme.gap
                striped: true
                tooltip: qsTrId("tooltip-basket slot duplicate")
                onClicked: StoreGO.DuplicateBasketUnit(line.index)

                contentItem: RowLayout {
                    UnitBadge { size: Theme.px(34); path: line.row.background; picture: line.row.picture }
                    Label { Layout.fillWidth: true; text: line.row.name; color: line.row.isCore ? Theme.brightBrass : Theme.text }
                    UnitMarks { pictures: line.row.options }
                    Figure { iconName: line.row.isPaidInHQPoints ? "hq" : "money"; text: line.row.price }
                }
            }
            IconButton { iconName: "close"; flat: true; onClicked: StoreGO.RemoveUnitFromBasket(line.index) }
        }
    }
}
