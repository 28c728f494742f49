/*
 * Gives each language file a class without constructor arguments, so that kTables in locale.cpp
 * can make a table from its type alone. Each constructor hands its language and the bare file name
 * to Locale_Base, which does the reading and names the bound keys; the classes add no state of
 * their own. A new language needs a class here and an entry in kTables.
 */
#pragma once

#include "localisation/locale.h"

// One class a language; each reads its own file. The Brazilian table counts as Portuguese for the rest of the game.
class Locale_FR : public Locale_Base {
public:
    // The name must match the lower-case LanguageCode under which kTables lists the class, because
    // Locale_Base::Read first checks for the file under that code.
    Locale_FR() : Locale_Base(GameLanguages::FR, "fr") {}
};
class Locale_DE : public Locale_Base {
public:
    Locale_DE() : Locale_Base(GameLanguages::DE, "de") {}
};
class Locale_RU : public Locale_Base {
public:
    Locale_RU() : Locale_Base(GameLanguages::RU, "ru") {}
};
class Locale_ES : public Locale_Base {
public:
    Locale_ES() : Locale_Base(GameLanguages::ES, "es") {}
};
class Locale_IT : public Locale_Base {
public:
    Locale_IT() : Locale_Base(GameLanguages::IT, "it") {}
};
class Locale_PL : public Locale_Base {
public:
    Locale_PL() : Locale_Base(GameLanguages::PL, "pl") {}
};
class Locale_PT : public Locale_Base {
public:
    Locale_PT() : Locale_Base(GameLanguages::PT, "pt") {}
};
class Locale_CZ : public Locale_Base {
public:
    Locale_CZ() : Locale_Base(GameLanguages::CZ, "cz") {}
};
class Locale_CNS : public Locale_Base {
public:
    Locale_CNS() : Locale_Base(GameLanguages::CNS, "cns") {}
};
class Locale_TR : public Locale_Base {
public:
    Locale_TR() : Locale_Base(GameLanguages::TR, "tr") {}
};
class Locale_FI : public Locale_Base {
public:
    Locale_FI() : Locale_Base(GameLanguages::FI, "fi") {}
};
class Locale_JP : public Locale_Base {
public:
    Locale_JP() : Locale_Base(GameLanguages::JP, "jp") {}
};
class Locale_SE : public Locale_Base {
public:
    Locale_SE() : Locale_Base(GameLanguages::SE, "se") {}
};
class Locale_KR : public Locale_Base {
public:
    Locale_KR() : Locale_Base(GameLanguages::KR, "kr") {}
};
class Locale_GR : public Locale_Base {
public:
    Locale_GR() : Locale_Base(GameLanguages::GR, "gr") {}
};
class Locale_NL : public Locale_Base {
public:
    Locale_NL() : Locale_Base(GameLanguages::NL, "nl") {}
};
class Locale_NO : public Locale_Base {
public:
    Locale_NO() : Locale_Base(GameLanguages::NO, "no") {}
};
class Locale_CA : public Locale_Base {
public:
    Locale_CA() : Locale_Base(GameLanguages::CA, "ca") {}
};
class Locale_BR : public Locale_Base {
public:
    // The language member says PT, so it cannot tell this table from Locale_PT; only the BR entry
    // in kTables leads to br.txt.
    Locale_BR() : Locale_Base(GameLanguages::PT, "br") {}
};
