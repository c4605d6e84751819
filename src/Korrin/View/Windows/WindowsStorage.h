#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Korrin/View/Windows/WindowDetail.h"

namespace Korrin {

/// Every window whose instance is loaded, open or pooled, by definition, each definition's oldest first.
class WindowsStorage {
public:
    using DetailsByDefinition = OrderedMap<const WindowDefinition*, std::vector<Ref<WindowDetail>>>;

    const DetailsByDefinition& WindowsDictionary() const { return _windowsDictionary; }
    /// The first of that definition that is in that state, or null.
    Ref<WindowDetail> TryGetWindowDetail(const WindowDefinition* definition, WindowState state) const;
    /// One instance is listed once, under whichever handle.
    void AddWindowDetail(WindowDetail& detail);
    void RemoveWindowDetail(const WindowDetail& detail);
    /// The callback may change the storage.
    void RunOnAllWindowDetails(const Action<WindowDetail&>& callback) const;
    void Clear() { _windowsDictionary.clear(); }

private:
    DetailsByDefinition _windowsDictionary;
};

}  // namespace Korrin
