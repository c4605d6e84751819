#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Engine/Localization/LocalizedString.h"
#include "Entities/Online/CloudSyncState.h"
#include "Entities/Prelude.h"
#include "Korrin/Core/Handlers.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Data/UTimeSpan.h"
#include "Korrin/GameServices/CloudSave/CloudSaveConfig.h"
#include "Korrin/GameServices/CloudSave/CloudSaveManager.h"
#include "Korrin/GameServices/CloudSave/SyncObjects.h"

namespace Korrin {
class AJsonDataStorageDirty;
}  // namespace Korrin

namespace Entities {

/// The build's switches of the cloud save.
namespace CloudSaveUtils {
/// Whether the sync triggers upload what changed; off, only loading, sign-in, linking and the background do.
inline constexpr bool EnableSync = true;
}  // namespace CloudSaveUtils

/// The game's cloud save. While it loads it downloads the player's items once and brings them together with the
/// configured variables and the storages marked for the server. When nothing changed here since this device last read
/// or wrote the cloud, another device's copy is taken; when the cloud holds what this device last read or wrote, what
/// changed here goes up. When both changed, the two sets of saves are merged (`CloudMerge`): what this device did since
/// the copy that both started from (the base, kept in the bookkeeping) is replayed on the cloud's copy once, as the
/// wallet's ledger holds it, and the player is told what came from the other device. A cloud copy that an earlier run's
/// upload wrote, cut short by a kill before its answer came, counts as this device's. Whatever waits for upload goes up
/// as soon as the game has loaded, whenever the player signs in, and when the game goes to the background; besides,
/// each sync trigger uploads what has changed since. With no backend, or none that answers, the game plays on: what
/// changes is stamped as before, and what an earlier run never uploaded is marked again, to go up once the backend is
/// back.
///
/// Every upload names the version of the cloud's copy that each item is based on. When another device has written a
/// newer one, the backend refuses the upload; the whole cloud is read again and merged in the same way, and what the
/// cloud lacks of the result goes up over the new versions. The running game's saves are left as they are, since the
/// services read them as they loaded: when the result differs from them, the game starts again, and that start takes
/// the merged copy in. An item that the backend will not keep for its size is left out, and the rest go up.
class SimpleSyncCloudSaveManager final : public BaseCloudSaveManager, public IApplicationPauseHandler {
    REFLECTED(SimpleSyncCloudSaveManager);

public:
    /// Between two downloads that an error window could not ask about; unscaled.
    static constexpr double RETRY_SECONDS = 5;

    /// Uploads the changed saves, or all of them. A sync object that cannot be written stays changed and waits.
    Task<GameServicesResponse<>> SyncDataWithServer(bool forceAll);
    bool IsAllSaved() const;
    void InvalidateData() override;
    /// The next start, signed in as another player, merges the saves here into that player's copy, which it keeps: what
    /// was bought here is never lost, and goes up.
    void MergeIntoNextCopy();
    /// Stops synchronising for this run: the sync objects go and no trigger uploads any more, so that saves that are
    /// about to be replaced or cleared never reach the cloud.
    void StopTracking();

    bool HasDownloadedServerData() const { return _state.IsRead(); }
    /// An upload of a trigger, the start, a sign-in, the background or the button is awaiting the backend.
    bool IsUploading() const { return _state.IsUploading(); }
    const CloudSyncState& State() const { return _state; }
    void OnAppPause(bool paused) override;
    /// Starts an upload of what changed, unless one is awaiting the backend: a trigger that fires meanwhile is dropped.
    void OnSyncTriggered(ASyncTrigger& trigger);
    /// Everything goes up to the account just linked.
    void OnPlatformAccountLinked();
    /// The bookkeeping of changes and uploads; none without a configuration.
    Ref<CloudSaveSO> Metadata() const;
    const std::vector<Ref<ADataContainerSyncObject>>& SyncObjects() const { return _syncObjects; }
    /// Downloads the player's items once, decides every save against them and arranges the triggers.
    Task<> LoadRoutine(ProgressCallback progress) override;
    /// The base's, and the authentication service, so that the cloud is read after sign-in.
    void PopulateDependencies(TypeSet& dependencies) const override;

protected:
    void OnDestroy() override;

private:
    /// How often a refused upload reads the newer copies and tries again, before it waits for the next.
    static constexpr int CONFLICT_ROUNDS = 3;

