import QtCharts
import QtQuick
import Salient

// A chart of the statistics, in ink on paper.
ChartView {
    readonly property var allSeries: Array.from({ length: GraphPanelGO.series.count }, (_, i) => GraphPanelGO.series.At(i))

    function inkAxis(axis: var) {
        axis.labelsFont = Theme.smallFont;
        axis.labelsColor = Theme.ink;
        axis.color = Theme.faded(Theme.ink, 0.6);
        axis.gridLineColor = Theme.faded(Theme.ink, 0.15);
    }

    // Whole, round steps from 0 or below to just past the highest value.
    function fitAxis(axis: var, lowest: real, highest: real) {
        const rough = Math.max(1, (highest - lowest) / 6);
        const magnitude = Math.pow(10, Math.floor(Math.log10(rough)));
        const step = magnitude * [1, 2, 5, 10].find(factor => factor * magnitude >= rough);
        const first = Math.floor(lowest / step);
        const last = Math.floor(highest / step) + 1;
        axis.min = first * step;
        axis.max = last * step;
        axis.tickCount = last - first + 1;
        axis.labelFormat = "%.0f";
    }

    antialiasing: true
    backgroundColor: Theme.clear
    legend.visible: false
    margins { left: 0; right: 0; top: 0; bottom: 0 }
}
