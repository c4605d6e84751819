/*
 * Brings links from the adapters to the actions they name. LoadRoutine subscribes to each adapter
 * and starts it; from then on a link arrives through DeepLinkReceived at OnDeepLinkReceived, which
 * looks its id up among the authored actions and then the dynamic ones, and TryExecuteAction
 * starts what it found. OnDestroy takes the subscriptions back.
 */
#include "Korrin/DeepLinking/BaseDeepLinkManager.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {
inline namespace DeepLinking {

REFLECT(ADeepLinkAdapter, Object) {}

REFLECT(SystemDeepLinkAdapter, ADeepLinkAdapter) {
    FIELD(_EditorOnly);
}

REFLECT(BaseDeepLinkManager, ALoadableServiceManager) {
    FIELD(_Adapters);
}

// Returns the slot itself, not a copy, so a link source is installed by assigning to the result.
// The slot may be empty, which the adapter below tests for before each use.
Ref<IAppLinks>& IAppLinks::Installed() {
    static EngineLocal<Ref<IAppLinks>> installed;
    return *installed;
}

void SystemDeepLinkAdapter::Initialize() {
    const Ref<IAppLinks>& links = IAppLinks::Installed();
    if (_EditorOnly || !links) return;
    links->LinkActivatedSignal().AddListener(this, &SystemDeepLinkAdapter::OnLinkActivated);
    if (const std::optional<DeepLinkData> launch = links->TakeLaunchLink()) OnLinkActivated(*launch);
}

void SystemDeepLinkAdapter::Terminate() {
    if (const Ref<IAppLinks>& links = IAppLinks::Installed())
        links->LinkActivatedSignal().RemoveListener(this, &SystemDeepLinkAdapter::OnLinkActivated);
}

// The service.

void BaseDeepLinkManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    // The adapters start inside LoadRoutine, so what they need has to count as this service's own
    // dependencies.
    for (const Ref<ADeepLinkAdapter>& adapter : _Adapters) {
        if (adapter) adapter->PopulateDependencies(dependencies);
    }
}

Task<> BaseDeepLinkManager::LoadRoutine(ProgressCallback) {
    // Listening comes first, so that a link that waited for the service is handled as its adapter starts.
    for (const Ref<ADeepLinkAdapter>& adapter : _Adapters) {
        if (!adapter) continue;
        adapter->DeepLinkReceived.AddListener(this, &BaseDeepLinkManager::OnAdapterLink);
        adapter->Initialize();
    }
    // Not a coroutine: every adapter has been started by the time the caller gets the task.
    return {};
}

void BaseDeepLinkManager::OnDestroy() {
    ALoadableServiceManager::OnDestroy();
    for (const Ref<ADeepLinkAdapter>& adapter : _Adapters) {
        if (!adapter) continue;
        // Unsubscribed before Terminate, so nothing that an adapter sends while it stops reaches
        // this service.
        adapter->DeepLinkReceived.RemoveListener(this, &BaseDeepLinkManager::OnAdapterLink);
        adapter->Terminate();
    }
}

bool BaseDeepLinkManager::RegisterDynamicAction(const std::string& id, Ref<IDynamicDeepLinkAction> action) {
    const Weak<DeepLinkActionsProvider> authored = DeepLinkActionsProvider::Instance();
    // An authored action wins the lookup, so a dynamic one under its id would never run. If an id
    // is registered twice, the first action stays and the second call returns false.
    if ((authored && authored->ContainsDefinition(id)) || _dynamicActions.contains(id)) {
        Debug::LogWarningFormat("[DeepLink] Dynamic action with id '{}' already registered.", id);
        return false;
    }
    _dynamicActions.try_emplace(id, std::move(action));
    return true;
}

void BaseDeepLinkManager::OnDeepLinkReceived(const DeepLinkData* link) {
    if (!link) return DebugLite::LogError("[DeepLink] Received data is null");
    const DeepLinkData& data = *link;
    const std::string* id = data.Find(std::string(ACTION_ID_KEY));
    if (!id) return DebugLite::LogError("[DeepLink] Could not parse action id from received data");

    const Weak<DeepLinkActionsProvider> authored = DeepLinkActionsProvider::Instance();
    if (const Ref<DeepLinkAction> action = authored ? authored->TryGetDefinition(*id) : nullptr)
        return TryExecuteAction(action, data);
    if (const Ref<IDynamicDeepLinkAction>* dynamic = _dynamicActions.Find(*id)) {
        // A copy of the handle, because the action may unregister itself while it runs, and that
        // would leave `dynamic` pointing at an erased entry. For the same reason the removal below
        // goes by id.
        const Ref<IDynamicDeepLinkAction> action = *dynamic;
        TryExecuteAction(action, data);
        // An empty entry has only said so: it stays until it is unregistered.
        if (action && action->RemoveAfterExecution()) _dynamicActions.erase(*id);
        return;
    }
    DebugLite::LogErrorFormat("[DeepLink] No action activated for id '{}'", *id);
}

void BaseDeepLinkManager::TryExecuteAction(const Ref<IDeepLinkAction>& action, const DeepLinkData& data) {
    if (!action) return Debug::LogError("[DeepLink] Action is null");
    // Execute takes the data by value, so an action that is still waiting after this call doesn't
    // depend on the caller's link.
    action->Execute(data);
}

}  // namespace DeepLinking
}  // namespace Korrin
