import QtQuick
import QtQuick.Layouts
import Salient

// The volumes, or in their place the playlist, over the music's controls.
ColumnLayout {
    spacing: Theme.smallGap

    ColumnLayout {
        visible: !SoundManager.isPlaylistShown
        spacing: Theme.gap

        VolumeSlider {
            text: qsTrId("txt-units volume")
            tooltip: qsTrId("tooltip-units volume")
            value: SoundManager.unitVolume
            onMoved: SoundManager.ChangeUnitVolume(value)
        }
        VolumeSlider {
            text: qsTrId("txt-weather volume")
            tooltip: qsTrId("tooltip-weather volume")
            value: SoundManager.weatherVolume
            onMoved: SoundManager.ChangeWeatherVolume(value)
        }
        VolumeSlider {
            text: qsTrId("txt-UI volume")
            tooltip: qsTrId("tooltip-UI volume")
            value: SoundManager.uiVolume
            onMoved: SoundManager.ChangeUIVolume_Slider(value)
        }
        VolumeSlider {
            text: qsTrId("txt-musics volume")
            tooltip: qsTrId("tooltip-music volume")
            value: SoundManager.musicVolume
            onMoved: SoundManager.ChangeMusicVolume(value)
        }
    }
    RowList {
        visible: SoundManager.isPlaylistShown
        model: SoundManager.playlist

        delegate: ListRow {
            required property string modelData

            text: modelData
            selected: modelData === SoundManager.currentMusic
            onClicked: SoundManager.PlayMusicByName(modelData)
        }
    }
    Label {
        Layout.fillWidth: true
        text: SoundManager.currentMusic
        font: Theme.controlFont
        color: Theme.brightBrass
        horizontalAlignment: Text.AlignHCenter
    }
    Row {
        Layout.alignment: Qt.AlignHCenter
        spacing: Theme.gap

        IconButton { iconName: "previous"; onClicked: SoundManager.PlayPreviousMusic() }
        IconButton { iconName: SoundManager.hasBeenPaused ? "play" : "pause"; onClicked: SoundManager.PlayPause() }
        IconButton { iconName: "forward"; onClicked: SoundManager.PlayNextMusic() }
        IconButton {
            objectName: "sound.playlist"
            iconName: "list"
            selected: SoundManager.isPlaylistShown
            tooltip: qsTrId("tooltip-playlist button")
            onClicked: SoundManager.ManagePlaylistPanel()
        }
    }
}
