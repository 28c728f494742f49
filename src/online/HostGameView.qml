import QtQuick
import QtQuick.Layouts
import Salient

// The host tab: a map, and for each side a computer or a human, who plays first and its income.
RowLayout {
    spacing: Theme.padding

    ColumnLayout {
        Layout.fillWidth: false
        Layout.preferredWidth: Theme.px(Theme.compact ? 230 : 330)
        spacing: Theme.gap

        RowLayout {
            spacing: Theme.gap

            Field {
                objectName: "host.search"
                Layout.fillWidth: true
                placeholderText: qsTrId("txt-search")
                text: HostPanel.search
                onTextEdited: HostPanel.SetSearch(text)
            }
            // Where the player puts maps of its own to host.
            IconButton { objectName: "host.browse"; iconName: "folder"; flat: true; tooltip: qsTrId("tooltip-browse"); onClicked: HostPanel.Browse() }
        }
        FileList { panel: HostPanel; onChosen: index => HostPanel.MapChoice(index) }
    }

    Label {
        Layout.fillWidth: true
        visible: !HostPanel.isMapLoaded
        text: qsTrId("txt-choose scenario")
        color: Theme.mutedText
        horizontalAlignment: Text.AlignHCenter
    }

    ScrollPane {
        visible: HostPanel.isMapLoaded

        Label { Layout.fillWidth: true; text: HostPanel.title; font: Theme.titleFont }
        Paragraph { Layout.fillWidth: true; text: qsTrId("txt-pbem description"); color: Theme.mutedText }
        Heading { text: qsTrId("txt-countries") }
        Repeater {
            model: HostPanel.sides

            RowLayout {
                id: side

                required property var row
                required property int index

                spacing: Theme.gap

                PictureLabel { Layout.fillWidth: true; picture: side.row.flag; text: side.row.name }
                ControllerButton {
                    objectName: "host.side." + side.index + ".player"
                    isComputer: side.row.isComputer
                    onClicked: HostPanel.ChangeConfiguration(side.index, !side.row.isComputer)
                }
                Slider {
                    objectName: "host.side." + side.index + ".income"
                    Layout.fillWidth: false
                    // Room for the caption and its figure side by side in every language.
                    Layout.preferredWidth: Theme.px(Theme.compact ? 140 : 200)
                    text: qsTrId("txt-income")
                    tooltip: qsTrId("tooltip-host income")
                    valueText: side.row.income * 10 + "%"
                    to: HostPanel.highestIncome
                    stepSize: 1
                    value: side.row.income
                    onMoved: HostPanel.ChangePlayerIncome(side.index, value)
                }
                Toggle {
                    objectName: "host.side." + side.index + ".first"
                    Layout.fillWidth: false
                    text: qsTrId("txt-plays first")
                    tooltip: qsTrId("tooltip-plays first")
                    isOn: side.row.playsFirst
                    onClicked: HostPanel.SetPlaysFirst(side.index)
                }
            }
        }
        Toggle {
            objectName: "host.freeForAll"
            text: qsTrId("tggl-ffa")
            tooltip: qsTrId("tooltip-ffa")
            isOn: HostPanel.isFreeForAll
            onClicked: HostPanel.ToggleFreeForAll()
        }
    }
}
