#pragma once

#include "model/stream/wire_format.h"

#include <string>

// The names under which the writer declares our types, as any conforming reader expects them.

/// The values are the numbers of the library records; the standard library has none.
enum class WireLibrary : int32_t { Standard = 0, Game = 1, Engine = 2, StandardSets = 3 };

struct WireName {
    std::string text;
    WireLibrary library = WireLibrary::Standard;
};

struct WireDeclaration {
    WireType type = WireType::Object;
    Primitive primitive = Primitive::None;
    WireName name{};
};

struct WireMember {
    std::string name;
    WireDeclaration declaration;
};

struct WireClass {
    WireName name;
    std::vector<WireMember> members;
};

namespace Wire {

std::string_view LibraryName(WireLibrary p_library);

WireDeclaration Declare(const StreamType& p_type);
/// For a dictionary, its pairs.
WireDeclaration DeclareElement(const StreamType& p_collection);

/// Of a record, an enumeration, a list, a set or a dictionary.
WireClass ClassOf(const StreamType& p_type);
WireClass PairClassOf(const StreamType& p_dictionary);
WireClass ComparerClassOf(const StreamType& p_setOrDictionary);

} // namespace Wire
