#include "Engine/Time/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace Engine::Clock {

namespace {

struct Settings {
    std::optional<DateTime> virtualNow;
    std::optional<TimeSpan> utcOffset;
    TimeSpan skipped;
};

// Process-wide, like the device's clock: it is set before an engine starts, and workers read it.
std::mutex mutex;
Settings settings;

Settings ReadSettings() {
    const std::lock_guard lock(mutex);
    return settings;
}

DateTime SystemUtcNow() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::TICKS_PER_SECOND>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UNIX_EPOCH.AddTicks(std::chrono::duration_cast<Ticks>(sinceEpoch).count());
}

TimeSpan SystemUtcOffset(DateTime utc) {
    const std::time_t seconds = utc.WithKind(DateTimeKind::Utc).ToUnixSeconds();
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return TimeSpan::ZERO;
    // Whole minutes, which is all that a written offset can hold; only historical zones have more.
    return TimeSpan::FromTicks(local.tm_gmtoff / 60 * TimeSpan::TICKS_PER_MINUTE);
}

}  // namespace

DateTime UtcNow() {
    const Settings current = ReadSettings();
    return (current.virtualNow ? *current.virtualNow : SystemUtcNow()) + current.skipped;
}

DateTime Now() {
    return ToLocal(UtcNow());
}
DateTime Today() {
    return Now().Date();
}

DateTime ToLocal(DateTime time) {
    if (time.Kind() == DateTimeKind::Local) return time;
    return (time + UtcOffset(time)).WithKind(DateTimeKind::Local);
}

DateTime ToUtc(DateTime time) {
    if (time.Kind() == DateTimeKind::Utc) return time;
    // The offset depends on the moment being sought, so guess once: that settles it around a change of the clocks.
    const DateTime guess = time - UtcOffset(time);
    return (time - UtcOffset(guess)).WithKind(DateTimeKind::Utc);
}

TimeSpan UtcOffset(DateTime utc) {
    const auto fixed = ReadSettings().utcOffset;
    return fixed ? *fixed : SystemUtcOffset(utc);
}

void SetUtcOffset(std::optional<TimeSpan> offset) {
    const std::lock_guard lock(mutex);
    settings.utcOffset = offset;
}

void UseSystem() {
    const std::lock_guard lock(mutex);
    settings = {};
}

void UseVirtual(DateTime utc) {
    const std::lock_guard lock(mutex);
    settings = {utc.WithKind(DateTimeKind::Utc), TimeSpan::ZERO, TimeSpan::ZERO};
}

bool IsVirtual() {
    return ReadSettings().virtualNow.has_value();
}

void Advance(TimeSpan elapsed) {
    const std::lock_guard lock(mutex);
    if (settings.virtualNow) *settings.virtualNow += elapsed;
}

void Skip(TimeSpan span) {
    const std::lock_guard lock(mutex);
    settings.skipped += span;
}

}  // namespace Engine::Clock
