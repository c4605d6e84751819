/*
 * Converts a stored date to UTC or local time and moves it between memory and JSON. ReadFrom hands
 * content to the DateTime codec and otherwise parses the "_dateTime" text that WriteTo produces.
 */
#include "Korrin/Data/UDateTime.h"

#include "Engine/Format/Culture.h"
#include "Engine/Reflection/Codecs.h"
#include "Engine/Time/Clock.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

DateTime UDateTime::UTC() const {
    return Clock::ToUtc(*this);
}

DateTime UDateTime::Local() const {
    return Clock::ToLocal(*this);
}

std::string UDateTime::ConvertToString(DateTime time) {
    return time.ToString("o", Culture::Invariant());
}

void UDateTime::ReadFrom(const Json& node, Reader& reader) {
    if (reader.IsContent()) return CodecOf<DateTime>().Read(node, static_cast<DateTime*>(this), reader);
    const Json& text = node["_dateTime"];
    // A member that is not text and text that does not parse both give MIN, so the earlier value
    // does not survive.
    JsonDateTimeProperty(text.IsString() ? ConvertToDateTime(text.AsString()) : MIN);
}

Json UDateTime::WriteTo(Writer&) const {
    Json node = Json::MakeObject();
    node.Set("_dateTime", JsonDateTimeProperty().ToIsoString());
    return node;
}

DateTime DateTimeExtensions::ConvertToUtc(DateTime time) {
    // An unspecified time only gets a new kind: 12:00 stays 12:00, with no offset applied.
    return time.Kind() == DateTimeKind::Unspecified ? time.WithKind(DateTimeKind::Utc) : Clock::ToUtc(time);
}

bool DateTimeExtensions::IsInInterval(DateTime value, DateTime start, DateTime end) {
    // Equal ends pass this check and admit just that one value.
    if (start > end) {
        Debug::LogError("Start time is after end time!");
        return false;
    }
    return start <= value && value <= end;
}

}  // namespace Korrin
