/*
 * Registers the authored fields of window definitions and of their provider, and opens a window by
 * handing its definition to the window manager service.
 */
#include "Korrin/View/Windows/WindowDefinition.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/View/Windows/BaseWindowController.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(WindowDefinition, AUniqueDefinition) {
    type.With(AssetMenu("Korrin/Window/WindowDefinition", "WindowDefinition"));
    FIELD(_ID);
    FIELD(_TemplateReference).Required();
    FIELD(_PreloadSetting);
    FIELD(_PoolingBehaviour);
}

REFLECT(WindowDefinitionsProvider, ADefinitionsProvider) {
    FIELD(_DefaultTemplateFolder);
    FIELD(_TemplateAssetLabel);
}

// The returned handle may still be loading its template, so its controller can be null; wait for
// it or use the callbacks.
Ref<WindowDetail> WindowDefinition::OpenWindow(Ref<Object> context, const WindowClosedCallback& onClosed,
                                               const WindowOpenedCallback& onOpened) {
    return AGame::Service<WindowManager>()->OpenWindowOnRoot(this, std::move(context), onClosed, onOpened);
}

}  // namespace Korrin
