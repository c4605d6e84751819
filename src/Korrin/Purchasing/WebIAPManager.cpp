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
    // The loader starts purchasing after every load, and loggers register themselves: neither may break a web build.
    Engine::Log::Warning("[WebIAPManager] {} - purchases are not available in web builds", operation);
}

void WebPortalPaymentPurchasingModule::OnAccountUnavailable() {
    if (!_AccountUnavailableWindow) return;
    if (const auto windows = AGame::TryGetService<WindowManager>())
        windows->OpenWindowOnRoot(_AccountUnavailableWindow);
}

}  // namespace Korrin
