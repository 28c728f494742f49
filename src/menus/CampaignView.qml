import QtQuick
import QtQuick.Layouts
import Salient

Modal {
    objectName: "campaigns"
    title: qsTrId("btn-new campaign")
    iconName: "medal"
    preferredWidth: Theme.px(1100)
    preferredHeight: Theme.px(720)
    onCloseRequested: MainMenu.CloseAllPanel()

    header: IconButton { iconName: "help"; flat: true; tooltip: qsTrId("tooltip-campaign helper") }

    RowLayout {
        spacing: Theme.padding

        ScrollPane {
            Layout.fillWidth: false
            Layout.preferredWidth: Theme.px(Theme.compact ? 330 : 340)

            Heading { text: qsTrId("txt-country") }
            Repeater {
                model: CampaignGO.countries

                ListRow {
                    id: country

                    required property var row

                    objectName: "campaign." + row.value
                    Layout.fillWidth: true
                    visible: row.isAvailable
                    striped: true
                    selected: row.value === CampaignGO.selectedCountry
                    onClicked: CampaignGO.SelectCountry_Toggle(row.value)

                    contentItem: PictureLabel { picture: country.row.picture; text: country.row.text; font: Theme.nameFont }
                }
            }

            Heading { visible: CampaignGO.fronts.count > 0; text: qsTrId("txt-fronts") }
            RowLayout {
                spacing: Theme.gap

                Repeater {
                    model: CampaignGO.fronts

                    Button {
                        required property var row

                        objectName: "campaign." + row.value
                        Layout.fillWidth: true
                        text: row.text
                        selected: row.value === CampaignGO.selectedFront
                        onClicked: CampaignGO.SelectFront_Toggle(row.value)
                    }
                }
            }

            Heading { visible: CampaignGO.years.count > 0; text: qsTrId("txt-year") }
            GridLayout {
                columns: 4
                rowSpacing: Theme.gap
                columnSpacing: Theme.gap

                Repeater {
                    model: CampaignGO.years

                    Button {
                        required property var row

                        objectName: "campaign." + row.value
                        Layout.fillWidth: true
                        Layout.preferredWidth: Theme.touch
                        text: row.text
                        selected: row.value === CampaignGO.selectedDate
                        onClicked: CampaignGO.SelectDate_Toggle(row.value)
                    }
                }
            }
        }

        ColumnLayout {
            spacing: Theme.gap

            Well {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Picture { anchors { fill: parent; margins: Theme.hairline } path: CampaignGO.preview; crop: true }
            }
            Label { Layout.fillWidth: true; visible: CampaignGO.canStart; text: CampaignGO.scenarioName; font: Theme.titleFont }
            Paragraph { visible: CampaignGO.canStart && !Theme.compact; text: CampaignGO.briefing; maximumLineCount: 5; color: Theme.mutedText }
            RowLayout {
                Layout.fillHeight: false
                visible: CampaignGO.canStart

                IronManBadge { Layout.fillWidth: true }
                Button { objectName: "campaigns.start"; text: qsTrId("btn-start"); iconName: "play"; primary: true; onClicked: CampaignGO.StartNewCampaign() }
            }
        }
    }
}
