#pragma once

#include "ui/panel.h"

#include <QStringList>

// One player in a chart.
struct ChartSeries {
    Q_GADGET
    ROW_FIELD(QString, name)
    // The series takes the colour at the centre of this picture.
    ROW_FIELD(QString, counter)
    // Of a bar
    ROW_FIELD(int, total)
    // Of a line: x is a turn, or a date in milliseconds since 1970.
    ROW_FIELD(QVariantList, points)

    bool operator==(const ChartSeries&) const = default;
};

// Compares the players: their running totals as bars, or their figures turn by turn as lines.
class GraphPanelGO : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(bool, isBarChart)
    PANEL_PROPERTY(bool, hasDates)
    // The locale whose month names the dates along the lines take: the game's language, not the device's.
    PANEL_PROPERTY(QString, dateLocale)
    // The text keys of the figures that this kind of chart offers, and the place among them of the one drawn.
    PANEL_PROPERTY(QStringList, figureKeys)
    PANEL_PROPERTY(int, figure)
    PANEL_ROWS(ChartSeries, series)

public:
    void OnCreate() override;

    Q_INVOKABLE void ManageGraphPanel();
    Q_INVOKABLE void SwitchGraphBarChart();
    Q_INVOKABLE void ChooseFigure(int p_figure);

private:
    void GenerateBarChart(int p_figure);
    void GenerateGraphChart(int p_figure);
};
