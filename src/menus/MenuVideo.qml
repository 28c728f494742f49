import QtQuick
import QtMultimedia
import Salient

// A mod's video in place of the wallpaper. One that cannot be played leaves the wallpaper in sight.
VideoOutput {
    id: screen

    fillMode: VideoOutput.PreserveAspectCrop

    MediaPlayer {
        source: "file://" + MainMenu.video.split("/").map(encodeURIComponent).join("/")
        loops: MediaPlayer.Infinite
        videoOutput: screen
        audioOutput: AudioOutput { volume: MainMenu.videoVolume }
        onMediaStatusChanged: if (mediaStatus === MediaPlayer.LoadedMedia) play()
    }
}
