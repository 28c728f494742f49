#pragma once

#include "model/stream/record.h"

#include <QString>

#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

struct Policy;

// The national choices that a side buys with HQ points.
class Policies {
public:
    // A side holds at most one policy of each category. Both enumerations are stored in game files by value.
    enum class Categories : int32_t {
        Doctrines,
        Units_production,
        Infrastructures,
        Military_tactics,
        Conscription,
        Occupation,
        Economy,
        Field_modifications,
        National_focuses,
    };

    enum class Type : int32_t {
        Efficient_workers,
        Minimized_destruction,
        Magnetic_mines,
        Improved_radars,
        Infantry_focus,
        Armoured_focus,
        Air_focus,
        Guns_focus,
        Naval_focus,
        Recruitment_boost_infantry,
        Recruitment_boost_armoured,
        Recruitment_boost_guns,
        Recruitment_boost_air,
        Recruitment_boost_naval,
        Efficient_modernization,
        Blitzkrieg,
        Shore_bombardment,
        Winter_trained,
        All_weather,
        Organized_supplyLines,
        No_step_back,
        Wolfpack,
        Air_supremacy,
        Artillery_barrage,
        Organized_defenses,
        Good_diplomats,
        Improved_HQ,
        Careful_planning,
        Improved_hospitals,
        Cheap_supplies,
        Better_scientists,
        Lessons_of_war,
        War_experience,
        Superior_bombing_protection,
        Dug_deep,
        Urban_tactics,
        Desert_rats,
        Forest_tactics,
        Winter_soldiers,
        Camouflage,
        Human_wave,
        Magnetic_grenades,
        Armoured_skirts,
        Landing_expert,
        Conscription1,
        Conscription2,
        Conscription3,
        Balanced_Approach,
        Aggressive_Approach,
        Secret_Police,
        Forced_labor,
        Scorched_earth,
        Early_mobilization,
        Partial_mobilization,
        War_economy,
        Total_mobilization,
        ImportFocus,
        Improved_AP_shells,
        Fleet_in_being,
        Army_training,
        Industrial_overtime,
        Aggressive_propaganda,
        Construction_engineering,
        Resistance_suppresion,
        Military_scientists_1,
        Military_scientists_2,
        Bigger_command_centers,
        Commanders_development_program,
        Highlands_experts,
        Mutual_Support_Pact,
        Strategic_Flexibility,
    };
    using enum Type;

    static constexpr int kTypeCount = static_cast<int>(Strategic_Flexibility) + 1;

    Policies() = delete;

    // Rebuilds the table for the map's year and the rules in force.
    static void InitializePolicies();
    static const std::vector<std::shared_ptr<Policy>>& GetAllPolicies();
    // Null when the policy is not on offer in this game.
    static std::shared_ptr<Policy> GetPolicy(Type p_type);

    // Cheapest first; empty until built.
    static inline std::vector<std::shared_ptr<Policy>> policies;
};

constexpr const char* StreamName(Policies::Type)
{
    return "Policies+Type";
}

constexpr const char* StreamName(Policies::Categories)
{
    return "Policies+Categories";
}

// Only the type and the category are stored: look the rest up with Policies::GetPolicy.
struct Policy {
    static const RecordType& Fields();

    Policies::Type Type{};
    Policies::Categories Category{};
    QString Name;
    uint8_t HighCommandPointsCost = 0;
};

// The policies in force for one side, for rules that test many of them in a row.
class PolicySet {
public:
    bool Has(Policies::Type p_type) const { return _bits[static_cast<size_t>(p_type)]; }
    void Add(Policies::Type p_type);

private:
    std::bitset<Policies::kTypeCount> _bits;
};
