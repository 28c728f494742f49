#pragma once

#include "content/record_lists.h"

#include <QString>

// What the store is asked to offer the current player.
struct CatalogueRequest {
    QString filterType;
    QString country;
    // In upgrade mode.
    const Unit* unitToUpgrade = nullptr;
};

// The player's own country, then those that will sell to it.
std::vector<QString> ListSupplierCountries();
// A fresh, priced unit for each kind on offer: commanders last, and otherwise the cheapest first.
UnitList BuildCatalogue(const UnitList& p_database, const CatalogueRequest& p_request, const UnitList& p_basket);
// The key of the text that says where such a unit can be deployed.
const char* DeploymentRuleKey(const Unit& p_unit);
