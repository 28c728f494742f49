import QtCharts
import QtQuick
import QtQuick.Layouts
import Salient

// A bar for each player, the longest at the top.
ScrollPane {
    id: pane

    PaperChart {
        id: chart

        // The chart reads its labels as markup.
        function labelOf(bar: var): string {
            return bar.name.replace(/&/g, "&amp;").replace(/</g, "&lt;") + " &nbsp;<b>" + bar.total + "</b>";
        }

        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(pane.height, Theme.px(30) * (allSeries.length + 2))
        animationOptions: ChartView.SeriesAnimations
        animationDuration: Theme.smooth

        Component.onCompleted: {
            const rising = allSeries.slice().reverse();
            names.categories = rising.map(labelOf);
            // Only a set can have a colour, so each player has one that is empty but for its own place.
            for (const bar of rising) {
                const set = bars.append(bar.name, rising.map(other => other === bar ? bar.total : 0));
                set.color = App.CentreColour(bar.counter);
                set.borderColor = Theme.ink;
            }
            [names, values].forEach(inkAxis);
            fitAxis(values, 0, Math.max(0, ...rising.map(bar => bar.total)));
        }

        HorizontalStackedBarSeries {
            id: bars

            barWidth: Math.min(0.7, Theme.px(48) * chart.allSeries.length / Math.max(1, chart.height))
            axisX: ValuesAxis { id: values }
            axisY: BarCategoryAxis { id: names; gridVisible: false; truncateLabels: false }
        }
    }
}
