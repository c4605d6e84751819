#pragma once

#include "Korrin/View/Windows/WindowDetail.h"

namespace Korrin {

/// Every window whose instance is loaded, open or pooled, oldest first.
class WindowsStorage {
public:
    /// The first of that definition that is in that state, or null.
    Ref<WindowDetail> TryGetWindowDetail(const WindowDefinition* definition, WindowState state) const;
    void AddWindowDetail(WindowDetail& detail);
    void RemoveWindowDetail(const WindowDetail& detail) { std::erase(_details, &detail); }
    /// The callback may change the storage.
    void RunOnAllWindowDetails(const Action<WindowDetail&>& callback) const;
    void Clear() { _details.clear(); }

private:
    std::vector<Ref<WindowDetail>> _details;
};

}  // namespace Korrin
