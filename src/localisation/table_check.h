#pragma once

#include <QStringList>

struct LocaleFile;
struct TableRules;

// What a translator must mend in a table before it ships (errors), what deserves a second look (warnings), and the
// keys whose texts read as the English ones do, for review.
struct TableFindings {
    QStringList errors;
    QStringList warnings;
    QStringList sameAsEnglish;
};

// Holds a table's file, as stored, to its rules and to the English table and the interface's extra English texts.
TableFindings CheckTable(const TableRules& p_rules, const QByteArray& p_file, const LocaleFile& p_english,
                         const LocaleFile& p_extras);

// Where a face lacks a character that a text uses, the player sees an empty box in its place.
QStringList FindMissingGlyphs(const LocaleFile& p_table, const QStringList& p_faces);
