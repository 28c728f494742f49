#pragma once

#include <QStringList>
#include <optional>
#include <span>

class Unit;

inline constexpr int kVeteranLevel = 3;

// Something that a unit can be bought with.
struct PurchaseOption {
    // A unit has at most one transport, and at most two loadouts.
    enum class Group { Training, Transport, Loadout };

    const char* name;
    const char* pictureName;
    const char* tooltipKey;
    bool Unit::*flag;
    Group group;
    int price;
    bool (*isOffered)(const Unit&);
    // Changes the unit's figures: with 1 when it is fitted, with -1 when it is taken off.
    void (*fit)(Unit&, int p_sign);
};

std::span<const PurchaseOption> PurchaseOptions();
// To be asked before any is fitted, since some would then rule themselves out.
std::vector<const PurchaseOption*> OptionsOfferedFor(const Unit& p_unit, bool p_isUpgrade);
int SurchargeOf(const PurchaseOption& p_option, const Unit& p_unit);
// Fits it or takes it off, price included. A third loadout is refused with a toast.
void ToggleOption(const PurchaseOption& p_option, Unit& o_unit);
QString PictureOf(const PurchaseOption& p_option, const Unit& p_unit);

// The pictures of the options that a unit carries, and of its special abilities.
QStringList FittedOptionPictures(const Unit& p_unit);
QStringList AbilityPictures(const Unit& p_unit);

std::optional<int16_t> TransportFuelOf(const Unit& p_unit);
void TrainToLevel(Unit& o_unit, int p_level);
