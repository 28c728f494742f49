#pragma once

#include "localisation/game_languages.h"

#include <QChar>
#include <QStringList>
#include <vector>

// What the rest of the game relies on in a language's table, beyond its texts: which keys it holds, which of its
// entries name a bound key, and the texts that must read exactly so. The table checker holds each table to these.
struct TableRules {
    // An entry that ends in the name of the key bound to an action, and then its suffix.
    struct Binding {
        const char* key;
        const char* property;
        // The text before the key's name; null where any text serves.
        const char* fixedText = nullptr;
        const char* suffix = "";
    };
    struct Quote {
        const char* key;
        const char* text;
    };

    GameLanguages language;
    // The English keys that it lacks, and the keys that only it has.
    std::vector<const char*> missingKeys;
    std::vector<const char*> ownKeys;
    std::vector<Binding> bindings;
    std::vector<Quote> quotes;
    // The characters beyond ASCII that its texts may use, besides the letters of its scripts; null where none are
    // stated.
    const char* characters = nullptr;
    std::vector<QChar::Script> scripts;
    // The fragments whose joining edges the language writes its own way: Chinese, Japanese and Korean often join a
    // name to the next word without a blank, or end on a full-width colon.
    std::vector<const char*> ownEdges;
    // The texts that it breaks into other lines than English does.
    std::vector<const char*> ownLines;
    // Turkish writes a share as "%35", which reads like the placeholder "%1" but is none.
    bool percentBeforeNumber = false;
    // How many texts may read as the English ones do, besides the empty one; -1 where none is stated.
    int sameAsEnglish = -1;
    // The faces that draw its texts; each character that a text uses must be in every one of them.
    QStringList faces;
};

namespace TableRulesOf {
// The rules of every language that has, or is to have, a table of its own: all but English and CNT.
const std::vector<TableRules>& All();
const TableRules* Find(GameLanguages p_language);
// The entries that the game joins to names, numbers and other texts, so that their outer blanks matter.
const std::vector<const char*>& FragmentKeys();
// Every key that may name a bound key, with the setting that it names.
const std::vector<TableRules::Binding>& BindableKeys();
} // namespace TableRulesOf
