/*
 * Parses a language file into its credit and its ordered texts. Parse walks the lines and hands
 * each to AddLine, which eats it from the left with Take and TakeQuoted until nothing may be left
 * over. The first mistake ends the reading with an Error, so a caller never gets half a table.
 */
#include "localisation/locale_file.h"

#include "engine/error.h"
#include "engine/files.h"

#include <QList>
#include <optional>

namespace {

constexpr QLatin1StringView kCredit{"translator"};

// Each Take removes what it recognises, and the blanks after it, from the front of the line.
bool Take(QStringView& o_line, QLatin1StringView p_word)
{
    if (!o_line.startsWith(p_word))
        return false;
    o_line = o_line.sliced(p_word.size()).trimmed();
    return true;
}

std::optional<QString> TakeQuoted(QStringView& o_line)
{
    if (!o_line.startsWith(u'"'))
        return std::nullopt;
    QString text = ""; // empty, not null
    // Index 0 is the opening quote. The line is cut only once the closing quote is found; without
    // one it stays as it was.
    for (qsizetype i = 1; i < o_line.size(); ++i) {
        QChar character = o_line[i];
        if (character == u'"') {
            o_line = o_line.sliced(i + 1).trimmed();
            return text;
        }
        // A backslash followed by n gives a line feed; before any other character it gives that
        // character, which is how a text holds a quote.
        if (character == u'\\' && ++i < o_line.size())
            character = o_line[i] == u'n' ? QChar(u'\n') : o_line[i];
        text += character;
    }
    return std::nullopt;
}

// Returns what is wrong with the line, or null.
const char* AddLine(QStringView p_line, LocaleFile& o_file)
{
    // A key begins with a quote, so the bare word cannot be mistaken for one.
    const bool isCredit = Take(p_line, kCredit);
    const std::optional<QString> key = isCredit ? QString() : TakeQuoted(p_line);
    const std::optional<QString> text = Take(p_line, QLatin1StringView("=")) ? TakeQuoted(p_line) : std::nullopt;
    if (!key || !text || !p_line.isEmpty())
        return R"(expected "key" = "text")";

    if (isCredit)
        o_file.translator = *text;
    else if (!o_file.texts.insert(*key, *text))
        return "this key has a text already";
    return nullptr;
}

} // namespace

LocaleFile LocaleFile::Read(const QString& p_path)
{
    return Parse(QString::fromUtf8(Files::Read(p_path)), p_path);
}

LocaleFile LocaleFile::Parse(const QString& p_text, const QString& p_path)
{
    LocaleFile file;
    int number = 0;
    for (QStringView line : QStringView(p_text).split(u'\n')) {
        // Counts blank lines and comments too, so the number matches what an editor shows.
        ++number;
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (const char* problem = AddLine(line, file))
            throw Error(QString("%1:%2: %3").arg(p_path, QString::number(number), problem));
    }
    return file;
}
