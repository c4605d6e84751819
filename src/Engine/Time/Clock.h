#pragma once

#include <optional>

#include "Engine/Time/DateTime.h"

/// The real time: the device's, or a virtual one that makes a run repeatable. Safe on any thread.
namespace Engine::Clock {

DateTime UtcNow();
/// Local time.
DateTime Now();
/// The local midnight that started today.
DateTime Today();

/// A local time is returned as it is; any other is taken as UTC.
DateTime ToLocal(DateTime time);
/// A UTC time is returned as it is; any other is taken as local.
DateTime ToUtc(DateTime time);
/// How far local time is ahead of UTC at the given moment.
TimeSpan UtcOffset(DateTime utc);
/// Fixes the time zone; nothing means the device's own.
void SetUtcOffset(std::optional<TimeSpan> offset);

/// Follows the device's clock and zone, and forgets any skips.
void UseSystem();
/// Stands at `utc`, in a zone with no offset, until it is moved.
void UseVirtual(DateTime utc);
bool IsVirtual();
/// The passing of a frame. Moves only a virtual clock: the device's moves by itself.
void Advance(TimeSpan elapsed);
/// A jump in either direction, on either clock.
void Skip(TimeSpan span);

}  // namespace Engine::Clock
