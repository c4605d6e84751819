/*
 * Runs the preloading of windows as one load item, which waits for the window manager's service
 * and hands it the progress callback.
 */
#include "Korrin/View/Windows/WindowPreloader.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(WindowPreloader, Object) {}

void WindowsPreloadProgressHandler::Report(const WindowDefinition& loadedWindow) {
    const ObjectId window = loadedWindow.Identity();
    // A window reported twice counts once: of 4 windows, reports of A, B and A give 0.25, 0.5 and
    // 0.5.
    if (std::ranges::count(_loadedWindows, window) == 0) _loadedWindows.push_back(window);
    _reportProgressCallback(static_cast<float>(_loadedWindows.size()) / static_cast<float>(_totalWindowCount));
}

void WindowsPreloadProgressHandler::Dispose() {
    // Swapping with an empty vector also gives back the memory, which clear() would keep.
    std::vector<ObjectId>().swap(_loadedWindows);
}

Task<> WindowPreloader::Load(ProgressCallback progress) {
    const Weak<WindowManager> windows = co_await AGame::WaitForService<WindowManager>();
    co_await windows->PreloadWindows(progress);
}

TypeSet WindowPreloader::GetDependencies() const {
    TypeSet dependencies;
    dependencies.Add<WindowManager>();
    return dependencies;
}

}  // namespace Korrin
