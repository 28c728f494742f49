import QtCharts
import QtQuick
import QtQuick.Layouts
import Salient

// A line for each player over the turns, and the key to their colours.
RowLayout {
    spacing: 0

    PaperChart {
        id: chart

        readonly property int dayLength: 24 * 60 * 60 * 1000

        function drawLine(player: var, time: var) {
            const colour = App.CentreColour(player.counter);
            const area = createSeries(ChartView.SeriesTypeArea, "", time, values);
            area.color = Theme.faded(colour, 0.5 / allSeries.length);
            area.borderColor = Theme.clear;
            const line = createSeries(ChartView.SeriesTypeLine, "", time, values);
            line.color = Qt.rgba(Math.max(0, colour.r - 0.15), Math.max(0, colour.g - 0.15), Math.max(0, colour.b - 0.15), 1);
            line.width = 2.57 * Theme.zoom;
            const dots = createSeries(ChartView.SeriesTypeScatter, "", time, values);
            dots.color = colour;
            dots.borderColor = line.color;
            dots.markerSize = Theme.px(player.points.length > 30 ? 6 : 11);
            for (const point of player.points) {
                for (const series of [area.upperSeries, line, dots])
                    series.append(point.x, point.y);
            }
        }

        function fitTime(moments: var) {
            const first = moments.reduce((a, b) => Math.min(a, b), moments[0] ?? 0);
            const last = moments.reduce((a, b) => Math.max(a, b), first);
            if (!GraphPanelGO.hasDates)
                return fitAxis(turns, first, last);
            dates.min = new Date(first);
            dates.max = new Date(Math.max(last, first + dayLength));
            dates.tickCount = Math.max(2, Math.min(5, new Set(moments).size));
            dates.labelsVisible = moments.length > 0;
        }

        objectName: "statistics.chart"
        Layout.fillWidth: true
        Layout.fillHeight: true

        Component.onCompleted: {
            // The dates name their months in the game's language, not the device's.
            chart.locale = Qt.locale(GraphPanelGO.dateLocale);
            const time = GraphPanelGO.hasDates ? dates : turns;
            const points = [].concat(...allSeries.map(player => Array.from(player.points)));
            allSeries.forEach(player => drawLine(player, time));
            [time, values].forEach(inkAxis);
            fitTime(points.map(point => point.x));
            fitAxis(values, points.reduce((low, point) => Math.min(low, point.y), 0),
                    points.reduce((high, point) => Math.max(high, point.y), 0));
        }

        ValuesAxis { id: values }
        ValuesAxis { id: turns }
        DateTimeAxis { id: dates; format: "d MMM yyyy" }
    }
    RowList {
        Layout.fillWidth: false
        Layout.preferredWidth: Theme.px(130)
        Layout.topMargin: Theme.padding
        model: GraphPanelGO.series
        delegate: Label {
            id: key

            required property var row

            width: Theme.px(120)
            height: Theme.icon
            leftPadding: Theme.px(20)
            text: row.name
            font: Theme.smallFont
            color: Theme.ink

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.px(14)
                height: width
                radius: width / 2
                color: App.CentreColour(key.row.counter)
                border.color: Theme.ink
            }
        }
    }
}
