/*
 * Checks a translated table against the English one and the rules of its language, and collects
 * the findings instead of stopping at the first. CheckTable hands the bytes to a Checker, which
 * decodes and parses them; a failure there ends the check, as there is nothing to compare. After
 * that come the set and order of the keys, each entry by itself, and last what concerns the whole
 * table. FindMissingGlyphs also works alone, on a table already parsed.
 */
#include "localisation/table_check.h"

#include "engine/error.h"
#include "localisation/font_coverage.h"
#include "localisation/game_languages.h"
#include "localisation/locale_file.h"
#include "localisation/localization_manager.h"
#include "localisation/table_rules.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <map>
#include <string>

namespace {

// Only the diplomacy panel reads a table in order, and no further than this.
constexpr size_t kOrderedEntries = 100;
// A tooltip's lines are broken where its text has a line feed, or the mark that joins the lines of a composed one.
constexpr QLatin1StringView kLineBreakMark{"~~"};
constexpr const char* kSaveNameKeys[] = {"txt-autosave", "txt-autosave multiplayer", "txt-quicksave"};
// Windows refuses these characters in file names; they are refused here on every platform.
constexpr QLatin1StringView kNotInFileNames{R"(<>:"/\|?*)"};

QString Quoted(const QString& p_key)
{
    return '"' + p_key + '"';
}

// A composed tooltip's "~~" is kept apart from a line feed: each is broken at by its own code.
std::pair<qsizetype, qsizetype> LineBreaks(const QString& p_text)
{
    // One line feed and one mark give {1, 1}, two line feeds {2, 0}, so the two texts differ
    // although both have three lines.
    return {p_text.count(u'\n'), p_text.count(kLineBreakMark)};
}

bool IsBlank(QChar p_character)
{
    // The no-break space counts, so a language may use it where English has a plain one.
    return p_character == u' ' || p_character == u'\n' || p_character == QChar(0x00A0);
}

// Reading a face's character map means searching the font folders, so each face is read once.
const std::optional<FontCoverage>& CoverageOf(const QString& p_family)
{
    // A face that was not found is remembered as well. Entries of a std::map stay where they are
    // when others are added, so the references handed out remain valid.
    static std::map<QString, std::optional<FontCoverage>> faces;
    const auto found = faces.find(p_family);
    return found != faces.end() ? found->second : faces.emplace(p_family, FontCoverage::Find(p_family)).first->second;
}

// What joins a fragment to its neighbour at one end: the blanks there, whether they hold a line break, and the colon
// or comma that stands before the closing blanks.
struct Edge {
    bool isBlank = false;
    bool isLineBreak = false;
    QChar mark;

