#include "Korrin/Data/UTimeSpan.h"

#include <algorithm>

#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT_STRUCT(UTimeSpanRange) {
    type.JsonName("UTimeSpanRange");
    FIELD(_Start).Json("Start");
    FIELD(_End).Json("End");
}

namespace {
TimeSpan ParseOrZero(const Json& node) {
    if (node.IsNull()) return {};
    std::string text(Strings::Trim(node.AsString()));
    // The days may be set off with a colon too.
    if (std::ranges::count(text, ':') == 3) text[text.find(':')] = '.';
    return TimeSpan::Parse(text).value_or(TimeSpan());
}
}  // namespace

void UTimeSpan::ReadFrom(const Json& node, Reader& reader) {
    if (reader.IsContent() && node.IsObject()) {
        // Content written as the stored object, under the field's name, the JSON member's or the older one; the later
        // wins.
        for (const auto& [name, value] : node.Members()) {
            if (name == "_TimeSpan" || name == "TimeSpan" || name == "_timeSpan" || name == "timeSpan") {
                CodecOf<TimeSpan>().Read(value, static_cast<TimeSpan*>(this), reader);
            }
        }
        return;
    }
    if (reader.IsContent()) return CodecOf<TimeSpan>().Read(node, static_cast<TimeSpan*>(this), reader);
    // Read as a new span would be: an object that gives neither member is zero, not what this span held before.
    *this = {};
    if (node.IsNull()) return;
    for (const auto& [name, value] : node.Members()) {
        if (name == "TimeSpan") *this = ParseOrZero(value);
        if (name == "_timeSpan") TimeSpanBackwardCompatibility(value);
    }
}

void UTimeSpan::TimeSpanBackwardCompatibility(const Json& text) {
    if (!text.IsNull()) *this = ParseOrZero(text);
}

Json UTimeSpan::WriteTo(Writer&) const {
    Json node = Json::MakeObject();
    node.Set("TimeSpan", ToString());
    return node;
}

}  // namespace Korrin
