import QtQuick
import QtQuick.Layouts
import Salient

Modal {
    id: view

    component Caption: Label { font: Theme.smallFont; color: Theme.mutedText }

    objectName: "heroesEditor"
    title: qsTrId("txt-heroes editor")
    iconName: "medal"
    preferredWidth: Theme.px(1000)
    preferredHeight: Theme.px(700)
    onCloseRequested: MainMenu.CloseAllPanel()

    header: [
        IconButton { objectName: "heroesEditor.new"; iconName: "plus"; flat: true; tooltip: qsTrId("btn-create hero"); onClicked: HeroesEditor.CreateHero() },
        Caption { visible: !Theme.compact; text: qsTrId("txt-edit mod") },
        Dropdown {
            objectName: "heroesEditor.mod"
            options: HeroesEditor.modChoices
            current: HeroesEditor.modChoice
            onChosen: index => HeroesEditor.SelectModToEdit(index)
        },
        Button { objectName: "heroesEditor.save"; text: qsTrId("btn-save file"); iconName: "save"; primary: true; onClicked: HeroesEditor.SaveAll() }
    ]

    RowLayout {
        spacing: Theme.padding

        ColumnLayout {
            Layout.fillWidth: false
            Layout.preferredWidth: Theme.px(Theme.compact ? 250 : 340)
            Layout.fillHeight: true
            spacing: Theme.gap

            Field {
                objectName: "heroesEditor.search"
                Layout.fillWidth: true
                placeholderText: qsTrId("inpt-search hero")
                text: HeroesEditor.search
                onTextEdited: HeroesEditor.SetSearch(text)
            }
            RowLayout {
                spacing: Theme.smallGap

                Dropdown {
                    Layout.fillWidth: true
                    implicitWidth: Theme.px(80)
                    options: HeroesEditor.countryNames
                    current: HeroesEditor.countryFilter
                    onChosen: index => HeroesEditor.SetCountryFilter(index)
                }
                Dropdown {
                    Layout.fillWidth: true
                    implicitWidth: Theme.px(80)
                    options: HeroesEditor.kindFilterNames
                    current: HeroesEditor.kindFilter
                    onChosen: index => HeroesEditor.SetKindFilter(index)
                }
            }
            EditorList {
                model: HeroesEditor.heroes
                selected: HeroesEditor.selectedRow
                emptyText: qsTrId("txt-no heroes")
                onChosen: index => HeroesEditor.SelectHeroRow(index)
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: Theme.gap

            Paragraph {
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: !HeroesEditor.hasSelection
                text: qsTrId("txt-choose a hero")
                color: Theme.faintText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            ScrollPane {
                objectName: "heroesEditor.form"
                visible: HeroesEditor.hasSelection

                RowLayout {
                    spacing: Theme.padding

                    Well {
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: Theme.px(Theme.compact ? 90 : 130)
                        implicitHeight: implicitWidth * 4 / 3

                        Picture { anchors { fill: parent; margins: Theme.smallGap } visible: HeroesEditor.picture !== ""; path: HeroesEditor.picture }
                        Icon { anchors.centerIn: parent; visible: HeroesEditor.picture === ""; name: "medal"; tint: Theme.faintText }
                    }
                    GridLayout {
                        Layout.fillWidth: true
                        columns: 2
                        rowSpacing: Theme.smallGap
                        columnSpacing: Theme.gap

                        Caption { text: qsTrId("txt-name") }
                        Caption { text: qsTrId("txt-country") }
                        Field {
                            objectName: "heroesEditor.name"
                            Layout.fillWidth: true
                            placeholderText: qsTrId("inpt-enter hero name")
                            text: (HeroesEditor.formVersion, HeroesEditor.name)
                            onEditingFinished: if (text !== HeroesEditor.name) HeroesEditor.SetHeroName(text)
                        }
                        Dropdown {
                            objectName: "heroesEditor.country"
                            Layout.fillWidth: true
                            options: HeroesEditor.countryNames
                            current: HeroesEditor.country
                            onChosen: index => HeroesEditor.SetHeroCountry(index)
                        }
                        Caption { text: qsTrId("txt-type") }
                        Item { implicitHeight: 1 }
                        Dropdown {
                            objectName: "heroesEditor.kind"
                            Layout.fillWidth: true
                            options: HeroesEditor.kindNames
                            current: HeroesEditor.kind
                            onChosen: index => HeroesEditor.SetHeroType(index)
                        }
                        Item { implicitHeight: 1 }
                        Caption { text: qsTrId("txt-start year") }
                        Caption { text: qsTrId("txt-stop year") }
                        IntegerInputField {
                            objectName: "heroesEditor.start"
                            Layout.fillWidth: true
                            text: (HeroesEditor.formVersion, HeroesEditor.startYear)
                            onEditingFinished: HeroesEditor.SetHeroStartYear(text)
                        }
                        IntegerInputField {
                            objectName: "heroesEditor.stop"
                            Layout.fillWidth: true
                            text: (HeroesEditor.formVersion, HeroesEditor.stopYear)
                            onEditingFinished: HeroesEditor.SetHeroStopYear(text)
                        }
                    }
                }
            }

            EditorActions {
                visible: HeroesEditor.hasSelection

                EditorAction { objectName: "heroesEditor.add"; label: qsTrId("btn-add"); iconName: "plus"; primary: true; onClicked: HeroesEditor.AddNewHero() }
                Spacer {}
                EditorAction { objectName: "heroesEditor.remove"; label: qsTrId("btn-remove"); iconName: "trash"; danger: true; onClicked: HeroesEditor.RemoveHero() }
            }
        }
    }
}