    bool operator==(const Edge&) const = default;
};

// Full-width marks are reduced to their plain form, so a Chinese colon matches an English one. Any
// other character gives a null QChar.
QChar MarkOf(QChar p_character)
{
    switch (p_character.unicode()) {
    case u':':
    case 0xFF1A: // full-width colon
        return u':';
    case u',':
    case 0x3001: // ideographic comma
    case 0xFF0C: // full-width comma
        return u',';
    default: return {};
    }
}

Edge EdgeOf(const QString& p_text, bool p_atEnd)
{
    Edge edge;
    // For "Cost: " at the end, i starts at 5 on the blank and stops at 4 on the colon, which
    // becomes the mark. An empty or blank text ends with i at -1, hence the test before the mark
    // is read.
    qsizetype i = p_atEnd ? p_text.size() - 1 : 0;
    const qsizetype step = p_atEnd ? -1 : 1;
    for (; i >= 0 && i < p_text.size() && IsBlank(p_text[i]); i += step) {
        edge.isBlank = true;
        edge.isLineBreak = edge.isLineBreak || p_text[i] == u'\n';
    }
    // A mark is looked for only at the end, so Carries compares nothing but line breaks for the
    // front.
    if (p_atEnd && i >= 0)
        edge.mark = MarkOf(p_text[i]);
    return edge;
}

// The blanks, colons and commas at one end of a text, as they are written.
QString EdgeText(const QString& p_text, bool p_atEnd)
{
    // "Cost: " gives ": " at its end. Unlike EdgeOf this keeps the exact characters, so a
    // full-width colon differs from a plain one.
    qsizetype length = 0;
    while (length < p_text.size()) {
        const QChar character = p_atEnd ? p_text[p_text.size() - 1 - length] : p_text[length];
        if (!IsBlank(character) && MarkOf(character).isNull())
            break;
        ++length;
    }
    return p_atEnd ? p_text.right(length) : p_text.left(length);
}

// A language may join with a colon where English has a blank alone, but not drop the colon or comma that English
// has, nor put a blank where English breaks the line.
bool Carries(const Edge& p_english, const Edge& p_table)
{
    // Only the presence of a mark counts: a comma may stand for the English colon.
    return p_english.isLineBreak == p_table.isLineBreak && (p_english.mark.isNull() || !p_table.mark.isNull());
}

QString Described(const Edge& p_edge)
{
    QString words = p_edge.isLineBreak ? "a line break" : p_edge.isBlank ? "a blank" : "no blank";
    if (!p_edge.mark.isNull())
        words = QString("\"%1\" and ").arg(p_edge.mark) + words;
    return words;
}

template <class Item, class Key> const Item* FindBy(const std::vector<Item>& p_items, const Key& p_key)
{
    // The pointer returned leads into p_items and holds only as long as that vector is unchanged.
    const auto found = std::ranges::find_if(p_items, [&](const Item& p_item) { return p_key == p_item.key; });
    return found == p_items.end() ? nullptr : &*found;
}

// Serves a single table: findings and the characters already reported pile up in members that
// Check does not reset. The rules and both English files are held by reference and must outlive
// it.
class Checker {
public:
    Checker(const TableRules& p_rules, const LocaleFile& p_english, const LocaleFile& p_extras)
        : _rules(p_rules), _english(p_english), _extras(p_extras)
    {}

    TableFindings Check(const QByteArray& p_file)
    {
        // QString::fromUtf8 would quietly put replacement characters for broken bytes; the decoder
        // reports them.
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder(p_file);
        if (decoder.hasError()) {
            _findings.errors << "the file is not valid UTF-8";
            return _findings;
        }
        try {
            // The name only labels the messages of Parse; no file is opened.
            _table = LocaleFile::Parse(text, LanguageCode(_rules.language).toLower() + ".txt");
        } catch (const Error& error) {
            _findings.errors << error.Message();
            return _findings;
        }
        CheckKeySet();
        CheckOrder();
        for (const auto& [key, text] : _table.texts)
            CheckEntry(key, text);
        CheckSameAsEnglish();
        CheckGlyphs();
        return _findings;
    }

private:
    void Fail(const QString& p_key, const QString& p_problem) { _findings.errors << Quoted(p_key) + ": " + p_problem; }

    // The English text of a key of the table or of the interface's extra ones.
    const QString* EnglishOf(const QString& p_key) const
    {
        const QString* english = _english.texts.Find(p_key);
        return english ? english : _extras.texts.Find(p_key);
    }

    bool IsExpected(const QString& p_key) const
    {
        // A key listed as the table's own is expected even if English lacks it.
        if (std::ranges::count(_rules.ownKeys, p_key))
            return true;
        return _english.texts.contains(p_key) && !std::ranges::count(_rules.missingKeys, p_key);
    }

    void CheckKeySet()
    {
        // Keys of the extra texts are allowed but not required: those that are absent only add to
        // the warning below.
        for (const auto& [key, text] : _table.texts)
            if (!IsExpected(key) && !_extras.texts.contains(key))
                Fail(key, "is a key that this table must not hold");
        for (const auto& [key, text] : _english.texts)
            if (IsExpected(key) && !_table.texts.contains(key))
                Fail(key, "is missing");
        // The loop over English cannot notice an own key that English does not have.
        for (const char* key : _rules.ownKeys)
            if (!_table.texts.contains(key))
                Fail(key, "is missing");
        const auto untranslated = std::ranges::count_if(
            _extras.texts, [&](const auto& p_entry) { return !_table.texts.contains(p_entry.first); });
        if (untranslated > 0)
            _findings.warnings << QString("%1 texts of the interface are shown in English").arg(untranslated);
    }

