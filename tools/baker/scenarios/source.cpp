/*
 * Reads a text file into sections of statements and gives typed access to them. ReadSections notes
 * the file and line of a statement as its origin, so that Fail can name the place when a later
 * step finds a word, number or keyword that it cannot use.
 */
#include "source.h"

#include "engine/error.h"
#include "engine/files.h"

QString Statement::Prose() const
{
    // The marks survive reading because continuation lines are joined with a single space, so a
    // line that begins with "//" also starts a paragraph.
    return QString(text).replace(" // ", "\n\n");
}

int Statement::Int(const QString& p_word) const
{
    bool isNumber = false;
    const int number = p_word.toInt(&isNumber);
    if (!isNumber)
        Fail('"' + p_word + "\" is not a whole number");
    return number;
}

double Statement::Real(const QString& p_word) const
{
    bool isNumber = false;
    const double number = p_word.toDouble(&isNumber);
    if (!isNumber)
        Fail('"' + p_word + "\" is not a number");
    return number;
}

void Statement::Fail(const QString& p_problem) const
{
    throw Error(origin + ": " + p_problem);
}

std::vector<Statement> Section::All(QAnyStringView p_keyword) const
{
    std::vector<Statement> found;
    for (const Statement& statement : statements)
        if (statement.keyword == p_keyword)
            found.push_back(statement);
    return found;
}

const Statement* Section::Find(QAnyStringView p_keyword) const
{
    // The first of several statements with this keyword wins. The pointer leads into this
    // section's own list and is good only while that list is unchanged.
    for (const Statement& statement : statements)
        if (statement.keyword == p_keyword)
            return &statement;
    return nullptr;
}

const Statement& Section::Require(const QString& p_keyword) const
{
    const Statement* statement = Find(p_keyword);
    if (!statement)
        heading.Fail('"' + p_keyword + "\" is missing");
    return *statement;
}

int Section::Int(QAnyStringView p_keyword, int p_ifMissing) const
{
    const Statement* statement = Find(p_keyword);
    return statement ? statement->Int(statement->text) : p_ifMissing;
}

QString Section::Prose(QAnyStringView p_keyword) const
{
    const Statement* statement = Find(p_keyword);
    return statement ? statement->Prose() : QString();
}

void Section::AllowOnly(const QStringList& p_keywords) const
{
    for (const Statement& statement : statements)
        if (!p_keywords.contains(statement.keyword))
            statement.Fail('"' + statement.keyword + "\" means nothing here");
}

std::vector<Section> ReadSections(const QString& p_path, const QString& p_heading)
{
    std::vector<Section> sections{{.heading = {{}, {}, p_path + ":1"}, .statements = {}}};
    int number = 0;
    for (const QString& line : QString::fromUtf8(Files::Read(p_path)).split(u'\n')) {
        ++number;
        const QString words = line.simplified();
        if (words.isEmpty() || words.startsWith(u'#'))
            continue;

        const Statement statement{words.section(u' ', 0, 0), words.section(u' ', 1),
                                  p_path + u':' + QString::number(number)};
        // Fetched anew for each line, since adding a section may move the others. The list is
        // empty straight after a heading, so a heading cannot be continued.
        std::vector<Statement>& statements = sections.back().statements;
        if (line.front().isSpace() && statements.empty())
            statement.Fail("an indented line must continue a statement");
        else if (line.front().isSpace())
            statements.back().text += u' ' + words;
        else if (statement.keyword == p_heading)
            sections.push_back({statement, {}});
        else
            statements.push_back(statement);
    }
    return sections;
}

QStringList SplitList(const QString& p_text)
{
    // Depth counts the open brackets: "Infantry (veteran, motorised), Tank" gives two items, not
    // three.
    QStringList items{QString()};
    int depth = 0;
    for (const QChar character : p_text) {
        depth += (character == u'(') - (character == u')');
        if (character == u',' && depth == 0)
            items << QString();
        else
            items.back() += character;
    }
    for (QString& item : items)
        item = item.trimmed();
    // Drops what stray commas leave behind, so an empty text gives an empty list.
    items.removeAll(QString());
    return items;
}
