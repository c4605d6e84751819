#pragma once

#include "Engine/Time/DateTime.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Json;
class Reader;
class Writer;
}  // namespace Engine

namespace Korrin {

/// A DateTime as saves and remote data store it: {"_dateTime": "2025-05-01T12:00:00Z"}. Content gives the text.
/// It starts at the Unix epoch.
class UDateTime : public DateTime {
public:
    UDateTime() : DateTime(UNIX_EPOCH) {}
    UDateTime(DateTime time) : DateTime(time) {}

    DateTime UTC() const;
    DateTime Local() const;
    /// Unlike `==`, this also compares the kinds.
    bool Equals(DateTime other) const { return Ticks() == other.Ticks() && Kind() == other.Kind(); }

    /// The round-trip text's time; text that is not one gives DateTime::MIN.
    static DateTime ConvertToDateTime(std::string_view text) { return Parse(text).value_or(MIN); }
    /// The round-trip text: seven fraction digits always, then the kind's zone.
    static std::string ConvertToString(DateTime time);

    /// The JSON member "_dateTime".
    DateTime JsonDateTimeProperty() const { return *this; }
    void JsonDateTimeProperty(DateTime value) { *this = value; }

    /// JSON that holds no date reads as DateTime::MIN.
    void ReadFrom(const Json& node, Reader& reader);
    Json WriteTo(Writer& writer) const;
};

/// Helpers for stored dates.
namespace DateTimeExtensions {

/// A time of unspecified kind is taken to be UTC already.
DateTime ConvertToUtc(DateTime time);
inline UDateTime ConvertToUtc(const UDateTime& time) {
    return ConvertToUtc(static_cast<DateTime>(time));
}
/// The same ticks, of another kind.
inline DateTime WithKind(DateTime time, DateTimeKind kind) {
    return time.WithKind(kind);
}
/// Both ends included. Logs an interval that ends before it starts.
bool IsInInterval(DateTime value, DateTime start, DateTime end);
inline DateTime OnMidnight(DateTime time) {
    return time.Date();
}

}  // namespace DateTimeExtensions

}  // namespace Korrin

/// By the ticks alone, as equal values under Equals share their ticks.
template <>
struct std::hash<Korrin::UDateTime> {
    size_t operator()(const Korrin::UDateTime& time) const noexcept { return std::hash<int64_t>()(time.Ticks()); }
};