    Task<> LoadDataFromServer();
    void InitializeDataContainers();
    void OnDataStorageLoaded(AJsonDataStorageDirty& storage);
    /// What the player is told of a merge: each balance that the other device's changes since the base moved.
    LocalizedString TellOf(const CloudMergeResult& merged) const;
    void OnDataStorageRemoved(AJsonDataStorageDirty& storage);
    void TryToUpdateDataFromServer(ADataContainerSyncObject& syncObject);
    /// Decides the saves against the downloaded items, all as one copy.
    void DecideWithServer(const std::vector<Ref<ADataContainerSyncObject>>& syncObjects);
    /// Changed here since the last upload of it began.
    bool IsUnsynced(const std::string& key) const;
    /// The cloud's copy is not the one that this device last read or wrote.
    bool WrittenElsewhere(const std::string& key, const CloudItem& item) const;
    struct Merged {
        bool KeptLocal = false;
        LocalizedString Told;                  ///< What the player is told came from the other device.
        std::vector<std::string> Changed;      ///< The keys whose local save the result differs from.
        OrderedMap<std::string, Json> Upload;  ///< Without `apply`: what the cloud lacks of the result.
    };
    /// Merges the local saves with the items. With `apply` the local saves take the result, and those whose result
    /// the cloud does not hold are left marked; without, it only answers.
    Merged MergeWith(const std::vector<Ref<ADataContainerSyncObject>>& syncObjects, const CloudItems& items,
                     std::optional<bool> keepLocal, bool apply);
    /// The versions that the saves are now based on, here and in the bookkeeping.
    void RecordVersions(const CloudItems& items);
    /// Whether the cloud's copy is the one that an earlier run's upload wrote and never heard the answer of.
    bool IsUnansweredUpload(const std::string& key, const CloudItem& item) const;
    /// Starts an upload of what waits for one, unless one is under way or the backend cannot be reached.
    void UploadUnsaved();
    void OnSignedIn();
    void OnAccountDeleted();
    /// The version of the cloud's copy that the local one is now based on; "0" when none is known.
    std::string WriteLockOf(const std::string& key) const;
    bool IsVersionKnown(const std::string& key) const;
    /// What one upload carries: the items by key, the sync objects they came from, and whether they went up.
    struct Batch {
        OrderedMap<std::string, Json> Data;
        std::vector<Ref<ADataContainerSyncObject>> Uploaded;
        /// Once the data was gathered: a change after it goes with a later upload.
        DateTime Started;
        /// Its place among this device's changes, taken at the same moment.
        int64_t Gathered = 0;
        /// The starts of its requests, as the bookkeeping noted them before each left.
        std::vector<DateTime> Sent;
        bool Saved = false;
        struct MergeOutcome {
            /// What the player is told came from the other device.
            LocalizedString Told;
            /// The result differs from the local saves, and the next start takes it in.
            bool ChangesHere = false;
        };
        /// The merge of another device's copy that the batch carries, if it does.
        std::optional<MergeOutcome> Merge;
        /// What the local saves are based on, for another try when the merged copy does not go up.
        CloudWriteLocks LocksBefore;
    };
    /// Saves the batch, reading and deciding again the items that another device wrote meanwhile, and leaving out one
    /// that is too large. Those that need not or cannot go up leave the batch.
    Task<GameServicesResponse<>> Upload(std::shared_ptr<Batch> batch);
    Task<bool> ResolveConflicts(std::vector<CloudItemKey> conflicts, std::shared_ptr<Batch> batch);
    void OnFrameUpdate() override;
    void InitializeSyncTriggers();
    Task<> SyncAfterLink();
    Ref<CloudSaveConfig> Config() const;
    void DisposeSyncObjects();

    CloudSyncState _state;
    /// What the triggers and the saving manager's events hold of this object, to be let go of.
    bool _syncTriggersInitialized = false;
    bool _listeningToStorages = false;
    CloudItems _unconsumedServerData;
    std::vector<Ref<ADataContainerSyncObject>> _syncObjects;
    CloudWriteLocks _writeLocks;
    /// What an earlier run sent and never heard the answer of, until each save is decided against the cloud.
    OrderedMap<std::string, UnansweredUpload> _unansweredAtStart;
    Weak<IGameServicesSdk> _sdk;

    LocalizedString _CameFromOtherDevice;  ///< Two devices' saves came together: {gains} is what the other's brought.
    LocalizedString _OtherDeviceJoined;    ///< The same, when the other's moved no balance.
    /// {told}, and what was bought on both devices is had once: {back} is what the second payment came back as.
    LocalizedString _BoughtOnBoth;
    LocalizedString _NotSavedToCloud;    ///< Something could not be saved to the cloud.
    LocalizedString _AccountDeleted;     ///< The account was deleted on another device, and how to start again.
    LocalizedString _AccountWasDeleted;  ///< Why nothing went up, in a few words.
};

/// Asks for an upload once the player has made no currency change for a while, such as after a battle's rewards.
class CurrencySyncTrigger final : public ASyncTrigger {
    REFLECTED(CurrencySyncTrigger);

public:
    void Register() override;
    void Unregister() override;
    void OnDataSynced() override;
    /// At once.
    void SaveData() { TriggerSync(); }

private:
    void OnCurrencyManager(Weak<ICurrencyManager> currencies);
    void OnCurrencyChange(CurrencyPocket& pocket, CurrencyChange change);
    Task<> WaitAndTrigger(CancellationToken token);

    UTimeSpan _SaveDelay;
    /// None: every currency arms it; an empty list: none does.
    std::optional<std::vector<Ref<ABaseCurrencyDefinition>>> _CurrencyDefinitions;
    std::optional<CancellationSource> _cancellationToken;
    Weak<ICurrencyManager> _currencies;
};

}  // namespace Entities
