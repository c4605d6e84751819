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
    std::vector<Member> Members;  ///< The value's own members, when it was opened.
};

/// The members of the object that `text` holds, in order; the value of the member named `open`, when an object, is
/// opened too. Throws Engine::JsonException for text that is not one JSON object, for invalid UTF-8 and for
/// nesting deeper than `Engine::Json::MAX_DEPTH` levels.
std::vector<Member> ObjectMembers(std::string_view text, std::string_view open = {});

}  // namespace Server::JsonSpans
