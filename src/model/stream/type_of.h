/*
 * Builds at compile time, for each C++ type that can be stored, a table of its kind, its size and
 * functions that work on untyped addresses, so that code using the table needs no templates.
 * Describe tests a type step by step; for a collection it takes the kind, the listing and the
 * filling from Shape and links to the tables of keys and elements by address. A shape's List and
 * Fill must go through the elements in the same order, or what is written would be read back into
 * other places.
 */
#pragma once

#include "engine/containers.h"
#include "engine/date_time.h"
#include "engine/key_code.h"
#include "model/shared_list.h"
#include "model/stream/stream_type.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// Derives the `StreamType` of every C++ type that can be stored: `kStreamType<T>`.

constexpr const char* StreamName(KeyCode)
{
    return "KeyCode";
}

template <class T>
concept StoredRecord = requires
{
    T::Fields();
};

namespace StreamTypes {

// Declared ahead because `kStreamType` and the functions that describe collections need each
// other.
template <class T> constexpr StreamType Describe();

} // namespace StreamTypes

// Being inline, it is one object for each type in the whole program, so its address can serve as a
// key, as it does for the writer's classes.
template <class T> inline constexpr StreamType kStreamType = StreamTypes::Describe<T>();

namespace StreamTypes {

// Stands for every type without a specialization and sends Describe on to its further tests.
template <class T> inline constexpr Primitive kPrimitive = Primitive::None;
template <> inline constexpr Primitive kPrimitive<bool> = Primitive::Boolean;
template <> inline constexpr Primitive kPrimitive<int8_t> = Primitive::SByte;
template <> inline constexpr Primitive kPrimitive<uint8_t> = Primitive::Byte;
template <> inline constexpr Primitive kPrimitive<int16_t> = Primitive::Int16;
template <> inline constexpr Primitive kPrimitive<uint16_t> = Primitive::UInt16;
template <> inline constexpr Primitive kPrimitive<int32_t> = Primitive::Int32;
template <> inline constexpr Primitive kPrimitive<uint32_t> = Primitive::UInt32;
template <> inline constexpr Primitive kPrimitive<int64_t> = Primitive::Int64;
template <> inline constexpr Primitive kPrimitive<uint64_t> = Primitive::UInt64;
template <> inline constexpr Primitive kPrimitive<float> = Primitive::Single;
template <> inline constexpr Primitive kPrimitive<double> = Primitive::Double;
template <> inline constexpr Primitive kPrimitive<DateTime> = Primitive::DateTime;

// Serves sets and maps, where an element is filled outside the collection and then put in.
template <class T> T Take(const ElementSource& p_source)
{
    T element{};
    p_source(&element);
    return element;
}

template <class Self, class T> struct Sequence {
    using Element = T;

    static Extent List(const Self& p_items, std::vector<const void*>& o_elements)
    {
        // The loop variable has to be a reference, or the addresses would be those of a passing
        // copy. They hold only as long as the collection is left unchanged.
        for (const auto& item : p_items)
            o_elements.push_back(&item);
        return {int(p_items.size())};
    }

    static bool Fill(Self& o_items, Extent p_extent, const ElementSource& p_source)
    {
        // A type that can be resized takes on the extent; one of fixed size must already have it.
        // A std::array of 4 refuses 5 elements before the source is called at all.
        if constexpr (requires { o_items.resize(0); })
            o_items.resize(p_extent.rows);
        if (int(o_items.size()) != p_extent.rows)
            return false;
        for (auto& item : o_items)
            p_source(&item);
        return true;
    }
};

template <class T> struct Shape;

template <class T> struct Shape<std::vector<T>> : Sequence<std::vector<T>, T> {
    static constexpr StreamKind kKind = StreamKind::List;
};

template <class T> struct Shape<SharedList<T>> : Sequence<SharedList<T>, T> {
    static constexpr StreamKind kKind = StreamKind::List;
};

template <class T> struct Shape<Array<T>> : Sequence<Array<T>, T> {
    static constexpr StreamKind kKind = StreamKind::Array;
};

template <class T, size_t N> struct Shape<std::array<T, N>> : Sequence<std::array<T, N>, T> {
    static constexpr StreamKind kKind = StreamKind::Array;
};

template <> struct Shape<QByteArray> : Sequence<QByteArray, uint8_t> {
    static constexpr StreamKind kKind = StreamKind::Array;
};

template <class T> struct Shape<OrderedSet<T>> : Sequence<OrderedSet<T>, T> {
    static constexpr StreamKind kKind = StreamKind::Set;

    // Hides the version in Sequence, which writes into the elements where they lie.
    static bool Fill(OrderedSet<T>& o_set, Extent p_extent, const ElementSource& p_source)
    {
        for (int i = 0; i < p_extent.rows; ++i)
            o_set.insert(Take<T>(p_source));
        return true;
    }
};

template <class K, class V> struct Shape<OrderedMap<K, V>> {
    using Collection = OrderedMap<K, V>;
    using Key = K;
    using Element = V;
    static constexpr StreamKind kKind = StreamKind::Dictionary;

    static Extent List(const Collection& p_map, std::vector<const void*>& o_elements)
    {
        // The extent counts entries, not addresses: a map of three adds six addresses and returns
        // 3.
        for (const auto& [key, value] : p_map)
            o_elements.insert(o_elements.end(), {&key, &value});
        return {int(p_map.size())};
    }

    static bool Fill(Collection& o_map, Extent p_extent, const ElementSource& p_source)
    {
        for (int i = 0; i < p_extent.rows; ++i) {
            // The key needs a statement of its own. In `o_map[Take<K>(p_source)] =
            // Take<V>(p_source)` the right side would run first and read the value ahead of the
            // key.
            const K key = Take<K>(p_source);
            o_map[key] = Take<V>(p_source);
        }
        return true;
    }
};

template <class T> struct Shape<Grid<T>> {
    using Element = T;
    static constexpr StreamKind kKind = StreamKind::Grid;

    static Extent List(const Grid<T>& p_grid, std::vector<const void*>& o_elements)
    {
        // The second index runs fastest: a grid of 2 by 3 gives (0,0), (0,1), (0,2), (1,0) and so
        // on. Fill keeps to the same order.
        for (int x = 0; x < p_grid.SizeX(); ++x) {
            for (int y = 0; y < p_grid.SizeY(); ++y)
                o_elements.push_back(&p_grid(x, y));
        }
        return {p_grid.SizeX(), p_grid.SizeY()};
    }

    static bool Fill(Grid<T>& o_grid, Extent p_extent, const ElementSource& p_source)
    {
        o_grid = Grid<T>(p_extent.rows, p_extent.columns);
        for (int x = 0; x < p_extent.rows; ++x) {
            for (int y = 0; y < p_extent.columns; ++y)
                p_source(&o_grid(x, y));
        }
        return true;
    }
};

// Kind, List and Fill come from the inner type; DescribeCollection finds out by itself about being
// null.
template <class T> struct Shape<Nullable<T>> : Shape<T> {};

template <class T> constexpr void DescribeCollection(StreamType& o_type)
{
    using S = Shape<T>;
    o_type.kind = S::kKind;
    o_type.element = &kStreamType<typename S::Element>;
    if constexpr (S::kKind == StreamKind::Dictionary)
        o_type.key = &kStreamType<typename S::Key>;
    // A type without an IsNull method, such as std::vector, is never null.
    o_type.isNull = []([[maybe_unused]] const void* p_collection) {
        if constexpr (requires(T collection) { collection.IsNull(); })
            return static_cast<const T*>(p_collection)->IsNull();
        else
            return false;
    };
    o_type.list = [](const void* p_collection, std::vector<const void*>& o_elements) {
        return S::List(*static_cast<const T*>(p_collection), o_elements);
    };
    o_type.fill = [](void* o_collection, Extent p_extent, const ElementSource& p_source) {
        // Starts from a fresh value, so earlier content is gone even when filling then fails.
        // Create has to follow this reset, which would otherwise undo it.
        T& collection = *static_cast<T*>(o_collection) = T{};
        if constexpr (requires { collection.Create(); })
            collection.Create();
        return S::Fill(collection, p_extent, p_source);
    };
}

template <class T> constexpr void DescribePointer(StreamType& o_type)
{
    o_type.kind = StreamKind::SharedRecord;
    // Only the function's address is kept, so records can point at each other without Describe
    // going round in circles.
    o_type.record = &T::element_type::Fields;
    o_type.pointee = [](const void* p_pointer) -> const void* { return static_cast<const T*>(p_pointer)->get(); };
    // The cast is not checked: the record handed in must be of the type that the pointer declares.
    // The pointer then shares in owning it.
    o_type.point = [](void* o_pointer, const std::shared_ptr<void>& p_record) {
        *static_cast<T*>(o_pointer) = std::static_pointer_cast<typename T::element_type>(p_record);
    };
}

template <class T> constexpr StreamType Describe()
{
    StreamType type{.size = sizeof(T)};
    // A record stored by value gets neither `assign` nor `clear`, so it has to be handled member
    // by member.
    if constexpr (StoredRecord<T>) {
        type.kind = StreamKind::ValueRecord;
        type.record = &T::Fields;
    } else {
        type.assign = [](void* o_to, const void* p_from) { *static_cast<T*>(o_to) = *static_cast<const T*>(p_from); };
        type.clear = [](void* o_value) { *static_cast<T*>(o_value) = T{}; };
        if constexpr (kPrimitive<T> != Primitive::None) {
            // The kind is Primitive by default, so only the number's own kind is set.
            type.primitive = kPrimitive<T>;
        } else if constexpr (std::is_enum_v<T>) {
            type.kind = StreamKind::Enum;
            type.primitive = kPrimitive<std::underlying_type_t<T>>;
            // The value only selects the overload; a stored enum without a StreamName does not
            // compile.
            type.enumName = StreamName(T{});
        } else if constexpr (std::is_same_v<T, QString>) {
            type.kind = StreamKind::String;
        } else if constexpr (std::is_same_v<T, std::optional<uint8_t>>) {
            type.kind = StreamKind::OptionalByte;
        } else if constexpr (requires { typename T::weak_type; }) {
            // A shared pointer is known by its `weak_type`.
            DescribePointer<T>(type);
        } else {
            // Whatever is left must have a Shape, or it does not compile.
            DescribeCollection<T>(type);
        }
    }
    return type;
}

} // namespace StreamTypes
