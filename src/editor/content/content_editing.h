#pragma once

#include "engine/containers.h"
#include "model/stream/field_access.h"
#include "model/stream/object_stream.h"

#include <QCollator>
#include <QString>
#include <QStringList>

#include <charconv>
#include <memory>
#include <optional>
#include <unordered_map>

class Mod;

// What the unit, tile, hero and country editors share: the mod being edited, number fields and saving.
namespace ContentEditing {

/// A name fit to become a folder on every system: one plain component, not blank and no device name.
bool IsSafeFolderName(const QString& p_name);

/// The mod being edited, found again by name when a reload replaced it. A mod that is no longer loaded, or whose
/// folder is gone, is edited by nobody.
std::shared_ptr<Mod> EditedMod();
/// The choices of a mods dropdown: none, then every active mod.
QStringList ModChoices();
/// Where the mod being edited stands among `ModChoices`.
int EditedModChoice();
void ChooseMod(int p_choice);

/// Null when the text is not a decimal integer that fits the type. Blanks around and a sign are allowed.
template <class T> std::optional<T> ParseInteger(const QString& p_text)
{
    const std::string digits = p_text.trimmed().toStdString();
    const char* first = digits.data();
    const char* last = first + digits.size();
    if (first != last && *first == '+')
        ++first;
    long long value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc() || end != last || value < std::numeric_limits<T>::min() ||
        value > std::numeric_limits<T>::max())
        return std::nullopt;
    return T(value);
}

void Toast(const char* p_key);

/// The order of names in the player's language.
QCollator NameCollator();

/// The sort keys of names in the player's order, each worked out once.
class NameOrder {
public:
    const QCollatorSortKey& KeyOf(const QString& p_name);

private:
    QCollator _collator = NameCollator();
    std::unordered_map<QString, QCollatorSortKey> _keys;
};

/// By name, equal names keeping their order. A record without a name sorts as an empty one.
template <class T> void SortByName(std::vector<std::shared_ptr<T>>& o_records, NameOrder& p_order)
{
    StableSortBy(
        o_records, [&](const std::shared_ptr<T>& p_record) { return &p_order.KeyOf(p_record->Name); },
        [](const QCollatorSortKey* p_left, const QCollatorSortKey* p_right) { return p_left->compare(*p_right) < 0; });
}

template <class T> void SortByName(std::vector<std::shared_ptr<T>>& o_records)
{
    NameOrder order;
    SortByName(o_records, order);
}

/// The stored values of a record, to tell whether it changed.
QByteArray Snapshot(ObjectRef p_record);

/// Every stored value of one record into another, lists and the records that it holds copied too.
template <StoredRecord T> void DeepCopy(T& o_to, const T& p_from)
{
    CopyFields(o_to, *ObjectGraph(StaticClass::ObjectToByteArray(&p_from)).Root<T>());
}

} // namespace ContentEditing
