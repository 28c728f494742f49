import QtQuick

// Builds a screen only while it is wanted, so that a scene starts fast and closed panels cost nothing.
Loader {
    property bool when: false
    default property Component view

    anchors.fill: parent
    active: when
    sourceComponent: view
}
