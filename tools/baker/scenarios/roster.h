#pragma once

#include "draft.h"

class Unit;
class UnitKindIndex;

// One unit of a list such as "3x Infantry, Panzer corps (veteran)".
struct Recruit {
    const Unit* kind = nullptr;
    QStringList options;
    int level = 1;
    double share = 0; // where it stands, from 0 to 1, when the list is spread along a line
};

std::vector<Recruit> ReadRoster(const Draft& p_draft, const Side& p_side, const UnitKindIndex& p_kinds,
                                const Statement& p_statement, const QString& p_list);
