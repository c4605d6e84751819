#pragma once

#include <vector>

#include "Engine/Assets/AssetReference.h"
#include "Engine/Signals/ListenerList.h"
#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Data/GlobalData.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/GameServices/CloudSave/CloudMerge.h"
#include "Korrin/GameServices/CloudSave/CloudSaveData.h"

namespace Engine {
class ContentCheck;
}

namespace Korrin {

class StoreProduct;
enum class PurchaseFailureReason;

/// Watches one kind of happening and asks for an upload when it comes. The cloud save subscribes to every configured
/// trigger once the game has loaded, and tells each of them when an upload has succeeded.
class ASyncTrigger : public Object {
    REFLECTED(ASyncTrigger);

public:
    virtual void Register() = 0;
    virtual void Unregister() = 0;
    virtual void OnDataSynced() {}

    /// Asks for an upload, when somebody listens.
    void TriggerSync();
    /// The triggers outlive a soft reboot in their asset, so a new owner drops the listeners of the one before.
    void ClearEvents() { OnSyncTriggered.Clear(); }

    ListenerList<ASyncTrigger&> OnSyncTriggered;
};

/// Fires 3 frames after each successful purchase, after the purchase's rewards and saves of that frame. It listens only
/// if the purchasing service is there when it registers.
class IAPCompletedSyncTrigger final : public ASyncTrigger {
    REFLECTED(IAPCompletedSyncTrigger);

public:
    void Register() override;
    void Unregister() override;

private:
    void OnPurchaseResult(const Ref<StoreProduct>& product, bool success, bool consumed, PurchaseFailureReason reason);
};

/// Which saves the cloud holds, where its bookkeeping is kept, which triggers start an upload, and how two devices'
/// copies of the saves come together.
class CloudSaveConfig final : public EnhancedDataAsset {
    REFLECTED(CloudSaveConfig);

public:
    std::vector<Ref<ASyncTrigger>>& SyncTriggers() { return _SyncTriggers; }
    void SetSyncTriggers(std::vector<Ref<ASyncTrigger>> triggers) { _SyncTriggers = std::move(triggers); }
    const Ref<CloudSaveVariable>& MetadataVariable() const { return _MetadataVariable; }
    /// Only the persistent ones are synchronised; the others are skipped.
    const std::vector<Ref<AVariable<>>>& VariablesToSyncWithServer() const { return _VariablesToSyncWithServer; }
    /// What both copies give to, whichever is kept.
    const std::vector<CloudMergeRule>& MergeRules() const { return _MergeRules; }
    /// What "more progress" means when two copies meet, most telling first.
    const std::vector<CloudProgressMeasure>& Progress() const { return _Progress; }

private:
    /// Two variables under one save id would share a cloud item.
    void CheckKeys(ContentCheck& check) const;

    std::vector<Ref<ASyncTrigger>> _SyncTriggers;
    Ref<CloudSaveVariable> _MetadataVariable;
    std::vector<Ref<AVariable<>>> _VariablesToSyncWithServer;
    std::vector<CloudMergeRule> _MergeRules;
    std::vector<CloudProgressMeasure> _Progress;
};

/// Where the game finds the cloud save's configuration. The configuration names the game's saves, so it loads on first
/// use and not with the global data.
class CloudSaveGlobalData final : public AGlobalDataObject<CloudSaveGlobalData> {
    REFLECTED(CloudSaveGlobalData);

public:
    Ref<CloudSaveConfig> Config() const { return _Config.Load(); }

private:
    AssetReference<CloudSaveConfig> _Config;
};

}  // namespace Korrin
