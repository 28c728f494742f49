/*
 * Capitalises a text by splitting its letters from their marks, so that Greek accents can be
 * dropped one at a time, and joining them again at the end. The language matters only for the
 * Turkish "i"; Greek letters are known by their script, whatever the language. The shorter
 * overload takes the language from the player's settings.
 */
#include "localisation/capitals.h"

#include "model/player_settings.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace {

constexpr char16_t kDialytika = u'\u0308';
// The accents and breathings that Greek capitals drop; the dialytika stays.
constexpr std::array<char16_t, 5> kGreekAccents = {u'\u0300', u'\u0301', u'\u0313', u'\u0314', u'\u0342'};
constexpr char16_t kEta = u'Η';
constexpr char16_t kDottedCapitalI = u'İ';

// Two vowels that are read as one sound, unless an accent on the first keeps them apart.
constexpr std::array<std::u16string_view, 8> kDiphthongs = {u"ΑΙ", u"ΕΙ", u"ΟΙ", u"ΥΙ", u"ΑΥ", u"ΕΥ", u"ΗΥ", u"ΟΥ"};

// A letter with the marks that follow it.
struct Cluster {
    QChar letter;
    QString marks;
};

std::vector<Cluster> Clusters(const QString& p_decomposed)
{
    std::vector<Cluster> clusters;
    // A mark with no letter before it gets a cluster of its own, so no character is lost.
    for (const QChar character : p_decomposed)
        if (character.isMark() && !clusters.empty())
            clusters.back().marks += character;
        else
            clusters.push_back({character, {}});
    return clusters;
}

bool IsLetterAt(const std::vector<Cluster>& p_clusters, size_t p_at)
{
    return p_at < p_clusters.size() && p_clusters[p_at].letter.isLetter();
}

bool HasAccent(const Cluster& p_cluster)
{
    return std::ranges::any_of(p_cluster.marks, [](QChar p_mark) { return std::ranges::count(kGreekAccents, p_mark); });
}

bool IsDisjunctiveEta(const std::vector<Cluster>& p_clusters, size_t p_at)
{
    // The next index may lie past the end, which IsLetterAt allows; index 0 is tested first
    // because p_at - 1 would wrap around.
    return p_clusters[p_at].letter == kEta && !IsLetterAt(p_clusters, p_at + 1) &&
           (p_at == 0 || !IsLetterAt(p_clusters, p_at - 1));
}

bool FormsDiphthong(QChar p_first, const Cluster& p_second)
{
    const char16_t pair[] = {p_first.unicode(), p_second.letter.unicode()};
    // A second vowel that bears any mark is already set apart, so it needs no dialytika.
    return p_second.marks.isEmpty() && std::ranges::count(kDiphthongs, std::u16string_view(pair, 2));
}

} // namespace

QString Capitals(const QString& p_text, GameLanguages p_language)
{
    // An "i" that bears another accent, as in "tarihî", loses its dot in the capital as elsewhere.
    static const QRegularExpression plainI(R"(i(?!\p{M}))");
    QString text = p_text.normalized(QString::NormalizationForm_D);
    // Must come before toUpper, which would turn a plain "i" into a dotless "I". The decomposition
    // above lets the pattern see an accent as a separate mark after the letter.
    if (p_language == GameLanguages::TR)
        text.replace(plainI, QString(kDottedCapitalI));
    std::vector<Cluster> clusters = Clusters(text.toUpper());
    for (size_t i = 0; i < clusters.size(); ++i) {
        Cluster& cluster = clusters[i];
        if (cluster.letter.script() != QChar::Script_Greek || !HasAccent(cluster) || IsDisjunctiveEta(clusters, i))
            continue;
        // In "άι" the accent goes, and "ΑΙ" would now read as one sound, so the second letter
        // takes the dialytika. An unaccented "αι" was passed over above and stays "ΑΙ".
        cluster.marks.removeIf([](QChar p_mark) { return std::ranges::count(kGreekAccents, p_mark) > 0; });
        if (i + 1 < clusters.size() && FormsDiphthong(cluster.letter, clusters[i + 1]))
            clusters[i + 1].marks += QChar(kDialytika);
    }
    QString capitals;
    capitals.reserve(p_text.size());
    for (const Cluster& cluster : clusters)
        capitals += cluster.letter + cluster.marks;
    return capitals.normalized(QString::NormalizationForm_C);
}

QString Capitals(const QString& p_text)
{
    return Capitals(p_text, PlayerSettings::GetInstance().Language);
}
