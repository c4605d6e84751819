/*
 * Sends purchases and upload requests through the sync triggers, and checks the configured saves
 * when the content is checked. A trigger hooks the purchasing service in Register; a successful
 * purchase then starts a short wait that ends in TriggerSync, which hands the trigger itself to
 * its listeners.
 */
#include "Korrin/GameServices/CloudSave/CloudSaveConfig.h"

#include <set>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Saving/DataContainers/IPersistentDataContainer.h"

namespace Korrin {

REFLECT(ASyncTrigger, Object) {}

REFLECT(IAPCompletedSyncTrigger, ASyncTrigger) {
    type.JsonName("IAPSyncTrig");
}

REFLECT(CloudSaveConfig, EnhancedDataAsset) {
    FIELD(_SyncTriggers).Json("syncTriggers");
    FIELD(_MetadataVariable).Required();
    FIELD(_VariablesToSyncWithServer);
    FIELD(_MergeRules);
    FIELD(_Progress);
    type.Check(&CloudSaveConfig::CheckKeys);
}

REFLECT(CloudSaveGlobalData, EnhancedDataAsset) {
    FIELD(_Config).Required();
}

void ASyncTrigger::TriggerSync() {
    if (!OnSyncTriggered.IsEmpty()) OnSyncTriggered(*this);
}

void IAPCompletedSyncTrigger::Register() {
    if (const Weak<IPurchasingManager> purchasing = AGame::TryGetService<IPurchasingManager>()) {
        purchasing->OnPurchaseResultEvent.AddListener({this, &IAPCompletedSyncTrigger::OnPurchaseResult});
    }
}

void IAPCompletedSyncTrigger::Unregister() {
    if (const Weak<IPurchasingManager> purchasing = AGame::TryGetService<IPurchasingManager>()) {
        // Names the same object and method pair that Register added.
        purchasing->OnPurchaseResultEvent.RemoveListener({this, &IAPCompletedSyncTrigger::OnPurchaseResult});
    }
}

namespace {

// The trigger is taken by value, so the coroutine keeps its own Ref across the wait.
Task<> TriggerAfterFrames(Ref<IAPCompletedSyncTrigger> trigger) {
    co_await Frames(3);
    trigger->TriggerSync();
}

}  // namespace

void IAPCompletedSyncTrigger::OnPurchaseResult(const Ref<StoreProduct>&, bool success, bool, PurchaseFailureReason) {
    // Failed purchases start no wait; two successes in quick succession start two, and so two
    // requests.
    if (success) TriggerAfterFrames(this);
}

void CloudSaveConfig::CheckKeys(ContentCheck& check) const {
    std::set<std::string> keys;
    for (const Ref<AVariable<>>& variable : _VariablesToSyncWithServer) {
        const auto* persistent = Cast<IPersistentDataContainer>(variable.Get());
        // Variables that aren't persistent have no save id and are passed over. The insert fails
        // from the second use on: ids a, b, a, a give two reports.
        if (persistent && !keys.insert(persistent->SaveID()).second) {
            check.Report(fmt::format("Two synchronised variables share the save id '{}', and so one cloud item",
                                     persistent->SaveID()));
        }
    }
}

}  // namespace Korrin
