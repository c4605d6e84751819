#include "Korrin/Purchasing/WebIAPManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(WebIAPManager, ABaseServiceManager<>) {}

REFLECT(WebPortalPaymentPurchasingModule, ACustomPurchasingSubModule) {
    FIELD(_AccountUnavailableWindow);
}

REFLECT(WebPaymentPurchasingModule, ACustomPurchasingSubModule) {}

void WebIAPManager::Unsupported(std::string_view operation) const {
    // Reported, not thrown: the loader and the shop ask a web build to start purchasing too, and must go on.
    Engine::Log::Error("[WebIAPManager] {} - not implemented", operation);
}

void WebPortalPaymentPurchasingModule::OnAccountUnavailable() {
    if (!_AccountUnavailableWindow) return;
    if (const auto windows = AGame::TryGetService<WindowManager>())
        windows->OpenWindowOnRoot(_AccountUnavailableWindow);
}

}  // namespace Korrin
