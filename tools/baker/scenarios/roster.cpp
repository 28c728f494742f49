/*
 * Expands a comma-separated list of units into one Recruit per copy. ReadRoster looks a name up
 * first among the source's formations, then among the unit kinds. A formation's body goes through
 * the same method, and its members keep their options and level but get new shares.
 */
#include "roster.h"

#include "content/unit_instancing.h"
#include "model/player.h"

#include <QRegularExpression>

namespace {

constexpr std::pair<const char*, int> kLevels[] = {{"seasoned", 2}, {"veteran", 3}};

void AddOptions(Recruit& o_recruit, const QStringList& p_options)
{
    // The later level word in kLevels wins; without one, the level that a formation gave its
    // member stands.
    o_recruit.options << p_options;
    for (const auto& [word, level] : kLevels)
        if (o_recruit.options.removeAll(word) != 0)
            o_recruit.level = level;
}

} // namespace

std::vector<Recruit> ReadRoster(const Draft& p_draft, const Side& p_side, const UnitKindIndex& p_kinds,
                                const Statement& p_statement, const QString& p_list)
{
    static const QRegularExpression kItem(R"(^(?:(\d+)x )?(.*?)(?: of (.*?))?(?: \((.*)\))?$)");
    const std::vector<Statement> formations = p_draft.source.All("formation");
    const QStringList items = SplitList(p_list);

    std::vector<Recruit> roster;
    for (qsizetype index = 0; index < items.size(); ++index) {
        const QRegularExpressionMatch item = kItem.match(items[index]);
        // An item without a count reads as 0 here and becomes 1.
        const int count = std::max(1, item.captured(1).toInt());
        const QString name = item.captured(2);
        const QString country = item.hasCaptured(3) ? item.captured(3) : p_side.player->Country;

        std::vector<Recruit> members(1);
        if (const auto formation = std::ranges::find(formations, name, &Statement::Head); formation != formations.end())
            members = ReadRoster(p_draft, p_side, p_kinds, *formation, formation->Body());
        else if (!(members[0].kind = p_kinds.Find(name, country)))
            p_statement.Fail(QString("%1 has no unit called %2").arg(country, name));

        // Each item starts a little further along, so that single units do not all meet in the middle.
        const double offset = double(index + 1) / double(items.size() + 1);
        for (int copy = 0; copy < count; ++copy)
            for (size_t rank = 0; rank < members.size(); ++rank) {
                Recruit member = members[rank];
                AddOptions(member, SplitList(item.captured(4)));
                // With two items, "3x Infantry" as the first has offset 1/3, so its copies stand
                // at 0.11, 0.44 and 0.78; a single unit as the second stands at 0.67.
                member.share = (copy + (double(rank) + offset) / double(members.size())) / count;
                roster.push_back(member);
            }
    }
    return roster;
}
