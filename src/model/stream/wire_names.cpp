/*
 * Translates the model's type descriptors into the .NET names, declarations and member lists that
 * go into the stream. NameOf builds the text of a type and the library it belongs to, Declare
 * wraps that name in the matching wire type, and ClassOf adds the members, whose own types go
 * through Declare again. A record met inside another type is merely named, not expanded, which
 * keeps a record that refers to itself from recursing without end. Nothing is cached: results are
 * built anew on each call.
 */
#include "model/stream/wire_names.h"

#include "model/stream/type_of.h"

namespace {

// C# keeps an auto-implemented property in a hidden field, whose name is the property's in angle
// brackets followed by this text.
constexpr std::string_view kPropertySuffix = "k__BackingField";

// Declared ahead because Generic and NameOf call each other for nested types.
WireName NameOf(const StreamType& p_type);

const char* PrimitiveName(Primitive p_primitive)
{
    switch (p_primitive) {
    case Primitive::Boolean: return "System.Boolean";
    case Primitive::Byte: return "System.Byte";
    case Primitive::SByte: return "System.SByte";
    case Primitive::Int16: return "System.Int16";
    case Primitive::UInt16: return "System.UInt16";
    case Primitive::Int32: return "System.Int32";
    case Primitive::UInt32: return "System.UInt32";
    case Primitive::Int64: return "System.Int64";
    case Primitive::UInt64: return "System.UInt64";
    case Primitive::Single: return "System.Single";
    case Primitive::Double: return "System.Double";
    default: return "System.DateTime";
    }
}

/// Null arguments are left out.
WireName Generic(std::string_view p_name, std::initializer_list<const StreamType*> p_arguments)
{
    // Each argument stands in its own brackets together with its library, inside one outer pair. A
    // list of int becomes System.Collections.Generic.List`1[[System.Int32, mscorlib]], and a
    // second argument follows after a comma.
    std::string arguments;
    for (const StreamType* argument : p_arguments) {
        if (!argument)
            continue;
        const WireName name = NameOf(*argument);
        arguments +=
            (arguments.empty() ? "[" : ",[") + name.text + ", " + std::string(Wire::LibraryName(name.library)) + "]";
    }
    return {std::string(p_name) + "[" + arguments + "]"};
}

// Keeps the element's library, so an array of a game type still belongs to the game's library.
// Applied twice, it gives the [][] of an array of arrays.
WireName ArrayOf(WireName p_element, const char* p_brackets = "[]")
{
    p_element.text += p_brackets;
    return p_element;
}

WireName NameOf(const StreamType& p_type)
{
    switch (p_type.kind) {
    case StreamKind::Primitive: return {PrimitiveName(p_type.primitive)};
    case StreamKind::String: return {"System.String"};
    case StreamKind::Enum:
        // The descriptor is recognised by its address, not its contents, so an equal copy of it
        // would be placed in the game's library.
        return {p_type.enumName, &p_type == &kStreamType<KeyCode> ? WireLibrary::Engine : WireLibrary::Game};
    case StreamKind::OptionalByte: return Generic("System.Nullable`1", {&kStreamType<uint8_t>});
    case StreamKind::Array: return ArrayOf(NameOf(*p_type.element));
    case StreamKind::Grid: return ArrayOf(NameOf(*p_type.element), "[,]");
    case StreamKind::List: return Generic(Wire::kList, {p_type.element});
    // Generic puts its result in the standard library, but .NET Framework keeps HashSet in
    // System.Core, so just the text is taken over.
    case StreamKind::Set: return {Generic(Wire::kSet, {p_type.element}).text, WireLibrary::StandardSets};
    case StreamKind::Dictionary: return Generic(Wire::kDictionary, {p_type.key, p_type.element});
    default: return {std::string(p_type.record().name), WireLibrary::Game};
    }
}

WireName PairName(const StreamType& p_dictionary)
{
    return Generic(Wire::kPair, {p_dictionary.key, p_dictionary.element});
}

// A system class record names no library, hence the split; everything from another library has to
// refer to its library record.
WireDeclaration DeclareClass(const WireName& p_name)
{
    return {p_name.library == WireLibrary::Standard ? WireType::SystemClass : WireType::Class, Primitive::None, p_name};
}

// The format has array declarations of their own for primitives and strings. Other arrays are
// declared as classes with brackets in the name: for int[][] the element is already a
// PrimitiveArray, so the default case yields the system class System.Int32[][].
WireDeclaration DeclareArrayOf(const WireDeclaration& p_element)
{
    switch (p_element.type) {
    case WireType::Primitive: return {WireType::PrimitiveArray, p_element.primitive, ArrayOf(p_element.name)};
    case WireType::String: return {WireType::StringArray, Primitive::None, ArrayOf(p_element.name)};
    default: return DeclareClass(ArrayOf(p_element.name));
    }
}

WireMember Int32Member(std::string_view p_name)
{
    return {std::string(p_name), Wire::Declare(kStreamType<int32_t>)};
}

// For a dictionary the elements are its key and value pairs, so the array is declared as one of
// KeyValuePair`2.
WireMember ContentMember(std::string_view p_name, const StreamType& p_collection)
{
    return {std::string(p_name), DeclareArrayOf(Wire::DeclareElement(p_collection))};
}

WireMember ComparerMember(const StreamType& p_collection)
{
    return {"Comparer", DeclareClass(Wire::ComparerClassOf(p_collection).name)};
}

std::vector<WireMember> RecordMembers(const RecordType& p_record)
{
    std::vector<WireMember> members;
    for (const RecordMember& member : p_record.members) {
        const std::string name(member.name);
        members.push_back(
            {member.isProperty ? "<" + name + ">" + std::string(kPropertySuffix) : name, Wire::Declare(*member.type)});
    }
    return members;
}

// Values follow in a class record in the order of its members, so the order of these lists is part
// of the format and not a matter of taste.
std::vector<WireMember> MembersOf(const StreamType& p_type)
{
    switch (p_type.kind) {
    // The declaration's name stays empty here, since a primitive is identified by its number.
    case StreamKind::Enum: return {{std::string(Wire::kEnumValue), {WireType::Primitive, p_type.primitive}}};
    case StreamKind::List:
        return {ContentMember(Wire::kListItems, p_type), Int32Member(Wire::kListSize), Int32Member("_version")};
    case StreamKind::Set:
        return {Int32Member("Version"), ComparerMember(p_type), Int32Member("Capacity"),
                ContentMember(Wire::kSetElements, p_type)};
    case StreamKind::Dictionary:
        return {Int32Member("Version"), ComparerMember(p_type), Int32Member("HashSize"),
                ContentMember(Wire::kDictionaryPairs, p_type)};
    default: return RecordMembers(p_type.record());
    }
}

} // namespace

