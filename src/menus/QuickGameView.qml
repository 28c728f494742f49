import QtQuick
import QtQuick.Layouts
import Salient

Modal {
    id: view

    readonly property bool hasChoice: TwoPlayers.selectedPath !== ""

    objectName: "scenarios"
    title: qsTrId("txt-scenarios")
    iconName: "map"
    preferredWidth: Theme.px(1200)
    preferredHeight: Theme.px(760)
    onCloseRequested: MainMenu.CloseAllPanel()

    header: IconButton { iconName: "folder"; flat: true; tooltip: qsTrId("tooltip-browse"); onClicked: TwoPlayers.Browse() }

    RowLayout {
        spacing: Theme.padding

        ColumnLayout {
            Layout.fillWidth: false
            Layout.preferredWidth: Theme.px(Theme.compact ? 230 : 330)
            spacing: Theme.gap

            Field {
                objectName: "scenarios.search"
                Layout.fillWidth: true
                placeholderText: qsTrId("txt-search")
                text: TwoPlayers.search
                onTextEdited: TwoPlayers.SetSearch(text)
            }
            FileList { panel: TwoPlayers; onChosen: index => TwoPlayers.MapChoice(index) }
        }

        Label {
            Layout.fillWidth: true
            visible: !view.hasChoice
            text: qsTrId(TwoPlayers.isLoading ? "txt-loading" : "txt-choose scenario")
            color: Theme.mutedText
            horizontalAlignment: Text.AlignHCenter
        }

        ColumnLayout {
            visible: view.hasChoice
            spacing: Theme.gap

            ScrollPane {
                RowLayout {
                    spacing: Theme.padding

                    Picture {
                        visible: !Theme.compact && path !== ""
                        implicitWidth: Theme.px(330)
                        implicitHeight: Theme.px(210)
                        path: TwoPlayers.preview
                        crop: true
                    }
                    ColumnLayout {
                        Layout.alignment: Qt.AlignTop
                        spacing: Theme.smallGap

                        Label { Layout.fillWidth: true; text: TwoPlayers.title; font: Theme.titleFont }
                        Label { text: TwoPlayers.mapSize; font: Theme.smallFont; color: Theme.brass }
                        Paragraph { visible: !Theme.compact; text: TwoPlayers.briefing; maximumLineCount: 8; color: Theme.mutedText }
                    }
                }

                Heading { text: qsTrId("txt-countries") }
                Repeater {
                    model: TwoPlayers.sides

                    RowLayout {
                        id: side

                        required property var row
                        required property int index

                        spacing: Theme.gap

                        PictureLabel { Layout.fillWidth: true; picture: side.row.flag; text: side.row.name }
                        ControllerButton {
                            objectName: "side." + side.index + ".player"
                            isComputer: side.row.isComputer
                            onClicked: TwoPlayers.ChangeConfiguration(side.index, !side.row.isComputer)
                        }
                        Slider {
                            objectName: "side." + side.index + ".income"
                            Layout.fillWidth: false
                            Layout.preferredWidth: Theme.px(Theme.compact ? 130 : 200)
                            text: qsTrId("txt-income")
                            tooltip: qsTrId("tooltip-income")
                            valueText: side.row.income * 10 + "%"
                            to: TwoPlayers.highestIncome
                            stepSize: 1
                            value: side.row.income
                            onMoved: TwoPlayers.ChangePlayerIncome(side.index, value)
                        }
                        Toggle {
                            objectName: "side." + side.index + ".first"
                            Layout.fillWidth: false
                            text: qsTrId("txt-plays first")
                            tooltip: qsTrId("tooltip-plays first")
                            isOn: side.row.playsFirst
                            onClicked: TwoPlayers.SetPlaysFirst(side.index)
                        }
                    }
                }

                Heading { text: qsTrId("txt-configuration") }
                RowLayout {
                    spacing: Theme.gap

                    Toggle {
                        objectName: "scenarios.freeForAll"
                        Layout.fillWidth: true
                        text: qsTrId("tggl-ffa")
                        tooltip: qsTrId("tooltip-ffa")
                        isOn: TwoPlayers.isFreeForAll
                        onClicked: TwoPlayers.ToggleFreeForAll()
                    }
                    Toggle {
                        objectName: "scenarios.lock"
                        Layout.fillWidth: true
                        text: qsTrId("txt-lock file")
                        tooltip: qsTrId("tooltip-lock file")
                        isOn: TwoPlayers.isLocked
                        onClicked: TwoPlayers.ToggleLock()
                    }
                    Toggle {
                        objectName: "scenarios.byMail"
                        Layout.fillWidth: true
                        text: qsTrId("tggl-offline multiplayer")
                        tooltip: qsTrId("tooltip-offline multiplayer")
                        isOn: TwoPlayers.isByMail
                        onClicked: TwoPlayers.ToggleByMail()
                    }
                }
            }

            Divider { Layout.fillWidth: true }
            RowLayout {
                Layout.fillHeight: false
                spacing: Theme.gap

                IronManBadge {}
                Label {
                    Layout.fillWidth: true
                    text: TwoPlayers.hint
                    font: Theme.smallFont
                    color: Theme.warning
                    horizontalAlignment: Text.AlignRight
                }
                Button {
                    objectName: "scenarios.start"
                    enabled: TwoPlayers.canStart
                    text: qsTrId("btn-start")
                    iconName: "play"
                    primary: true
                    onClicked: TwoPlayers.Start2PlayersGame()
                }
            }
        }
    }
}
