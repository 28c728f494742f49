/*
 * Tells whether a name holds a given word, searching the text at most once per word while the same
 * name is asked about. A question first goes through Follow, which takes over a new name and drops
 * the answers about the old one. The word's enum value then serves twice: as the row of its
 * spelling and as the bit of its answer. Because the last name and its answers are kept between
 * calls, a NameTraits works best when it stays with one name.
 */
#include "model/name_traits.h"

#include <algorithm>
#include <span>

using namespace Qt::StringLiterals;

namespace {

template <typename Word> struct Spelling {
    Word word;
    QLatin1StringView text;
};

// The spellings must be lower case, since they are sought in the lower-cased name. They match
// inside longer words too: "battle" is also found in "battleship".
constexpr Spelling<NameWord> kAnyCaseWords[] = {
    {NameWord::AtInfantry, "at infantry"_L1},
    {NameWord::Aux, "aux"_L1},
    {NameWord::Balloon, "balloon"_L1},
    {NameWord::Battle, "battle"_L1},
    {NameWord::Battlecruiser, "battlecruiser"_L1},
    {NameWord::Battleship, "battleship"_L1},
    {NameWord::Bunker, "bunker"_L1},
    {NameWord::Coastal, "coastal"_L1},
    {NameWord::CoastalBattery, "coastal battery"_L1},
    {NameWord::Commando, "commando"_L1},
    {NameWord::Conscript, "conscript"_L1},
    {NameWord::Cruiser, "cruiser"_L1},
    {NameWord::Destroyer, "destroyer"_L1},
    {NameWord::Dreadnought, "dreadnought"_L1},
    {NameWord::Garrison, "garrison"_L1},
    {NameWord::Grenadier, "grenadier"_L1},
    {NameWord::Heavy, "heavy"_L1},
    {NameWord::HeavyCruiser, "heavy cruiser"_L1},
    {NameWord::HeavyInfantry, "heavy infantry"_L1},
    {NameWord::ImperialGuards, "imperial guards"_L1},
    {NameWord::Light, "light"_L1},
    {NameWord::LightCruiser, "light cruiser"_L1},
    {NameWord::LightInfantry, "light infantry"_L1},
    {NameWord::Marines, "marines"_L1},
    {NameWord::Militia, "militia"_L1},
    {NameWord::Nkvd, "nkvd"_L1},
    {NameWord::Nought, "nought"_L1},
    {NameWord::Ranger, "ranger"_L1},
    {NameWord::Rangers, "rangers"_L1},
    {NameWord::Shock, "shock"_L1},
    {NameWord::Volkssturm, "volkssturm"_L1},
};

// Sought in the name as it is written, so "AT" does not match "at". "alloon" matches both
// "Balloon" and "balloon".
constexpr Spelling<ExactWord> kExactWords[] = {
    {ExactWord::Model43, "43"_L1},
    {ExactWord::AT, "AT"_L1},
    {ExactWord::AT_infantry, "AT infantry"_L1},
    {ExactWord::Bunker, "Bunker"_L1},
    {ExactWord::Conscript, "Conscript"_L1},
    {ExactWord::Elefant, "Elefant"_L1},
    {ExactWord::Garrison, "Garrison"_L1},
    {ExactWord::Heavy_infantry, "Heavy infantry"_L1},
    {ExactWord::Light_infantry, "Light infantry"_L1},
    {ExactWord::Militia, "Militia"_L1},
    {ExactWord::NKVD, "NKVD"_L1},
    {ExactWord::Panther, "Panther"_L1},
    {ExactWord::Tiger, "Tiger"_L1},
    {ExactWord::alloon, "alloon"_L1},
    {ExactWord::attle, "attle"_L1},
    {ExactWord::balloon, "balloon"_L1},
    {ExactWord::battle, "battle"_L1},
    {ExactWord::battlecruiser, "battlecruiser"_L1},
    {ExactWord::battleship, "battleship"_L1},
    {ExactWord::carrier, "carrier"_L1},
    {ExactWord::coastal, "coastal"_L1},
    {ExactWord::cruiser, "cruiser"_L1},
    {ExactWord::dreadnought, "dreadnought"_L1},
    {ExactWord::heavy, "heavy"_L1},
    {ExactWord::heavy_cruiser, "heavy cruiser"_L1},
    {ExactWord::light, "light"_L1},
    {ExactWord::light_cruiser, "light cruiser"_L1},
};

// Row i must spell the word whose value is i, because Has picks the row by value. With Aux (1) and
// Balloon (2) swapped, row 1 would hold value 2 and the build would stop. The size limit of 64
// gives every row its own bit in Answers.
template <typename Word, size_t Count> constexpr bool IsIndexedByWord(const Spelling<Word> (&p_table)[Count])
{
    for (size_t i = 0; i < Count; ++i) {
        if (static_cast<size_t>(p_table[i].word) != i)
            return false;
    }
    return Count <= std::numeric_limits<uint64_t>::digits;
}

static_assert(IsIndexedByWord(kAnyCaseWords) && IsIndexedByWord(kExactWords));

} // namespace

bool NameTraits::Has(const QString& p_name, NameWord p_word)
{
    Follow(p_name);
    const auto index = static_cast<size_t>(p_word);
    return _anyCase.Contains(_lowerCase, kAnyCaseWords[index].text, index);
}

bool NameTraits::Has(const QString& p_name, ExactWord p_word)
{
    Follow(p_name);
    const auto index = static_cast<size_t>(p_word);
    return _exact.Contains(_name, kExactWords[index].text, index);
}

// The reference stays good as long as this object, but its text changes once another name is asked
// about.
const QString& NameTraits::LowerCase(const QString& p_name)
{
    Follow(p_name);
    return _lowerCase;
}

void NameTraits::Follow(const QString& p_name)
{
    // Our copy shares its characters with the name until the name changes, so no text need be compared.
    if (_name.constData() == p_name.constData() && _name.size() == p_name.size())
        return;
    _name = p_name;
    _lowerCase = p_name.toLower();
    // Both sets of answers belong to the old name and must go together with it.
    _anyCase = _exact = {};
}

bool NameTraits::Answers::Contains(const QString& p_text, QLatin1StringView p_word, size_t p_index)
{
    // Balloon has value 2, so its bit is 4. The bit in known is set even when the word is absent,
    // so a miss is not searched for again.
    const uint64_t bit = uint64_t{1} << p_index;
    if (!(known & bit)) {
        known |= bit;
        if (p_text.contains(p_word))
            found |= bit;
    }
    return found & bit;
}