    // The first entries follow English, less the keys that this table lacks.
    void CheckOrder()
    {
        // With A, B, C in English and B among the missing keys, wanted is A, C. An own key that
        // English lacks is not in wanted, so it has to stand after the ordered entries.
        std::vector<QString> wanted;
        for (const auto& [key, text] : _english.texts)
            if (wanted.size() < kOrderedEntries && IsExpected(key))
                wanted.push_back(key);
        // A table that is too short is compared as far as it goes; CheckKeySet has already named
        // the missing keys.
        const size_t count = std::min(wanted.size(), _table.texts.size());
        for (size_t i = 0; i < count; ++i) {
            const QString& key = _table.texts.begin()[i].first;
            if (key != wanted[i]) {
                _findings.errors
                    << QString("entry %1 is %2 where English has %3").arg(i).arg(Quoted(key), Quoted(wanted[i]));
                // One entry out of place shifts those behind it, so only the first difference is
                // worth reporting.
                return;
            }
        }
    }

    void CheckEntry(const QString& p_key, const QString& p_text)
    {
        // The blank test comes second so that an empty text is not reported twice. An entry with
        // an empty key is let off the first test.
        if (p_text.isEmpty() && !p_key.isEmpty())
            Fail(p_key, "is empty");
        else if (const QString* english = _english.texts.Find(p_key);
                 english && p_text.trimmed().isEmpty() && !english->trimmed().isEmpty())
            Fail(p_key, "holds only blanks, where English has words");
        CheckForm(p_key, p_text);
        CheckBinding(p_key, p_text);
        if (const TableRules::Quote* quote = FindBy(_rules.quotes, p_key);
            quote && p_text != QString::fromUtf8(quote->text))
            Fail(p_key, "must read \"" + QString::fromUtf8(quote->text) + '"');
        CheckSeparators(p_key, p_text);
        if (std::ranges::count(kSaveNameKeys, p_key))
            CheckSaveName(p_key, p_text);
        CheckCharacters(p_key, p_text);
    }

    void CheckForm(const QString& p_key, const QString& p_text)
    {
        // Digits or nothing may stand in the braces, so "{0}" and "{}" match while "{Quicksave}"
        // is left to CheckBinding.
        static const QRegularExpression placeholder(R"(\{\d*\}|%\d)");
        static const QRegularExpression bracedPlaceholder(R"(\{\d*\})");
        // A letter must follow the bracket, so "<b>" and "</b>" match but "<3" does not.
        static const QRegularExpression markup(R"(<\s*/?\s*[A-Za-z][^<>]*>)");
        if (p_text.contains(_rules.percentBeforeNumber ? bracedPlaceholder : placeholder) ||
            (_rules.percentBeforeNumber && HoldsMarker(p_key, p_text)))
            Fail(p_key, "holds a placeholder, which nothing fills");
        if (p_text.contains(markup))
            Fail(p_key, "holds markup, which is shown as it stands");
        if (std::ranges::any_of(p_text, [](QChar c) { return c.category() == QChar::Other_Control && c != u'\n'; }))
            Fail(p_key, "holds a control character other than a line break");
        // Callers compare with this text to recognise a missing key, so a real text must not equal
        // it.
        if (p_text == kNoTranslation)
            Fail(p_key, "reads as a missing text");
        const QString* english = EnglishOf(p_key);
        // Both kinds of break must agree in number, unless the rules let this key have its own
        // lines.
        if (english && LineBreaks(p_text) != LineBreaks(*english) && !std::ranges::count(_rules.ownLines, p_key))
            Fail(p_key, "breaks its text into another number of lines than English");
    }

