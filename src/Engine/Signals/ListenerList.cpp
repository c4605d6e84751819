/*
 * Keeps delegates in one vector that copies of a list share until one of them changes. Reads go
 * through Entries(), while additions and removals go through Editable(), which detaches a shared
 * vector first, so a running dispatch keeps its snapshot. Dead listeners stay until a sweep.
 */
#include "Engine/Signals/ListenerList.h"

#include <algorithm>

namespace Engine {
namespace {

bool IsDead(const AnyDelegate& listener) {
    return !listener;
}

}  // namespace

int AnyListenerList::LiveCount() const {
    return static_cast<int>(Entries().size() - std::ranges::count_if(Entries(), IsDead));
}

void AnyListenerList::RemoveDead() {
    // Looks first, because Editable() would copy a shared vector even with nothing to erase.
    if (std::ranges::any_of(Entries(), IsDead)) std::erase_if(Editable(), IsDead);
}

void AnyListenerList::Append(const AnyDelegate& listener) {
    if (!listener.IsSet()) return;
    // Sweeping only when the list would have to grow keeps it bounded at a constant cost per addition.
    if (_entries && _entries->size() == _entries->capacity()) RemoveDead();
    Editable().push_back(listener);
}

bool AnyListenerList::AppendUnique(const AnyDelegate& listener) {
    if (Has(listener)) return false;
    Append(listener);
    return true;
}

bool AnyListenerList::RemoveLast(const AnyDelegate& listener) {
    for (size_t i = Entries().size(); i-- > 0;) {
        if (Entries()[i] != listener) continue;
        // May move the entries to a new vector, where the index still holds.
        std::vector<AnyDelegate>& entries = Editable();
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

bool AnyListenerList::Has(const AnyDelegate& listener) const {
    return std::ranges::find(Entries(), listener) != Entries().end();
}

std::vector<AnyDelegate>& AnyListenerList::Editable() {
    // Copies the old entries before the assignment lets go of them.
    if (!_entries || !_entries.IsUnique()) _entries = decltype(_entries)::Make(Entries().begin(), Entries().end());
    return *_entries;
}

}  // namespace Engine
