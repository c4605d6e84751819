/*
 * Keeps free window details as a stack, so that handles are reused and a new one is made only when
 * none is free.
 */
#include "Korrin/View/Windows/WindowDetailPool.h"

#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

WindowDetailPool::WindowDetailPool(WindowManager& manager) : _manager(&manager) {}

void WindowDetailPool::InitWindowDetailsPool(int size) {
    _windowDetailPool.clear();
    _windowDetailPool.reserve(size);
    for (int i = 0; i < size; ++i) _windowDetailPool.push_back(New<WindowDetail>(*_manager));
}

Ref<WindowDetail> WindowDetailPool::GetWindowDetailFromPool() {
    if (_windowDetailPool.empty()) return New<WindowDetail>(*_manager);
    Ref<WindowDetail> detail = std::move(_windowDetailPool.back());
    _windowDetailPool.pop_back();
    return detail;
}

void WindowDetailPool::AddWindowDetailToPool(WindowDetail& detail) {
    // Recycled before it is stored, so its generation has changed and whoever still holds it reads
    // it as closed.
    _windowDetailPool.emplace_back(&detail.Recycle());
}

}  // namespace Korrin
