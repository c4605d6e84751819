/*
 * Gives purchase listeners and reward resolvers one shared way to log: both forward their lines to
 * the purchasing service. The service is looked up at each call rather than kept, so neither type
 * holds a reference that could go stale.
 */
#include "Korrin/Purchasing/APurchaseListener.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Purchasing/PurchaseRewardResolvers.h"

namespace Korrin {

REFLECT(APurchaseListener, Component) {}
REFLECT(APurchaseRewardResolver, EnhancedDataAsset) {}

namespace {

void LogThroughService(LogType type, std::string_view message, LogOption option) {
    if (const auto purchasing = AGame::TryGetService<IPurchasingManager>()) purchasing->Log(type, message, option);
}

}  // namespace

void APurchaseListener::Log(LogType type, std::string_view message, LogOption option) const {
    LogThroughService(type, message, option);
}

void APurchaseRewardResolver::Log(LogType type, std::string_view message, LogOption option) const {
    LogThroughService(type, message, option);
}

}  // namespace Korrin
