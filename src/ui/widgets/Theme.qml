pragma Singleton
import QtQuick
import Salient

// Every colour, size and duration of the interface: a general staff's map table.
QtObject {
    // A phone held sideways: tighter spacing and smaller titles, but the same touch targets.
    readonly property bool compact: App.size.height < 600 || App.size.width < 1000
    readonly property real zoom: compact ? Math.min(1, App.size.width / 844, App.size.height / 390)
                                         : Math.max(Math.min(1, App.size.width / 1280, App.size.height / 720),
                                                    Math.min(App.size.width / 1536, App.size.height / 864))

    // A length of the design, in whole pixels of this window.
    function px(length: real): int {
        return Math.max(1, Math.round(length * zoom));
    }

    function faded(colour: color, opacity: real): color {
        return Qt.rgba(colour.r, colour.g, colour.b, opacity);
    }

    readonly property color backdrop: "#121416"
    readonly property color well: "#17191c"
    readonly property color panel: "#212428"
    readonly property color raised: "#2c3035"
    readonly property color hovered: "#393e44"
    readonly property color line: "#3b4046"
    readonly property color strongLine: "#5a6067"
    readonly property color stripe: "#0affffff"
    readonly property color highlight: "#16ffffff"
    readonly property color scrim: "#b00b0c0e"
    readonly property color shadow: "#0e000000"
    readonly property color clear: "transparent"

    readonly property color text: "#ece5d3"
    readonly property color mutedText: "#a8a596"
    readonly property color faintText: "#7d7d76"
    readonly property color ink: "#1d1a12"
    readonly property color paper: "#ddd3b8"

    readonly property color brass: "#cfa750"
    readonly property color brightBrass: "#e8c573"
    readonly property color darkBrass: "#8a6f35"
    readonly property color selection: "#30cfa750"
    readonly property color good: "#8fbf6f"
    readonly property color warning: "#e5a04a"
    readonly property color bad: "#e57563"
    readonly property color alarm: "#b03f31"
    readonly property color info: "#7fb0d4"

    readonly property real disabledOpacity: 0.38

    readonly property int hairline: Math.max(1, Math.floor(zoom))
    readonly property int radius: px(4)
    readonly property int smallGap: px(4)
    readonly property int gap: px(compact ? 6 : 10)
    readonly property int padding: px(compact ? 10 : 18)
    readonly property int margin: px(compact ? 6 : 24)
    readonly property int touch: px(44)
    readonly property int headerHeight: compact ? touch : px(56)
    readonly property int smallIcon: px(18)
    readonly property int icon: px(24)
    readonly property int largeIcon: px(40)
    readonly property int controlWidth: px(200)
    readonly property int scrollBarWidth: px(10)

    readonly property string bodyFamily: App.bodyFamily
    readonly property string condensedFamily: App.condensedFamily
    readonly property string slabFamily: App.slabFamily

    readonly property font displayFont: Qt.font({ family: slabFamily, pixelSize: px(compact ? 32 : 52), weight: Font.Bold })
    readonly property font headlineFont: Qt.font({ family: slabFamily, pixelSize: px(compact ? 22 : 32), weight: Font.Bold })
    readonly property font titleFont: Qt.font({ family: slabFamily, pixelSize: px(compact ? 18 : 22), weight: Font.Bold })
    readonly property font nameFont: Qt.font({ family: slabFamily, pixelSize: px(compact ? 15 : 17), weight: Font.Bold })
    readonly property font bodyFont: Qt.font({ family: bodyFamily, pixelSize: px(compact ? 14 : 15) })
    readonly property font smallFont: Qt.font({ family: bodyFamily, pixelSize: px(compact ? 12 : 13) })
    readonly property font controlFont: Qt.font({ family: condensedFamily, pixelSize: px(compact ? 15 : 17), weight: Font.Medium })
    readonly property font figureFont: Qt.font({ family: condensedFamily, pixelSize: px(compact ? 15 : 17), weight: Font.Bold })
    readonly property font badgeFont: Qt.font({ family: condensedFamily, pixelSize: px(12), weight: Font.Bold })
    // Set in capitals by App.Capitals, which knows how each language writes them.
    readonly property font captionFont: Qt.font({ family: condensedFamily, pixelSize: px(compact ? 12 : 13), weight: Font.Bold,
                                                  letterSpacing: zoom })

    readonly property int quick: 90
    readonly property int smooth: 180
    readonly property int holdDelay: 500
    readonly property int tooltipDelay: 750
    // One sweep of the bar that shows a wait of unknown length.
    readonly property int busySweep: 1200
}
