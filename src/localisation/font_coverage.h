#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

// The characters that an installed face can draw, read from the character map of its font file. The table checker
// uses it to prove that a language's font holds every character that its texts use.
class FontCoverage {
public:
    // Looks for the face among the fonts in the system's font folders; nothing when no file holds it.
    static std::optional<FontCoverage> Find(const QString& p_family);
    // Reads the face of that name from one font file or collection; nothing when the file does not hold it.
    static std::optional<FontCoverage> Read(const QByteArray& p_file, const QString& p_family);

    bool Covers(char32_t p_character) const;

private:
    // Sorted, disjoint ranges of characters, first and last included.
    std::vector<std::pair<char32_t, char32_t>> _ranges;
};
