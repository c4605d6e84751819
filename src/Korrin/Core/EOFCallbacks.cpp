/*
 * Queues actions in one list and runs them from another. The end of the frame swaps the two first,
 * so an action may add or remove entries without disturbing the walk. The end-of-frame callback
 * stays enabled only while something waits.
 */
#include "Korrin/Core/EOFCallbacks.h"

#include <algorithm>

#include "Engine/Core/Log.h"

namespace Korrin {

void EOFCallbacks::Add(const Action<>& action, const void* key) {
    _nextEOFActions.push_back({action, key});
    SetEndOfFrameCallbackEnabled(true);
}

void EOFCallbacks::AddOnce(const Action<>& action, const void* key) {
    // A null key matches nothing, so entries without one are compared by action alone.
    const auto isSame = [&](const Entry& entry) { return entry.Run == action || (key && entry.Key == key); };
    if (std::ranges::none_of(_nextEOFActions, isSame)) Add(action, key);
}

bool EOFCallbacks::Remove(const Action<>& action) {
    // Searches the waiting list only: an action whose batch is already running is not found.
    const auto found = std::ranges::find(_nextEOFActions, action, &Entry::Run);
    if (found == _nextEOFActions.end()) return false;
    _nextEOFActions.erase(found);
    if (_nextEOFActions.empty()) SetEndOfFrameCallbackEnabled(false);
    return true;
}

bool EOFCallbacks::Contains(const Action<>& action) const {
    return std::ranges::any_of(_nextEOFActions, [&](const Entry& entry) { return entry.Run == action; });
}

void EOFCallbacks::OnEndOfFrame() {
    _currentEOFActions.swap(_nextEOFActions);
    for (const Entry& entry : _currentEOFActions) Guarded(entry.Run);
    _currentEOFActions.clear();
    SetEndOfFrameCallbackEnabled(!_nextEOFActions.empty());
}

}  // namespace Korrin
