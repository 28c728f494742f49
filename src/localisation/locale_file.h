#pragma once

#include "engine/containers.h"

#include <QString>

// A language table as its file has it, with the places of key bindings still open. assets/locales/README.md describes
// the format. Mistakes are thrown as an Error that gives the file and the line.
struct LocaleFile {
    static LocaleFile Read(const QString& p_path);
    static LocaleFile Parse(const QString& p_text, const QString& p_path);

    QString translator;
    OrderedMap<QString, QString> texts;
};
