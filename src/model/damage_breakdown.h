#pragma once

#include <cstdint>

// What the last damage computation of a unit came to, and what each rule added or took away. The battle preview
// lists the parts; clamps are left out of them, so they need not add up to the result.
struct DamageBreakdown {
    int32_t FinalDamage = 0;

    int32_t HPbreakdown = 0;
    int32_t baseDamageBreakdown = 0;
    int32_t veterancyBreakdown = 0;
    int32_t moraleBreakdown = 0;
    int32_t heroBreakdown = 0;
    int32_t generalBreakdown = 0;
    int32_t entrenchmentBreakdown = 0;
    int32_t reconBreakdown = 0;
    int32_t combinedArmsBreakdown = 0;
    int32_t encirclementBreakdown = 0;
    int32_t flamethrowerBreakdown = 0;
    int32_t riverBreakdown = 0;
    int32_t terrainBreakdown = 0;
    int32_t hillBreakdown = 0;
    int32_t landingBreakdown = 0;
    int32_t mountaineerBreakdown = 0;
    int32_t subVSlandingCraftBreakdown = 0;
    int32_t shipVSgroundUnitsBreakdown = 0;
    int32_t heavyBomberVSshipsWithoutTorpedoBreakdown = 0;
    int32_t torpedoBreakdown = 0;
    int32_t destroyerVSsubmergedSubBreakdown = 0;
    int32_t armourBreakdown = 0;
    int32_t terrainArmouredBreakdown = 0;
    int32_t policyBreakdown = 0;
    int32_t politicalUnitsBreakdown = 0;
    int32_t biomeBreakdown = 0;
    int32_t repeatedAttacksBreakdown = 0;
    int32_t weatherBreakdown = 0;
    int32_t othersBreakdown = 0;
};
