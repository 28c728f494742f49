import QtQuick
import Salient

Stage {
    Picture {
        anchors.fill: parent
        path: "UI/Wallpaper"
        crop: true
    }
}
