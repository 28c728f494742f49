#pragma once

#include "engine/containers.h"
#include "localisation/game_languages.h"

#include <memory>

struct LocaleFile;

// A language's texts, in the order of its file, naming the keys that were bound when it was built.
class Locale_Base {
public:
    Locale_Base(GameLanguages p_language, const LocaleFile& p_file);

    // The table of the language, or the English one for a language that has no table or whose file cannot be read.
    static std::shared_ptr<const Locale_Base> Build(GameLanguages p_language);
    // The same, but a language that has a table whose file is missing or damaged throws an Error to show.
    static std::shared_ptr<const Locale_Base> Read(GameLanguages p_language);
    // The file that holds a language's texts, whether it exists or not.
    static QString FilePath(GameLanguages p_language);

    QString translator;
    GameLanguages language;
    OrderedMap<QString, QString> keyValuePairs;

protected:
    // Reads the file of p_file, "fr" for fr.txt.
    Locale_Base(GameLanguages p_language, const char* p_file);
};

class Locale_EN : public Locale_Base {
public:
    Locale_EN();

    // One English text, of the table or of the interface's extra ones, naming the keys that are bound now.
    static std::optional<QString> Find(const QString& p_key);
};
