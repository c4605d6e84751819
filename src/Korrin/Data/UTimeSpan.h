#pragma once

#include "Engine/Time/TimeSpan.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Json;
class Reader;
class Writer;
}  // namespace Engine

namespace Korrin {

/// A TimeSpan as saves and remote data store it: {"TimeSpan": "1.02:03:04"}. Content gives the text, or seconds.
class UTimeSpan : public TimeSpan {
public:
    using TimeSpan::TimeSpan;
    UTimeSpan() = default;
    UTimeSpan(TimeSpan span) : TimeSpan(span) {}

    /// The older saves' member "_timeSpan", which is read and never written. A missing text changes nothing.
    void TimeSpanBackwardCompatibility(const Json& text);

    /// JSON text that is no span reads as zero.
    void ReadFrom(const Json& node, Reader& reader);
    Json WriteTo(Writer& writer) const;
};

/// An interval of spans, both ends included.
struct UTimeSpanRange {
    REFLECTED_STRUCT(UTimeSpanRange);

    UTimeSpanRange() = default;
    explicit UTimeSpanRange(TimeSpan start) : _Start(start), _End(start) {}
    UTimeSpanRange(TimeSpan start, TimeSpan end) : _Start(start), _End(end) {}

    TimeSpan Start() const { return _Start; }
    void SetStart(TimeSpan start) { _Start = start; }
    TimeSpan End() const { return _End; }
    void SetEnd(TimeSpan end) { _End = end; }
    TimeSpan Duration() const { return End() - Start(); }
    bool IsInRange(TimeSpan time) const { return Start() <= time && time <= End(); }

private:
    UTimeSpan _Start;
    UTimeSpan _End;
};

}  // namespace Korrin

template <>
struct std::hash<Korrin::UTimeSpan> {
    size_t operator()(const Korrin::UTimeSpan& span) const noexcept { return std::hash<int64_t>()(span.Ticks()); }
};
