import QtQuick
import QtQuick.Layouts
import Salient

Modal {
    id: view

    property int page: 0

    component Cells: GridLayout {
        Layout.fillWidth: true
        columns: 2
        rowSpacing: Theme.smallGap
        columnSpacing: 2 * Theme.padding
    }

    objectName: "generator"
    title: qsTrId("txt-random scenario generator")
    iconName: "dice"
    preferredWidth: Theme.px(960)
    preferredHeight: Theme.px(700)
    onCloseRequested: MapGeneratorGO.ManagePanel()

    RowLayout {
        Layout.fillHeight: false
        spacing: Theme.padding

        Tabs {
            objectName: "generator.tabs"
            options: [qsTrId("txt-players"), qsTrId("txt-configuration"), qsTrId("txt-landscape")]
            current: view.page
            onChosen: index => view.page = index
        }
        Button {
            objectName: "generator.start"
            text: qsTrId("btn-generate")
            iconName: "play"
            primary: true
            onClicked: MapGeneratorGO.StartGeneratingTheMap()
        }
    }

    StackLayout {
        currentIndex: view.page

        ScrollPane {
            RowLayout {
                spacing: Theme.gap

                Label { text: qsTrId("txt-number of players") }
                IntegerInputField {
                    objectName: "generator.players"
                    Layout.preferredWidth: Theme.px(70)
                    text: MapGeneratorGO.sides.count
                    onEditingFinished: {
                        MapGeneratorGO.ChangeAmountOfPlayers(text);
                        text = MapGeneratorGO.sides.count;
                    }
                }
                Spacer {}
                Button { text: qsTrId("tggl-random countries"); iconName: "dice"; onClicked: MapGeneratorGO.SetRandomCountryForAll() }
                Button { text: qsTrId("btn-swap human and computer"); iconName: "swap"; onClicked: MapGeneratorGO.SetAIForAll() }
            }

            Repeater {
                model: MapGeneratorGO.sides

                RowLayout {
                    id: side

                    required property var row
                    required property int index

                    spacing: Theme.gap

                    Label { Layout.preferredWidth: Theme.px(76); text: side.row.name }
                    Dropdown {
                        Layout.fillWidth: true
                        options: MapGeneratorGO.countryNames
                        pictures: MapGeneratorGO.countryFlags
                        current: side.row.country
                        onChosen: country => MapGeneratorGO.SelectCountryForPlayer(side.index, country)
                    }
                    Dropdown {
                        Layout.preferredWidth: Theme.px(160)
                        options: MapGeneratorGO.factionNames
                        current: side.row.faction
                        onChosen: faction => MapGeneratorGO.SelectFactionForPlayer(side.index, faction)
                    }
                    ControllerButton { isComputer: side.row.isComputer; onClicked: MapGeneratorGO.SetIsAIForPlayer(side.index) }
                    Toggle {
                        Layout.fillWidth: false
                        text: qsTrId("txt-plays first")
                        tooltip: qsTrId("tooltip-plays first")
                        isOn: side.row.playsFirst
                        onClicked: MapGeneratorGO.SetPlaysFirstForPlayer(side.index)
                    }
                }
            }
        }

        ScrollPane {
            Cells {
                columns: 3

                Repeater {
                    model: MapGeneratorGO.numbers

                    RowLayout {
                        id: number

                        required property var row
                        required property int index

                        Layout.preferredWidth: Theme.controlWidth

                        Label { Layout.fillWidth: true; text: qsTrId(number.row.labelKey) }
                        IntegerInputField {
                            objectName: number.row.labelKey
                            Layout.preferredWidth: Theme.px(84)
                            text: number.row.text
                            onTextEdited: MapGeneratorGO.ChangeNumber(number.index, text)
                        }
                    }
                }
            }
            Divider { Layout.fillWidth: true }
            Cells {
                Repeater {
                    model: MapGeneratorGO.toggles

                    ToggleCell { onClicked: MapGeneratorGO.Flip(index) }
                }
                Toggle {
                    Layout.fillWidth: true
                    text: qsTrId("tggl-vertical layout")
                    tooltip: qsTrId("tooltip-vertical layout")
                    isOn: MapGeneratorGO.isVerticalLayout
                    onClicked: MapGeneratorGO.SetVerticalLayout()
                }
                Toggle {
                    Layout.fillWidth: true
                    text: qsTrId("tggl-horizontal layout")
                    tooltip: qsTrId("tooltip-horizontal layout")
                    isOn: MapGeneratorGO.isHorizontalLayout
                    onClicked: MapGeneratorGO.SetHorizontalLayout()
                }
            }
        }

        ScrollPane {
            RowLayout {
                spacing: Theme.padding

                Label { text: qsTrId("txt-biome") }
                Dropdown {
                    options: MapGeneratorGO.seasonNames
                    current: MapGeneratorGO.season
                    onChosen: index => MapGeneratorGO.SelectSeason(index)
                }
            }
            Cells {
                Repeater {
                    model: MapGeneratorGO.sliders

                    SliderCell { onMoved: MapGeneratorGO.ChangeAmount(index, value) }
                }
            }
        }
    }
}
