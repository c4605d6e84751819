/*
 * Keeps two maps from news ID to a UTC time, one for openings and one for completed actions. Each
 * change marks the object dirty, which hands the saving to the base class.
 */
#include "Korrin/News/NewsSO.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Clock.h"

namespace Korrin {
inline namespace News {

REFLECT(NewsSO, APersistentVariableSaveObjectDirty) {
    // The JSON names are set apart from the member names; changing them would orphan existing
    // saves.
    FIELD(_actionCompletedNews).Json("ActionCompletedNews");
    FIELD(_openedNews).Json("OpenedNews");
}

REFLECT(NewsDataVariable, APersistentVariableDirty) {}

namespace {

// Uses Find because a lookup must not insert an entry.
std::optional<DateTime> Stamp(const OrderedMap<std::string, UDateTime>& stamps, const std::string& id) {
    const UDateTime* found = stamps.Find(id);
    return found ? std::optional<DateTime>(*found) : std::nullopt;
}

}  // namespace

std::optional<DateTime> NewsSO::TryGetOpenedTimestamp(const std::string& id) const {
    return Stamp(_openedNews, id);
}

std::optional<DateTime> NewsSO::TryGetActionCompletedTimestamp(const std::string& id) const {
    return Stamp(_actionCompletedNews, id);
}

// A repeated opening overwrites the earlier time.
void NewsSO::RecordNewsInstanceOpened(const std::string& id) {
    _openedNews[id] = Clock::UtcNow();
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void NewsSO::RecordNewsActionCompleted(const std::string& id) {
    _actionCompletedNews[id] = Clock::UtcNow();
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void NewsSO::ResetNewsHistory() {
    _actionCompletedNews = {};
    _openedNews = {};
    SetDirty(DirtyFlag::OnEndOfFrame);
}

}  // namespace News
}  // namespace Korrin
