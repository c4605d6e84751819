#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Reading JSON text without turning it into a tree, so that a value can be kept exactly as the client wrote it:
/// an integer beyond 64 bits, or a number's spelling, survives a save and a load unchanged.
namespace Server::JsonSpans {

/// A member of an object: its name, decoded, and its value's text as it stands in the whole.
struct Member {
    std::string Name;
    std::string_view Value;
};

/// The members of the object that `text` holds, in order. Throws Engine::JsonException for text that is not one
/// JSON object, for invalid UTF-8 and for nesting deeper than `Engine::Json::MAX_DEPTH` levels.
std::vector<Member> ObjectMembers(std::string_view text);

}  // namespace Server::JsonSpans
