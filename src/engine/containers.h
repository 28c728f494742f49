/*
 * Supplies containers that keep the order of insertion, a wrapper that tells null from empty, a
 * grid, and helpers to search and sort. The ordered set and map share a base in which a vector
 * holds the entries and a hash index of their positions is filled in by lookups once the vector
 * has outgrown a plain search. Insertion only appends, so positions already in the index stay
 * right, while removal throws the index away.
 */
#pragma once

#include <QHashFunctions>
#include <algorithm>
#include <functional>
#include <ranges>
#include <unordered_map>
#include <utility>
#include <vector>

namespace detail {

// Entries in the order of their insertion. Small ones are searched; larger ones keep an index.
template <class Key, class Entry> class OrderedEntries {
public:
    using value_type = Entry;

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    bool contains(const Key& p_key) const { return IndexOf(p_key) < size(); }
    // Order counts: {1, 2} and {2, 1} are not equal.
    bool operator==(const OrderedEntries& p_other) const { return _entries == p_other._entries; }

    void clear()
    {
        _entries.clear();
        _index.clear();
    }

    bool erase(const Key& p_key)
    {
        const size_t position = IndexOf(p_key);
        if (position == size())
            return false;
        _entries.erase(_entries.begin() + position);
        // The entries behind the gap have moved down by one, so their stored positions are wrong.
        // The next lookup that needs the index builds it again from the start.
        _index.clear();
        return true;
    }

protected:
    // Gives size() for a missing key, which the callers test for. Although const, it may write to
    // the index, so threads that share a container need a lock even for lookups.
    size_t IndexOf(const Key& p_key) const
    {
        if (size() <= kLargestUnindexed)
            return std::ranges::find(_entries, p_key, KeyOf) - _entries.begin();
        // Keys are unique, so the size of the index is also the first position not yet in it. With
        // 13 entries and an empty index this adds positions 0 to 12; after one more insertion it
        // adds just 13. A key changed in place would leave the index wrong.
        for (size_t i = _index.size(); i < size(); ++i)
            _index.emplace(KeyOf(_entries[i]), i);
        const auto found = _index.find(p_key);
        return found == _index.end() ? size() : found->second;
    }

    std::vector<Entry> _entries;

private:
    static constexpr size_t kLargestUnindexed = 12;

    static const Key& KeyOf(const Entry& p_entry)
    {
        if constexpr (std::is_same_v<Key, Entry>)
            return p_entry;
        else
            return p_entry.first;
    }

    mutable std::unordered_map<Key, size_t> _index;
};

} // namespace detail

template <class T> class OrderedSet : public detail::OrderedEntries<T, T> {
public:
    OrderedSet() = default;
    OrderedSet(std::initializer_list<T> p_values)
    {
        // Repeated values are dropped, and the first keeps its place.
        for (const T& value : p_values)
            insert(value);
    }

    // False if it was there already.
    bool insert(T p_value)
    {
        if (this->contains(p_value))
            return false;
        this->_entries.push_back(std::move(p_value));
        return true;
    }
};

template <class Key, class Value> class OrderedMap : public detail::OrderedEntries<Key, std::pair<Key, Value>> {
public:
    using key_type = Key;
    using mapped_type = Value;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<std::pair<Key, Value>> p_entries)
    {
        for (const auto& [key, value] : p_entries)
            insert(key, value);
    }

    // Values may be changed through the iterators; keys must not be.
    auto begin() { return this->_entries.begin(); }
    auto end() { return this->_entries.end(); }
    auto begin() const { return this->_entries.begin(); }
    auto end() const { return this->_entries.end(); }

    // False, and nothing changes, if the key was there already.
    bool insert(Key p_key, Value p_value)
    {
        if (this->contains(p_key))
            return false;
        this->_entries.emplace_back(std::move(p_key), std::move(p_value));
        return true;
    }

    // A missing key is appended with a default value, so even reading through this can make the
    // map grow. The reference may dangle after the next insertion or removal, as the entries live
    // in a vector.
    Value& operator[](const Key& p_key)
    {
        const size_t position = this->IndexOf(p_key);
        if (position == this->size())
            this->_entries.emplace_back(p_key, Value{});
        // After an append, the old size is the position of the new entry, so this line serves both
        // cases.
        return this->_entries[position].second;
    }

    // Null if the key is missing.
    Value* Find(const Key& p_key) { return const_cast<Value*>(std::as_const(*this).Find(p_key)); }
    // The pointer leads into the vector: do not keep it across an insertion or removal.
    const Value* Find(const Key& p_key) const
    {
        const size_t position = this->IndexOf(p_key);
        return position < this->size() ? &this->_entries[position].second : nullptr;
    }

    Value ValueOr(const Key& p_key, Value p_fallback = {}) const
    {
        const Value* value = Find(p_key);
        return value ? *value : p_fallback;
    }
};

