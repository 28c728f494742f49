/*
 * Declares the campaign panel and the rows of its three lists. The QML side calls the selection
 * methods in the order country, front, year, and reads back the lists and properties that they
 * refill.
 */
#pragma once

#include "ui/panel.h"

// The value is what goes back to the selection methods, while the text is its translated form.
// Fronts and years carry no picture.
struct CampaignOption {
    Q_GADGET
    ROW_FIELD(QString, value)
    ROW_FIELD(QString, text)
    ROW_FIELD(QString, picture)
    ROW_FIELD(bool, isAvailable)

    bool operator==(const CampaignOption&) const = default;
};

// Starts a campaign, chosen by country, then front, then year.
class CampaignGO : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_ROWS(CampaignOption, countries)
    PANEL_ROWS(CampaignOption, fronts)
    PANEL_ROWS(CampaignOption, years)
    PANEL_PROPERTY(QString, selectedCountry)
    PANEL_PROPERTY(QString, selectedFront)
    PANEL_PROPERTY(QString, selectedDate)
    PANEL_PROPERTY(QString, scenarioName)
    PANEL_PROPERTY(QString, briefing)
    PANEL_PROPERTY(QString, preview)
    PANEL_PROPERTY(bool, canStart)

public:
    void OnShow() override;

    Q_INVOKABLE void Open();
    Q_INVOKABLE void SelectCountry_Toggle(const QString& p_country);
    Q_INVOKABLE void SelectFront_Toggle(const QString& p_front);
    // Loads the scenario as well, so canStart can turn true here and nowhere else.
    Q_INVOKABLE void SelectDate_Toggle(const QString& p_year);
    Q_INVOKABLE void StartNewCampaign();

private:
    void Choose(const QString& p_country, const QString& p_front, const QString& p_year);
};
