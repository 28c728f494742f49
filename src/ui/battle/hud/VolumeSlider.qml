import QtQuick
import QtQuick.Layouts
import Salient

Slider {
    Layout.fillWidth: true
    stepSize: 0.01
    valueText: Math.round(100 * value) + "%"
}
