#pragma once

#include "Korrin/View/Windows/WindowDetail.h"

namespace Korrin {

/// The free window details: the window manager takes one for each window that it loads, and gives it back, recycled,
/// once that window has closed and its instance is gone.
class WindowDetailPool {
public:
    explicit WindowDetailPool(WindowManager& manager);

    /// Starts again with `size` free details.
    void InitWindowDetailsPool(int size);
    /// The one given back last, or a new one when none is free.
    Ref<WindowDetail> GetWindowDetailFromPool();
    /// Recycles it and keeps it for a later window.
    void AddWindowDetailToPool(WindowDetail& detail);

private:
    Weak<WindowManager> _manager;
    std::vector<Ref<WindowDetail>> _windowDetailPool;
};

}  // namespace Korrin
