import QtQuick
import QtQuick.Layouts
import Salient

Modal {
    id: view

    objectName: "countryEditor"
    title: qsTrId("txt-country editor")
    iconName: "flag"
    preferredWidth: Theme.px(760)
    preferredHeight: Theme.px(620)
    onCloseRequested: MainMenu.CloseAllPanel()

    header: [
        Label { visible: !Theme.compact; text: qsTrId("txt-edit mod"); font: Theme.smallFont; color: Theme.mutedText },
        Dropdown {
            objectName: "countryEditor.mod"
            options: CountryEditor.modChoices
            current: CountryEditor.modChoice
            onChosen: index => CountryEditor.SelectModToEdit(index)
        },
        Button { objectName: "countryEditor.save"; text: qsTrId("btn-save file"); iconName: "save"; primary: true; onClicked: CountryEditor.SaveAll() }
    ]

    EditorList {
        objectName: "countryEditor.list"
        model: CountryEditor.countries
        selected: CountryEditor.selectedRow
        emptyText: qsTrId("txt-no countries")
        onChosen: index => CountryEditor.SelectCountry(index)
    }

    RowLayout {
        Layout.fillHeight: false
        spacing: Theme.smallGap

        Field {
            objectName: "countryEditor.name"
            Layout.fillWidth: true
            placeholderText: qsTrId("inpt-enter country name")
            text: CountryEditor.countryName
            onTextEdited: CountryEditor.SetCountryName(text)
        }
        EditorAction { objectName: "countryEditor.new"; label: qsTrId("btn-create country"); iconName: "plus"; onClicked: CountryEditor.CreateNewCountry() }
        EditorAction { objectName: "countryEditor.add"; enabled: CountryEditor.isCreating; label: qsTrId("btn-add"); iconName: "check"; primary: true; onClicked: CountryEditor.AddCountryToList() }
        EditorAction { objectName: "countryEditor.remove"; enabled: CountryEditor.hasSelection; label: qsTrId("btn-remove"); iconName: "trash"; danger: true; onClicked: CountryEditor.RemoveCountry() }
    }
}