// A container that, like QString, tells "never made" from "empty" and reads as empty either way.
template <class Container> class Nullable : public Container {
public:
    Nullable() = default;
    // Not null even if the contents passed in are empty.
    Nullable(Container p_contents) : Container(std::move(p_contents)), _created(true) {}

    // Contents added without Create also make it not null, but only while they last: once emptied
    // again, it is null again.
    bool IsNull() const { return !_created && this->empty(); }
    // Keeps what it holds, and from now on it is not null even when empty.
    void Create() { _created = true; }
    void SetNull() { *this = Nullable(); }

    // Two null containers are equal, but a null one differs from one that was created and is
    // empty, though both hold nothing.
    bool operator==(const Nullable& p_other) const
    {
        return IsNull() == p_other.IsNull() && static_cast<const Container&>(*this) == p_other;
    }

private:
    bool _created = false;
};

// A rectangle of values, stored and iterated column by column.
template <class T> class Grid {
public:
    using value_type = T;

    Grid() = default;
    // Widened before multiplying, so that a large grid does not overflow int. Neither size may be
    // negative.
    Grid(int p_sizeX, int p_sizeY, const T& p_value = {})
        : _sizeX(p_sizeX), _sizeY(p_sizeY), _cells(size_t(p_sizeX) * p_sizeY, p_value)
    {}

    int SizeX() const { return _sizeX; }
    int SizeY() const { return _sizeY; }
    bool Contains(int p_x, int p_y) const { return p_x >= 0 && p_x < _sizeX && p_y >= 0 && p_y < _sizeY; }

    // In a grid of 3 by 2, the cell (2, 1) is at 2 * 2 + 1 = 5, the last one. The position must be
    // inside the grid: ask Contains first if in doubt.
    T& operator()(int p_x, int p_y) { return _cells[size_t(p_x) * _sizeY + p_y]; }
    const T& operator()(int p_x, int p_y) const { return _cells[size_t(p_x) * _sizeY + p_y]; }

    auto begin() { return _cells.begin(); }
    auto end() { return _cells.end(); }
    auto begin() const { return _cells.begin(); }
    auto end() const { return _cells.end(); }
    size_t size() const { return _cells.size(); }
    bool empty() const { return _cells.empty(); }
    bool operator==(const Grid&) const = default;

private:
    int _sizeX = 0;
    int _sizeY = 0;
    std::vector<T> _cells;
};

template <class Range, class T> bool Contains(const Range& p_range, const T& p_value)
{
    return std::find(std::begin(p_range), std::end(p_range), p_value) != std::end(p_range);
}

// Ties keep their order. Each key is computed once.
template <class T, class KeyOf, class Less = std::less<>>
void StableSortBy(std::vector<T>& p_values, KeyOf p_keyOf, Less p_less = {})
{
    using Keyed = std::pair<std::decay_t<std::invoke_result_t<KeyOf, T&>>, T>;
    std::vector<Keyed> keyed;
    keyed.reserve(p_values.size());
    for (T& value : p_values) {
        // This is a copy even if p_keyOf returns a reference into the value, so the key outlives
        // the move on the next line.
        auto key = std::invoke(p_keyOf, value);
        keyed.emplace_back(std::move(key), std::move(value));
    }
    // Compares the keys alone, so T needs no order of its own.
    std::ranges::stable_sort(keyed, p_less, &Keyed::first);
    // p_values still has its full length, in moved-from elements, so the sorted values can go
    // straight back over them.
    std::ranges::move(keyed | std::views::values, p_values.begin());
}