namespace Wire {

std::string_view LibraryName(WireLibrary p_library)
{
    switch (p_library) {
    case WireLibrary::Game: return "Salient";
    case WireLibrary::Engine: return "Salient.Engine";
    case WireLibrary::StandardSets: return "System.Core";
    default: return "mscorlib";
    }
}

WireDeclaration Declare(const StreamType& p_type)
{
    switch (p_type.kind) {
    case StreamKind::Primitive: return {WireType::Primitive, p_type.primitive, NameOf(p_type)};
    case StreamKind::String: return {WireType::String, Primitive::None, NameOf(p_type)};
    case StreamKind::Array: return DeclareArrayOf(Declare(*p_type.element));
    // Grids, collections, enumerations and records all end up here, and the library in their name
    // decides between SystemClass and Class.
    default: return DeclareClass(NameOf(p_type));
    }
}

WireDeclaration DeclareElement(const StreamType& p_collection)
{
    // A key type is what marks a dictionary; lists and sets have none.
    return p_collection.key ? DeclareClass(PairName(p_collection)) : Declare(*p_collection.element);
}

WireClass ClassOf(const StreamType& p_type)
{
    return {NameOf(p_type), MembersOf(p_type)};
}

WireClass PairClassOf(const StreamType& p_dictionary)
{
    return {PairName(p_dictionary),
            {{std::string(kPairKey), Declare(*p_dictionary.key)},
             {std::string(kPairValue), Declare(*p_dictionary.element)}}};
}

// Comparers are written without members, so the class name alone tells a reader which one to
// create. A set of int gets GenericEqualityComparer`1 over System.Int32, while enumerations,
// records and other kinds get ObjectEqualityComparer`1.
WireClass ComparerClassOf(const StreamType& p_setOrDictionary)
{
    // A dictionary compares its keys, a set its elements.
    const StreamType* key = p_setOrDictionary.key ? p_setOrDictionary.key : p_setOrDictionary.element;
    const bool comparesByValue = key->kind == StreamKind::Primitive || key->kind == StreamKind::String;
    return {Generic(comparesByValue ? "System.Collections.Generic.GenericEqualityComparer`1"
                                    : "System.Collections.Generic.ObjectEqualityComparer`1",
                    {key}),
            {}};
}

} // namespace Wire
