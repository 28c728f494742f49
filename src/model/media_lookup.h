#pragma once

#include <QString>

struct Hero;
class Tile;
class Unit;

// How units are drawn. The battle interface inherits it.
struct CounterStyle {
    static inline bool isNATO = false;
};

// Every lookup answers a reference: the absolute path of a mod's file, or else the path of a built-in resource without
// its extension ("Flags/France"). An empty one means none.
namespace StaticClass {
QString GetUISound(const QString& p_name);
QString GetAttackSound(const QString& p_name);
QString GetMovementSound(const QString& p_name);

inline constexpr int kTileVariants = 3;
// Draws a new variant of a forest or bocage at every call.
QString GetTileSprite(const Tile& p_tile);
// With the variant (1 to `kTileVariants`) chosen by the caller, for a picture that must stay the same.
QString GetTileSprite(const Tile& p_tile, int p_variant);

QString GetUnitSprite(const Unit& p_unit);
QString GetUnitBackground(const Unit& p_unit, const QString& p_notOriginalCountry = {});
// The square counter whose colour stands for a country.
QString GetBackgroundForColour(const QString& p_country);
QString GetModdedHeroSprite(const Hero& p_hero);
QString GetHeroIconSprite(const Unit& p_unit);
QString GetPoliticalSprite(const Unit& p_unit);
QString GetFlagSprite(const QString& p_country);
// A preview is named for the scenario's title, since the files of two battles may share a name. The name alone is
// for the baker, which draws the pictures; the lookup answers only a picture that exists.
QString ScenarioPreviewName(const QString& p_scenarioName);
QString GetScenarioPreview(const QString& p_scenarioName);
} // namespace StaticClass
