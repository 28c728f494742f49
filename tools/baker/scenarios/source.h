#pragma once

#include <QStringList>
#include <vector>

// One statement of a scenario source or of the atlas: "keyword text", where the text may be "head: body".
struct Statement {
    QString keyword;
    QString text;
    QString origin; // "file:line"

    QString Head() const { return text.section(u':', 0, 0).trimmed(); }
    QString Body() const { return text.section(u':', 1).trimmed(); }
    // The text with its paragraph marks made into blank lines.
    QString Prose() const;
    int Int(const QString& p_word) const;
    double Real(const QString& p_word) const;

    [[noreturn]] void Fail(const QString& p_problem) const;
};

// A heading and the statements under it.
struct Section {
    Statement heading;
    std::vector<Statement> statements;

    std::vector<Statement> All(QAnyStringView p_keyword) const;
    const Statement* Find(QAnyStringView p_keyword) const;
    const Statement& Require(const QString& p_keyword) const;
    int Int(QAnyStringView p_keyword, int p_ifMissing) const;
    QString Prose(QAnyStringView p_keyword) const;
    void AllowOnly(const QStringList& p_keywords) const;
};

// A new section starts at each p_heading statement. The first holds whatever comes before them.
std::vector<Section> ReadSections(const QString& p_path, const QString& p_heading);

// The trimmed items between the commas that stand outside brackets.
QStringList SplitList(const QString& p_text);