    // A language that writes a share as "%35" writes only the shares that English writes as "35%"; any other "%1"
    // is a marker that nothing fills.
    bool HoldsMarker(const QString& p_key, const QString& p_text) const
    {
        static const QRegularExpression share(R"(%(\d+))");
        const QString* english = EnglishOf(p_key);
        // "%35" passes if the English text contains "35%". Where the key has no English text, any
        // such number counts as a marker.
        for (auto match = share.globalMatch(p_text); match.hasNext();)
            if (!english || !english->contains(match.next().captured(1) + u'%'))
                return true;
        return false;
    }

    void CheckBinding(const QString& p_key, const QString& p_text)
    {
        const TableRules::Binding* binding = FindBy(_rules.bindings, p_key);
        if (!binding) {
            // A brace here would belong to no agreed binding.
            if (p_text.contains(u'{'))
                Fail(p_key, "names a bound key, which this table does not do here");
            return;
        }
        const QString name = '{' + QString::fromLatin1(binding->property) + '}';
        const QString ending = name + QString::fromUtf8(binding->suffix);
        // With fixed text the whole entry is prescribed. Otherwise the translation is free up to
        // the ending, for a property Quicksave and a suffix ")" that is "{Quicksave})", and may
        // hold no other opening brace.
        const bool isWhole = binding->fixedText ? p_text == QString::fromUtf8(binding->fixedText) + ending
                                                : p_text.endsWith(ending) && p_text.count(u'{') == 1;
        if (!isWhole)
            Fail(p_key,
                 "must read \"" + QString::fromUtf8(binding->fixedText ? binding->fixedText : "...") + ending + '"');
    }

    void CheckSeparators(const QString& p_key, const QString& p_text)
    {
        const QString* english = _english.texts.Find(p_key);
        // Quotes and bindings are skipped because CheckEntry holds them to a wording or ending of
        // their own.
        if (!english || english->isEmpty() || p_text.isEmpty() || FindBy(_rules.quotes, p_key) ||
            FindBy(_rules.bindings, p_key))
            return;
        if (!std::ranges::count_if(TableRulesOf::FragmentKeys(),
                                   [&](const char* p_fragment) { return p_key == p_fragment; }))
            return;
        // Index 0 is English and index 1 the table, in both arrays.
        const Edge front[] = {EdgeOf(*english, false), EdgeOf(p_text, false)};
        const Edge back[] = {EdgeOf(*english, true), EdgeOf(p_text, true)};
        // A fragment that the rules say joins its own way must do so, at one end at least.
        if (std::ranges::count_if(_rules.ownEdges, [&](const char* p_own) { return p_key == p_own; })) {
            // Fails only if both ends are written just as in English; one differing end is enough.
            if (EdgeText(*english, false) == EdgeText(p_text, false) &&
                EdgeText(*english, true) == EdgeText(p_text, true))
                Fail(p_key, "joins as English does, where this language's own way is expected");
            return;
        }
        if (front[0].isBlank != front[1].isBlank)
            Fail(p_key, front[0].isBlank ? "must begin with a blank, as English does"
                                         : "must not begin with a blank, as English does not");
        else if (!Carries(front[0], front[1]))
            Fail(p_key, "must begin with " + Described(front[0]) + ", as English does");
        // Against the English "Cost: ", a text "Prix" fails for the blank. "Prix " has the blank
        // but no mark, so Carries fails and the message asks for ":" and a blank.
        if (back[0].isBlank != back[1].isBlank)
            Fail(p_key, back[0].isBlank ? "must end with a blank, as English does"
                                        : "must not end with a blank, as English does not");
        else if (!Carries(back[0], back[1]))
            Fail(p_key, "must end with " + Described(back[0]) + ", as English does");
    }

    void CheckSaveName(const QString& p_key, const QString& p_text)
    {
        // The text becomes part of a file name, so line feeds, which other texts may hold, are
        // refused with the other control characters.
        const bool isLegal = !p_text.trimmed().isEmpty() && std::ranges::none_of(p_text, [](QChar c) {
            return kNotInFileNames.contains(c) || c.category() == QChar::Other_Control;
        });
        if (!isLegal)
            Fail(p_key, "begins the names of save files, and a file name cannot hold it");
    }

