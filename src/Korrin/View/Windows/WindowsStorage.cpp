/*
 * Groups window details by their definition, in the order they were added. A definition has an
 * entry only while a detail is listed under it: adding the first creates the entry, and removing
 * the last drops it.
 */
#include "Korrin/View/Windows/WindowsStorage.h"

#include "Korrin/View/Windows/WindowDefinition.h"

namespace Korrin {

Ref<WindowDetail> WindowsStorage::TryGetWindowDetail(const WindowDefinition* definition, WindowState state) const {
    const auto* details = _windowsDictionary.Find(definition);
    if (!details) return nullptr;
    for (const Ref<WindowDetail>& detail : *details) {
        if (detail->State() == state) return detail;
    }
    return nullptr;
}

void WindowsStorage::AddWindowDetail(WindowDetail& detail) {
    // An existing list is left as it is, so `added` is true only for a definition's first detail.
    auto [entry, added] = _windowsDictionary.try_emplace(detail.GetWindowDefinition().Get());
    std::vector<Ref<WindowDetail>>& details = entry->second;
    if (added) details.reserve(10);
    const auto sameInstance = [&](const Ref<WindowDetail>& listed) { return listed->UniqueID() == detail.UniqueID(); };
    if (std::none_of(details.begin(), details.end(), sameInstance)) details.emplace_back(&detail);
}

void WindowsStorage::RemoveWindowDetail(const WindowDetail& detail) {
    const auto entry = _windowsDictionary.find(detail.GetWindowDefinition().Get());
    if (entry == _windowsDictionary.end()) return;
    std::erase(entry->second, &detail);
    if (entry->second.empty()) _windowsDictionary.erase(entry);
}

void WindowsStorage::RunOnAllWindowDetails(const Action<WindowDetail&>& callback) const {
    if (!callback) return;
    // The loop runs over a copy, so changes to the map cannot invalidate it: a detail removed
    // midway is still visited, and one added midway is not.
    std::vector<Ref<WindowDetail>> details;
    for (const auto& [definition, listed] : _windowsDictionary)
        details.insert(details.end(), listed.begin(), listed.end());
    for (const Ref<WindowDetail>& detail : details) callback(*detail);
}

}  // namespace Korrin
