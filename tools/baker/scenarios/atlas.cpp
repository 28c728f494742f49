/*
 * Reads the atlas files into one list of places and one section of ways, then indexes the places
 * by name. In each file the first section holds ways, and ReadCountry turns each later one into
 * places.
 */
#include "atlas.h"

#include <QDir>

Atlas::Atlas(const QString& p_folder)
{
    const QDir folder(p_folder);
    for (const QString& file : folder.entryList({"*.txt"}, QDir::Files, QDir::Name)) {
        const std::vector<Section> sections = ReadSections(folder.filePath(file), "country");
        std::ranges::copy(sections.front().statements, std::back_inserter(ways.statements));
        for (size_t index = 1; index < sections.size(); ++index)
            ReadCountry(sections[index]);
    }
    ways.AllowOnly({"river", "rail", "road"});

    // The kinds point into kPlaceKinds, so comparing the pointers gives the table's order, and the
    // stable sort keeps the written order within a kind. The index stores positions in this list,
    // so sorting must come first.
    std::ranges::stable_sort(places, {}, &Place::kind);
    for (size_t index = 0; index < places.size(); ++index) {
        if (Find(places[index].name))
            places[index].position.Fail("there is another place called " + places[index].name);
        _byName.insert(places[index].name, index);
    }
}

const Place* Atlas::Find(const QString& p_name) const
{
    const auto found = _byName.find(p_name);
    return found == _byName.end() ? nullptr : &places[*found];
}

void Atlas::ReadCountry(const Section& p_country)
{
    for (const Statement& statement : p_country.statements) {
        const auto kind = std::ranges::find(kPlaceKinds, statement.keyword, &PlaceKind::keyword);
        if (kind == std::end(kPlaceKinds))
            statement.Fail(statement.keyword + " is no kind of place");
        // "village 12: A 1/2, B 3/4" keeps these places off the maps coarser than 12 km a row.
        const bool hasScale = statement.text.contains(u':');
        const int scale = hasScale ? statement.Int(statement.Head()) : 0;
        // The last space parts name from position: "New Town 51/4" gives "New Town" and "51/4", so
        // names may contain spaces.
        for (const QString& item : SplitList(hasScale ? statement.Body() : statement.text))
            places.push_back({item.section(u' ', 0, -2),
                              p_country.heading.text,
                              kind,
                              {statement.keyword, item.section(u' ', -1), statement.origin},
                              scale});
    }
}