    void CheckCharacters(const QString& p_key, const QString& p_text)
    {
        // No character list means that the language is not checked for this at all.
        if (!_rules.characters)
            return;
        // Whole characters, so that one beyond the basic plane is judged once and not as two halves.
        const std::u32string allowed = QString::fromUtf8(_rules.characters).toStdU32String();
        for (const char32_t character : p_text.toStdU32String())
            if (character > 0x7F && allowed.find(character) == std::u32string::npos &&
                !std::ranges::count(_rules.scripts, QChar::script(character)) &&
                _strange.find(character) == std::u32string::npos) {
                // Remembered for the whole table, so a character is reported once, under the first
                // key that uses it.
                _strange += character;
                _findings.warnings << QString("%1 uses %2 (U+%3), which the language was not expected to need")
                                          .arg(Quoted(p_key), QString::fromStdU32String(std::u32string(1, character)))
                                          .arg(quint32(character), 4, 16, QChar(u'0'));
            }
    }

    void CheckGlyphs()
    {
        // Rules without faces skip the check, so no font is searched for.
        if (!_rules.faces.isEmpty())
            _findings.errors << FindMissingGlyphs(_table, _rules.faces);
    }

    void CheckSameAsEnglish()
    {
        // The interface's extra texts are listed for review too, but only the table's own count against its rules.
        // A text without a letter, as a closing bracket, reads alike in every language.
        qsizetype counted = 0;
        for (const auto& [key, text] : _table.texts) {
            const QString* english = EnglishOf(key);
            // An own key has no English text to equal, and is passed over.
            if (key.isEmpty() || !english || *english != text ||
                std::ranges::none_of(text, [](QChar c) { return c.isLetter(); }))
                continue;
            _findings.sameAsEnglish << key;
            counted += _english.texts.contains(key);
        }
        // A negative limit switches the count off. With a limit of 2, three equal texts of the
        // table and one extra text give four listed keys but a count of 3, which is an error.
        if (_rules.sameAsEnglish >= 0 && counted > _rules.sameAsEnglish)
            _findings.errors
                << QString("%1 texts read as in English, where %2 may").arg(counted).arg(_rules.sameAsEnglish);
    }

    const TableRules& _rules;
    const LocaleFile& _english;
    const LocaleFile& _extras;
    LocaleFile _table;
    TableFindings _findings;
    std::u32string _strange;
};

} // namespace

QStringList FindMissingGlyphs(const LocaleFile& p_table, const QStringList& p_faces)
{
    QStringList findings;
    std::vector<const FontCoverage*> coverages;
    for (const QString& face : p_faces)
        if (const std::optional<FontCoverage>& coverage = CoverageOf(face))
            coverages.push_back(&*coverage);
        else
            findings << "the face " + face + " is not installed";
    // Beyond this point every face has its coverage, so coverages[i] belongs to p_faces[i]; the
    // loop below relies on that to name the face.
    if (!findings.isEmpty())
        return findings;
    std::vector<char32_t> seen;
    for (const auto& [key, text] : p_table.texts)
        for (const char32_t character : text.toUcs4()) {
            // Line feeds are not drawn and need no glyph. Each other character is judged at its
            // first use, so a finding names only the first key that holds it.
            if (character == U'\n' || std::ranges::count(seen, character))
                continue;
            seen.push_back(character);
            // All faces are asked before reporting, so one finding names every face that lacks the
            // character.
            QStringList lacking;
            for (size_t i = 0; i < coverages.size(); ++i)
                if (!coverages[i]->Covers(character))
                    lacking << p_faces[qsizetype(i)];
            if (!lacking.isEmpty())
                findings << QString("%1: uses U+%2, which %3 cannot draw")
                                .arg(Quoted(key))
                                .arg(quint32(character), 4, 16, QChar(u'0'))
                                .arg(lacking.join(", "));
        }
    return findings;
}

TableFindings CheckTable(const TableRules& p_rules, const QByteArray& p_file, const LocaleFile& p_english,
                         const LocaleFile& p_extras)
{
    // A new Checker for each call keeps the findings of one table out of the next.
    return Checker(p_rules, p_english, p_extras).Check(p_file);
}
