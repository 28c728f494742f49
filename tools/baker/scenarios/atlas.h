#pragma once

#include "source.h"

#include <QHash>

struct PlaceKind {
    QLatin1StringView keyword;
    QLatin1StringView tile;
    bool isMajor = false; // stands its ground against rivers and near neighbours
    bool isPort = false;
};

// In the order in which places claim room on a map.
inline constexpr PlaceKind kPlaceKinds[] = {
    {QLatin1StringView("city"), QLatin1StringView("City"), true},
    {QLatin1StringView("port"), QLatin1StringView("Harbour"), true, true},
    {QLatin1StringView("factory"), QLatin1StringView("Factory")},
    {QLatin1StringView("oil"), QLatin1StringView("Refinery")},
    {QLatin1StringView("town"), QLatin1StringView("Town")},
    {QLatin1StringView("haven"), QLatin1StringView("SmallHarbour"), false, true},
    {QLatin1StringView("village"), QLatin1StringView("Village")},
};

struct Place {
    QString name;
    QString country;
    const PlaceKind* kind = nullptr;
    Statement position; // its text is "latitude/longitude"
    // Kilometres a row of the coarsest map that shows it unasked; 0 for every map.
    int coarsestScale = 0;
};

// The places, rivers, railways and roads that all scenarios share.
class Atlas {
public:
    explicit Atlas(const QString& p_folder);

    const Place* Find(const QString& p_name) const;

    std::vector<Place> places; // by kind, and within a kind as written
    Section ways;

private:
    void ReadCountry(const Section& p_country);

    QHash<QString, size_t> _byName;
};
