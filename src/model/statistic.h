#pragma once

#include "model/stream/record.h"

#include <cstdint>

// A side's strength at the end of one of its turns, for the graphs.
struct Statistic {
    static const RecordType& Fields();

    uint8_t HQpointsAMount = 0;
    int32_t IncomeAmount = 0;
    int32_t MoneyAmount = 0;
    int32_t ManpowerAmount = 0;          // in the field
    int32_t RealisticManpowerAmount = 0; // in the pool
    int16_t NumberOfUnits = 0;
    int16_t VPsAmount = 0;
    int16_t ShipsNumber = 0;
    int16_t PlanesNumber = 0;
    int16_t ArtilleryNumber = 0;
    int16_t TanksNumber = 0;
    int16_t InfantryNumber = 0;
};
