#include "Korrin/View/Windows/WindowsStorage.h"

#include "Korrin/View/Windows/WindowDefinition.h"

namespace Korrin {

Ref<WindowDetail> WindowsStorage::TryGetWindowDetail(const WindowDefinition* definition, WindowState state) const {
    for (const Ref<WindowDetail>& detail : _details) {
        if (detail->GetWindowDefinition() == definition && detail->State() == state) return detail;
    }
    return nullptr;
}

void WindowsStorage::AddWindowDetail(WindowDetail& detail) {
    if (std::find(_details.begin(), _details.end(), &detail) == _details.end()) _details.emplace_back(&detail);
}

void WindowsStorage::RunOnAllWindowDetails(const Action<WindowDetail&>& callback) const {
    for (const Ref<WindowDetail>& detail : std::vector(_details)) callback(*detail);
}

}  // namespace Korrin
