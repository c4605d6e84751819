#include "Entities/Online/CloudSave.h"

#include <charconv>
#include <set>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Clock.h"
#include "Entities/Level/LevelManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Reboot.h"
#include "Korrin/CustomUI/InGameNotifications/InGameNotificationManager.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/GameServices/AuthenticationManager.h"
#include "Korrin/Saving/DataContainers/IPersistentDataContainer.h"
#include "Korrin/Saving/JsonDataStorage.h"
#include "Korrin/Saving/SavingManager.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(SimpleSyncCloudSaveManager, BaseCloudSaveManager) {
    FIELD(_CameFromOtherDevice).Required();
    FIELD(_OtherDeviceJoined).Required();
    FIELD(_BoughtOnBoth).Required();
    FIELD(_NotSavedToCloud).Required();
    FIELD(_AccountDeleted).Required();
    FIELD(_AccountWasDeleted).Required();
}

REFLECT(CurrencySyncTrigger, ASyncTrigger) {
    type.JsonName("CurrencySyncTrigger");
    FIELD(_SaveDelay).Json("saveDelay");
    FIELD(_CurrencyDefinitions).Json("currDefs");
}

namespace {

bool CanReachBackend() {
    const Ref<IGameServicesSdk> sdk = IGameServicesSdk::Installed();
    return sdk && !sdk->IsOffline() && sdk->IsSignedIn();
}

/// Which copy a merge while the game ran kept, told after the soft reboot that takes the merged copy in.
EngineLocal<std::optional<LocalizedString>> mergedToTell;

/// What the wallet's ledger holds now has been gathered for the cloud: a change after it is another entry, which a
/// merge with the copy that holds this one still replays.
void SealLedger() {
    if (const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>()) currencies->SealLedger();
}

/// Neither a battle nor a window is cut short: the after-battle window, for one, counts the game when it closes.
bool CanRebootNow() {
    if (!AGame::IsLoaded()) return false;
    const Weak<LevelManager> levels = AGame::TryGetService<LevelManager>();
    if (levels && levels->GetLevelSceneHandler()) return false;
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    return !windows || windows->OpenedWindows().empty();
}

}  // namespace

// Loading.

void SimpleSyncCloudSaveManager::PopulateDependencies(TypeSet& dependencies) const {
    BaseCloudSaveManager::PopulateDependencies(dependencies);
    dependencies.Add<AuthenticationManager>();
}

Ref<CloudSaveConfig> SimpleSyncCloudSaveManager::Config() const {
    const Weak<CloudSaveGlobalData> global = CloudSaveGlobalData::Instance();
    return global ? global->Config() : nullptr;
}

Ref<CloudSaveSO> SimpleSyncCloudSaveManager::Metadata() const {
    const Ref<CloudSaveConfig> config = Config();
    return config && config->MetadataVariable() ? Ref<CloudSaveSO>(&config->MetadataVariable()->Data()) : nullptr;
}

Task<> SimpleSyncCloudSaveManager::LoadRoutine(ProgressCallback) {
    _state.Started(std::exchange(*mergedToTell, std::nullopt));
    co_await LoadDataFromServer();
    InitializeDataContainers();
    AGame::OnServiceWeak<AuthenticationManager>({this, [this](Weak<AuthenticationManager> authentication) {
                                                     authentication->OnPlatformAccountLinked.AddListener(
                                                         this, &SimpleSyncCloudSaveManager::OnPlatformAccountLinked);
                                                 }});
    if (const Ref<IGameServicesSdk> sdk = IGameServicesSdk::Installed()) {
        _sdk = sdk;
        sdk->SignedIn.AddListener(this, &SimpleSyncCloudSaveManager::OnSignedIn);
        sdk->AccountDeleted.AddListener(this, &SimpleSyncCloudSaveManager::OnAccountDeleted);
        if (sdk->IsAccountDeleted()) OnAccountDeleted();
    }
    AGame::WhenLoadedPromise().Then(this, [this] {
        InitializeSyncTriggers();
        // What a first sign-in found to go up, or what an earlier run left unsent, does not wait for a change.
        UploadUnsaved();
    });
}

Task<> SimpleSyncCloudSaveManager::LoadDataFromServer() {
    while (!_state.IsRead()) {
        // Without a backend that knows the player the game plays on: its saves are stamped as they change, and the
        // next start that reaches the backend decides them against the cloud.
        if (!CanReachBackend()) {
            Log::Info("[CloudSave] Not signed in to the backend: the cloud save is not read in this run");
            co_return;
        }
        GameServicesResponse<CloudItems> response = co_await LoadAllDataFromCloud();
        if (response.Sucessfull) {
            _unconsumedServerData = std::move(response.Value);
            for (const auto& [key, item] : _unconsumedServerData) _writeLocks[key] = item.WriteLock;
            _state.Read();
            break;
        }
        if (response.ErrorCode == GameServicesRequestFailed::NETWORK_ERROR) {
            Log::Warning("[CloudSave] The backend cannot be reached; the cloud save is not read in this run: {}",
                         response.FailureReason);
            co_return;
        }
        const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
        if (!windows) {
            if (response.Exception) std::rethrow_exception(response.Exception);
            throw Exception("Couldn't load data from cloud");
        }
        const Ref<WindowDetail> window = windows->OpenErrorWindow(response.FailureReason);
        if (window) {
            co_await window->WaitForClosed();
        } else {
            Log::Error(
                "[CloudSave] The cloud save cannot be read, and no error window says so; trying again in {} s: {}",
                RETRY_SECONDS, response.FailureReason);
            co_await DelayRealtime(RETRY_SECONDS, DestroyToken());
        }
    }
}

void SimpleSyncCloudSaveManager::InitializeDataContainers() {
    _syncObjects.clear();
    const Ref<CloudSaveConfig> config = Config();
    if (!config) {
        Log::Error("[CloudSave] There is no cloud save configuration: nothing is synchronised");
        return;
    }
    const Ref<CloudSaveSO> metadata = Metadata();
    if (metadata) _unansweredAtStart = metadata->UnansweredUploads();
    for (const Ref<AVariable<>>& variable : config->VariablesToSyncWithServer()) {
        if (const Ref<IPersistentDataContainer> container = Cast<IPersistentDataContainer>(variable.Get())) {
            _syncObjects.push_back(New<PersistentVariableContainerSyncObject>(container, metadata));
        }
    }
    for (const Ref<AJsonDataStorageDirty>& storage : SavingManager::Instance().DataStorages()) {
        if (storage->ServerSync()) _syncObjects.push_back(New<DataStorageSyncObject>(storage, metadata));
    }
    // All of them at once: the two devices' copies are whole sets of saves, of which one is kept.
    DecideWithServer(_syncObjects);
    for (const Ref<ADataContainerSyncObject>& syncObject : std::vector(_syncObjects)) {
        syncObject->RegisterOnChangedHandler();
    }
    SavingManager::Instance().OnDataStorageAdded.Add({this, &SimpleSyncCloudSaveManager::OnDataStorageLoaded});
    SavingManager::Instance().OnDataStorageRemoved.Add({this, &SimpleSyncCloudSaveManager::OnDataStorageRemoved});
    _listeningToStorages = true;
}

void SimpleSyncCloudSaveManager::OnDataStorageLoaded(AJsonDataStorageDirty& storage) {
    if (!storage.ServerSync() || !_state.IsTracking()) return;
    const auto syncObject = New<DataStorageSyncObject>(Ref<AJsonDataStorageDirty>(&storage), Metadata());
    _syncObjects.push_back(syncObject);
    TryToUpdateDataFromServer(*syncObject);
    syncObject->RegisterOnChangedHandler();
}

void SimpleSyncCloudSaveManager::OnDataStorageRemoved(AJsonDataStorageDirty& storage) {
    if (!storage.ServerSync()) return;
    std::erase_if(_syncObjects, [&](const Ref<ADataContainerSyncObject>& syncObject) {
        const auto* storageSync = Cast<DataStorageSyncObject>(syncObject.Get());
        if (!storageSync || storageSync->SaveId() != storage.SaveID()) return false;
        syncObject->Dispose();
        return true;
    });
}

void SimpleSyncCloudSaveManager::TryToUpdateDataFromServer(ADataContainerSyncObject& syncObject) {
    DecideWithServer({Ref<ADataContainerSyncObject>(&syncObject)});
}

bool SimpleSyncCloudSaveManager::IsUnsynced(const std::string& key) const {
    const Ref<CloudSaveSO> metadata = Metadata();
    return metadata && metadata->ChangedSinceUpload(key);
}

bool SimpleSyncCloudSaveManager::WrittenElsewhere(const std::string& key, const CloudItem& item) const {
    const Ref<CloudSaveSO> metadata = Metadata();
    if (!metadata) return true;
    if (IsUnansweredUpload(key, item)) return false;
    if (const std::optional<std::string> known = metadata->CloudVersion(key)) return *known != item.WriteLock;
    // Saves from before the versions were kept: a copy written after this device's last upload of it finished is
    // another device's.
    std::optional<SyncData> window;
    if (!metadata->TryGetCloudSaveTriggeredTimestamp(key, window) || !window) return true;
    return Clock::ToUtc(item.Modified.value_or(DateTime::MIN)) > Clock::ToUtc(window->SyncCompleted);
}

void SimpleSyncCloudSaveManager::DecideWithServer(const std::vector<Ref<ADataContainerSyncObject>>& syncObjects) {
    // Not read in this run: what an earlier run changed and never uploaded goes up with the first upload, which the
    // backend refuses where the cloud holds a copy; that one is then read and merged.
    if (!_state.IsRead()) {
        for (const Ref<ADataContainerSyncObject>& syncObject : syncObjects) {
            const std::string key = syncObject->SaveId();
            if (IsUnsynced(key) || _unansweredAtStart.contains(key)) syncObject->MarkUnsynced();
        }
        return;
    }
    std::vector<Ref<ADataContainerSyncObject>> matched;
    CloudItems items;
    bool unsynced = false;
    bool elsewhere = false;
    for (const Ref<ADataContainerSyncObject>& syncObject : syncObjects) {
        const std::string key = syncObject->SaveId();
        const CloudItem* item = _unconsumedServerData.Find(key);
        if (!item) {
            syncObject->SetIsDirty(true);
            continue;
        }
        unsynced = unsynced || IsUnsynced(key);
        elsewhere = elsewhere || WrittenElsewhere(key, *item);
        items.emplace(key, *item);
        _unconsumedServerData.erase(key);
        matched.push_back(syncObject);
    }
    if (matched.empty()) return;
    if (!elsewhere) {
        // The cloud holds what this device last read or wrote: what changed here since goes up.
        for (const Ref<ADataContainerSyncObject>& syncObject : matched) {
            if (IsUnsynced(syncObject->SaveId())) syncObject->SetIsDirty(true);
        }
    } else if (!unsynced) {
        // Nothing changed here since: the other device's copy is taken whole.
        Log::Info("[CloudSave] Another device's copy is taken, nothing having changed here since");
        for (const Ref<ADataContainerSyncObject>& syncObject : matched) {
            const CloudItem& item = *items.Find(syncObject->SaveId());
            if (WrittenElsewhere(syncObject->SaveId(), item))
                syncObject->TakeCloudCopy(ICloudSaveData::ValueText(item.Value));
        }
    } else {
        // A save opened after the start is merged as the others were, keeping the same copy.
        const Merged merged = MergeWith(matched, items, _state.KeptAtStart(), true);
        _state.MergedAtStart(merged.KeptLocal, merged.Told);
    }
    RecordVersions(items);
}

SimpleSyncCloudSaveManager::Merged SimpleSyncCloudSaveManager::MergeWith(
    const std::vector<Ref<ADataContainerSyncObject>>& syncObjects, const CloudItems& items,
    std::optional<bool> keepLocal, bool apply) {
    const Ref<CloudSaveConfig> config = Config();
    CloudCopy local;
    CloudCopy cloud;
    OrderedMap<std::string, std::string> localTexts;
    for (const Ref<ADataContainerSyncObject>& syncObject : syncObjects) {
        const std::string key = syncObject->SaveId();
        const std::optional<std::string> text = syncObject->GetData();
        if (!text || local.contains(key)) continue;  // Logged by the sync object; what it holds stays as it is.
        localTexts.emplace(key, *text);
        local.emplace(key, CloudMerge::Read(*text));
        if (const CloudItem* item = items.Find(key))
            cloud.emplace(key, CloudMerge::Read(ICloudSaveData::ValueText(item->Value)));
    }
    // What both devices started from: the copy that this one last read from or wrote to the cloud.
    CloudCopy base;
    if (const Ref<CloudSaveSO> metadata = Metadata()) {
        for (const auto& [key, value] : local) {
            if (const std::string* text = metadata->Base(key)) base.emplace(key, CloudMerge::Read(*text));
        }
        // The player chose to load another copy in place of the progress here: it is kept, and takes in what
        // cannot be lost of these saves.
        if (metadata->KeepsCloudCopy()) keepLocal = false;
    }
    const CloudMergeResult merged =
        CloudMerge::Merge(local, cloud, config ? config->MergeRules() : std::vector<CloudMergeRule>{},
                          config ? config->Progress() : std::vector<CloudProgressMeasure>{}, keepLocal, base);
    Log::Info(
        "[CloudSave] This device's saves and another device's came together on {} saves of a base; {} copy's "
        "state is kept besides what each did since",
        base.size(), merged.KeptLocal ? "this device's" : "the other device's");
    Merged result{.KeptLocal = merged.KeptLocal, .Told = TellOf(merged)};
    for (const Ref<ADataContainerSyncObject>& syncObject : syncObjects) {
        const std::string key = syncObject->SaveId();
        const Json* value = merged.Items.Find(key);
        const Json* mine = local.Find(key);
        if (!value || !mine) continue;
        const Json* theirs = cloud.Find(key);
        const bool cloudLacksIt = !theirs || *theirs != *value;
        if (*value != *mine) {
            result.Changed.push_back(key);
            if (apply)
                syncObject->TakeCloudCopy(cloudLacksIt ? CloudMerge::Write(*value)
                                                       : ICloudSaveData::ValueText(items.Find(key)->Value));
        }
        if (apply) {
            syncObject->SetIsDirty(cloudLacksIt);
        } else if (cloudLacksIt) {
            result.Upload.emplace(
                key, ICloudSaveData::ItemValue(*value == *mine ? *localTexts.Find(key) : CloudMerge::Write(*value)));
        }
    }
    return result;
}

namespace {

/// Amounts by currency save id, as the player reads them: "+1100 Coins, -60 Gems".
std::string Gains(const OrderedMap<std::string, double>& amounts) {
    std::string gains;
    for (const auto& [currency, moved] : amounts) {
        const Ref<ABaseCurrencyDefinition> definition =
            ABaseCurrencyDefinition::FromSaveIDAs<ABaseCurrencyDefinition>(currency);
        if (!definition || moved == 0) continue;
        const std::optional<LocalizedString> name = definition->Visual().TryGetValueByUniqueID<LocalizedString>("Name");
        if (!gains.empty()) gains += ", ";
        gains += fmt::format("{}{} {}", moved > 0 ? "+" : "-", definition->FormatValue(std::abs(moved)),
                             name ? name->ToString() : currency);
    }
    return gains;
}

}  // namespace

LocalizedString SimpleSyncCloudSaveManager::TellOf(const CloudMergeResult& merged) const {
    const std::string gains = Gains(merged.FromOther);
    const LocalizedString told = gains.empty() ? _OtherDeviceJoined : _CameFromOtherDevice.With("gains", gains);
    const std::string back = Gains(merged.MadeGood);
    return back.empty() ? told : _BoughtOnBoth.With("told", told).With("back", back);
}

void SimpleSyncCloudSaveManager::RecordVersions(const CloudItems& items) {
    const Ref<CloudSaveSO> metadata = Metadata();
    for (const auto& [key, item] : items) {
        _writeLocks[key] = item.WriteLock;
        if (metadata && !item.WriteLock.empty()) {
            const std::string text = ICloudSaveData::ValueText(item.Value);
            metadata->SetCloudVersion(key, item.WriteLock, &text);
        }
        // An earlier run's unanswered upload has had its say once the cloud's copy has been decided.
        const UnansweredUpload* unanswered = _unansweredAtStart.Find(key);
        if (!unanswered) continue;
        const UnansweredUpload* stored = metadata ? metadata->UnansweredUploads().Find(key) : nullptr;
        if (stored && DateTime(stored->Started) == DateTime(unanswered->Started)) metadata->ForgetUnansweredUpload(key);
        _unansweredAtStart.erase(key);
    }
}

bool SimpleSyncCloudSaveManager::IsUnansweredUpload(const std::string& key, const CloudItem& item) const {
    const UnansweredUpload* upload = _unansweredAtStart.Find(key);
    if (!upload) return false;
    // The backend counts each write of an item: the upload's own is the one after the version it was based on, and a
    // copy further on was written by another device since. The one after may also be another device's, written first
    // and the upload refused: the upload's is the copy that holds what it sent. A record of a build that kept no digest
    // takes a copy written after the upload began, by the cloud's time as this device reads it, for the upload's.
    const auto number = [](const std::string& text, int64_t& value) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size();
    };
    int64_t basedOn = 0;
    int64_t version = 0;
    if (!number(upload->BasedOn, basedOn) || !number(item.WriteLock, version) || version != basedOn + 1) return false;
    if (!upload->Digest.empty()) {
        if (UnansweredUpload::DigestOf(item.Value) != upload->Digest) return false;
    } else if (!(Clock::ToUtc(upload->Started) < Clock::ToUtc(item.Modified.value_or(DateTime::MIN)))) {
        return false;
    }
    Log::Info("[CloudSave] The cloud holds {} as an upload of an earlier run left it, whose answer never came", key);
    return true;
}

std::string SimpleSyncCloudSaveManager::WriteLockOf(const std::string& key) const {
    if (const std::string* lock = _writeLocks.Find(key); lock && !lock->empty()) return *lock;
    // Not read in this run: the version that this device last read or wrote, so that an upload over its own copy
    // goes up, and one over another device's is refused and merged.
    if (const Ref<CloudSaveSO> metadata = Metadata(); metadata && !_state.IsRead()) {
        if (const std::optional<std::string> known = metadata->CloudVersion(key)) return *known;
    }
    return "0";
}

bool SimpleSyncCloudSaveManager::IsVersionKnown(const std::string& key) const {
    if (_writeLocks.contains(key)) return true;
    const Ref<CloudSaveSO> metadata = Metadata();
    return metadata && !_state.IsRead() && metadata->CloudVersion(key).has_value();
}

void SimpleSyncCloudSaveManager::InitializeSyncTriggers() {
    const Ref<CloudSaveConfig> config = Config();
    if (!CloudSaveUtils::EnableSync || !config || !_state.IsTracking()) return;
    for (const Ref<ASyncTrigger>& trigger : config->SyncTriggers()) {
        if (!trigger) continue;
        trigger->ClearEvents();
        trigger->Register();
        trigger->OnSyncTriggered.Add({this, &SimpleSyncCloudSaveManager::OnSyncTriggered});
        _syncTriggersInitialized = true;
    }
}

// Uploads.

void SimpleSyncCloudSaveManager::OnSyncTriggered(ASyncTrigger&) {
    if (_state.IsUploading() || !_state.IsTracking()) return;
    SyncDataWithServer(false);
}

void SimpleSyncCloudSaveManager::UploadUnsaved() {
    if (_state.IsUploading() || !_state.IsTracking() || IsAllSaved() || !CanReachBackend()) return;
    SyncDataWithServer(false);
}

void SimpleSyncCloudSaveManager::OnSignedIn() {
    // Before the game has loaded, the load's own upload follows. Only the first sign-in of a run that could not read
    // the cloud uploads: a later one may be another player's, as when a linked account already held one, and the
    // versions known here are not theirs.
    if (AGame::IsLoaded() && _state.TakeSignInUpload()) UploadUnsaved();
}

void SimpleSyncCloudSaveManager::OnAccountDeleted() {
    Log::Info("[CloudSave] The account was deleted: nothing goes up to the cloud until the player starts again");
    _state.AccountDeleted();
}

void SimpleSyncCloudSaveManager::OnAppPause(bool paused) {
    // The phone may end a game in the background without a word: what it holds goes up first.
    if (paused && AGame::IsLoaded()) UploadUnsaved();
}

void SimpleSyncCloudSaveManager::OnPlatformAccountLinked() {
    SyncAfterLink();
}

Task<> SimpleSyncCloudSaveManager::SyncAfterLink() {
    co_await SyncDataWithServer(true);
}

Task<GameServicesResponse<>> SimpleSyncCloudSaveManager::SyncDataWithServer(bool forceAll) {
    // Nothing of a deleted account goes up, and the player is not told that it did.
    if (_state.Current() == CloudSyncState::Phase::AccountDeleted)
        co_return GameServicesResponse<>::GetInvalidResponse(_AccountWasDeleted.ToString());
    if (_syncObjects.empty() || !_state.CanUpload()) co_return GameServicesResponse<>::GetValidResponse();
    // What changes while the backend is away stays marked, and goes with the first upload that can reach it.
    if (!CanReachBackend()) co_return GameServicesResponse<>::GetInvalidResponse(std::string("Not signed in"));

    const auto batch = std::make_shared<Batch>();
    OrderedMap<std::string, Json>& data = batch->Data;
    std::vector<Ref<ADataContainerSyncObject>>& uploaded = batch->Uploaded;
    for (const Ref<ADataContainerSyncObject>& syncObject : std::vector(_syncObjects)) {
        if (!forceAll && !syncObject->IsDirty()) continue;
        const std::string key = syncObject->SaveId();
        if (data.contains(key)) {
            Log::Error("[CloudSave] Two saves share the key {}: the first is uploaded, the other waits", key);
            continue;
        }
        const std::optional<std::string> text = syncObject->GetData();
        if (!text) continue;  // Logged by the sync object; it stays marked.
        data.emplace(key, ICloudSaveData::ItemValue(*text));
        syncObject->SetIsDirty(false);
        uploaded.push_back(syncObject);
    }
    batch->Started = Clock::UtcNow();
    if (const Ref<CloudSaveSO> metadata = Metadata()) batch->Gathered = metadata->NextPlace();
    if (data.empty()) co_return GameServicesResponse<>::GetValidResponse();
    SealLedger();
    std::vector<std::string> keys;
    for (const auto& [key, value] : data) keys.push_back(key);

    const size_t count = data.size();
    GameServicesResponse<> response;
    _state.BeginUpload();
    try {
        response = co_await Upload(batch);
    } catch (const std::exception&) {
        response = GameServicesResponse<>::GetInvalidResponse(std::current_exception());
    }
    _state.EndUpload();
    if (const Ref<CloudSaveSO> metadata = Metadata()) metadata->EndUpload(keys, batch->Sent);

    if (batch->Saved) {
        const DateTime completed = Clock::UtcNow();
        if (const Ref<CloudSaveSO> metadata = Metadata()) {
            for (const Ref<ADataContainerSyncObject>& syncObject : uploaded)
                metadata->TrySetCloudSaveTriggeredTimestamp(syncObject->SaveId(), batch->Started, completed,
                                                            batch->Gathered);
        }
        if (batch->Merge) _state.MergedWhilePlaying(batch->Merge->Told, batch->Merge->ChangesHere);
    } else if (batch->Merge) {
        // The local saves are still what they were: the next upload is based on what they were based on, and is
        // refused and merged again.
        _writeLocks = batch->LocksBefore;
    }
    if (response.Sucessfull) {
        if (_syncTriggersInitialized) {
            if (const Ref<CloudSaveConfig> config = Config()) {
                for (const Ref<ASyncTrigger>& trigger : config->SyncTriggers()) {
                    if (trigger) trigger->OnDataSynced();
                }
            }
        }
        co_return GameServicesResponse<>::GetValidResponse();
    }
    // Ordinary on a phone: a backend away, an item too large for it, and an account deleted on another phone, of
    // which the player is told.
    if (response.ErrorCode == GameServicesRequestFailed::NETWORK_ERROR ||
        response.ErrorCode == BackendErrors::ITEM_TOO_LARGE.Code ||
        response.ErrorCode == BackendErrors::ACCOUNT_DELETED.Code) {
        Log::Warning("[CloudSave] Data {} couldn't be synced, reason: {}", count, response.FailureReason);
    } else {
        Log::Error("[CloudSave] Data {} couldn't be synced, reason: {}", count, response.FailureReason);
    }
    if (!batch->Saved) {
        for (const Ref<ADataContainerSyncObject>& syncObject : uploaded) syncObject->SetIsDirty(true);
    }
    co_return response;
}

Task<GameServicesResponse<>> SimpleSyncCloudSaveManager::Upload(std::shared_ptr<Batch> batch) {
    OrderedMap<std::string, Json>& data = batch->Data;
    std::vector<Ref<ADataContainerSyncObject>>& uploaded = batch->Uploaded;
    std::optional<GameServicesResponse<>> leftOut;
    for (int round = 0;; ++round) {
        if (data.empty()) {
            // The cloud holds all of it already.
            batch->Saved = true;
            co_return leftOut.value_or(GameServicesResponse<>::GetValidResponse());
        }
        CloudWriteLocks locks;
        for (const auto& [key, value] : data) locks.emplace(key, WriteLockOf(key));
        // On the disk before the request leaves, so that a kill while it is under way leaves the next start knowing
        // that the cloud may hold it, and which changes came after its data was gathered.
        if (const Ref<CloudSaveSO> metadata = Metadata()) {
            OrderedMap<std::string, UnansweredUpload> uploads;
            for (const auto& [key, lock] : locks) {
                uploads.emplace(key, UnansweredUpload{batch->Started, IsVersionKnown(key) ? lock : "",
                                                      UnansweredUpload::DigestOf(*data.Find(key))});
            }
            metadata->BeginUpload(uploads);
            batch->Sent.push_back(batch->Started);
        }
        GameServicesResponse<std::vector<CloudItemKey>> response = co_await SaveDataToCloud(data, std::move(locks));
        if (response.Sucessfull) {
            const Ref<CloudSaveSO> metadata = batch->Merge && batch->Merge->ChangesHere ? nullptr : Metadata();
            for (const CloudItemKey& version : response.Value) {
                if (version.WriteLock.empty()) continue;
                _writeLocks[version.Key] = version.WriteLock;
                if (const Json* sent = data.Find(version.Key); metadata && sent) {
                    const std::string text = ICloudSaveData::ValueText(*sent);
                    metadata->SetCloudVersion(version.Key, version.WriteLock, &text);
                }
                // An earlier run's unanswered upload of the item no longer says anything of the cloud's copy.
                _unansweredAtStart.erase(version.Key);
            }
            batch->Saved = true;
            co_return leftOut.value_or(std::move(response));
        }
        // One item that the backend will not keep holds back none of the others; it stays marked, to be tried again.
        if (const std::optional<std::string> tooLarge = ICloudSaveData::TooLargeKey(response);
            tooLarge && data.contains(*tooLarge)) {
            Log::Warning("[CloudSave] {} is too large for the cloud and is left out: {}", *tooLarge,
                         response.FailureReason);
            data.erase(*tooLarge);
            std::erase_if(uploaded, [&](const Ref<ADataContainerSyncObject>& syncObject) {
                if (syncObject->SaveId() != *tooLarge) return false;
                syncObject->SetIsDirty(true);
                return true;
            });
            _state.LeftOut();
            leftOut = response;
            continue;
        }
        const std::vector<CloudItemKey> conflicts = ICloudSaveData::Conflicts(response);
        if (conflicts.empty() || round >= CONFLICT_ROUNDS) co_return std::move(response);
        if (!co_await ResolveConflicts(conflicts, batch)) co_return std::move(response);
    }
}

Task<bool> SimpleSyncCloudSaveManager::ResolveConflicts(std::vector<CloudItemKey>, std::shared_ptr<Batch> batch) {
    // Another device's copy is a whole set of saves, so all of it is read, and not only the items it refused.
    const GameServicesResponse<CloudItems> newer = co_await LoadAllDataFromCloud();
    if (!newer.Sucessfull || !_state.IsTracking()) co_return false;
    for (const auto& [key, value] : batch->Data) {
        // Deleted since: the local copy goes up as a new item.
        if (!newer.Value.contains(key)) _writeLocks[key] = "0";
    }
    // The services read their saves as they loaded, so the running game's saves are left as they are: the merged copy
    // goes up over the cloud's versions, and the start that follows takes it in, as the other device's copy. Those
    // versions stay out of the bookkeeping until then, so that the start knows the cloud's copy for another's.
    batch->LocksBefore = _writeLocks;
    for (const auto& [key, item] : newer.Value) _writeLocks[key] = item.WriteLock;
    const Merged merged = MergeWith(_syncObjects, newer.Value, std::nullopt, false);
    SealLedger();
    batch->Data = merged.Upload;
    batch->Uploaded = _syncObjects;
    for (const Ref<ADataContainerSyncObject>& syncObject : batch->Uploaded) syncObject->SetIsDirty(false);
    batch->Merge = Batch::MergeOutcome{.Told = merged.Told, .ChangesHere = !merged.Changed.empty()};
    batch->Started = Clock::UtcNow();
    if (const Ref<CloudSaveSO> metadata = Metadata()) batch->Gathered = metadata->NextPlace();
    co_return true;
}

bool SimpleSyncCloudSaveManager::IsAllSaved() const {
    return std::ranges::none_of(_syncObjects, [](const auto& syncObject) { return syncObject->IsDirty(); });
}

void SimpleSyncCloudSaveManager::InvalidateData() {
    if (const Ref<CloudSaveSO> metadata = Metadata()) metadata->ClearData();
}

void SimpleSyncCloudSaveManager::MergeIntoNextCopy() {
    if (const Ref<CloudSaveSO> metadata = Metadata()) metadata->TakeAnotherCopy();
}

void SimpleSyncCloudSaveManager::StopTracking() {
    _state.Stop();
    DisposeSyncObjects();
}

void SimpleSyncCloudSaveManager::DisposeSyncObjects() {
    for (const Ref<ADataContainerSyncObject>& syncObject : _syncObjects) syncObject->Dispose();
    _syncObjects.clear();
    if (std::exchange(_listeningToStorages, false)) {
        SavingManager::Instance().OnDataStorageAdded.Remove({this, &SimpleSyncCloudSaveManager::OnDataStorageLoaded});
        SavingManager::Instance().OnDataStorageRemoved.Remove(
            {this, &SimpleSyncCloudSaveManager::OnDataStorageRemoved});
    }
}

void SimpleSyncCloudSaveManager::OnFrameUpdate() {
    // The services read their saves as they loaded: the game starts again to show the merged ones, which the cloud
    // holds now, as soon as no battle or window would be cut short.
    if (_state.WantsRestart() && CanRebootNow()) {
        *mergedToTell = _state.TakeRestart();
        Log::Info("[CloudSave] The game starts again on the saves that came together with another device's");
        GameRebootUtility::Reboot();
        return;
    }
    // Until the game has loaded there is nobody to show a toast.
    if (!AGame::IsLoaded()) return;
    const Weak<IInGameNotificationManager> toasts = AGame::TryGetService<IInGameNotificationManager>();
    if (!toasts) return;
    if (const std::optional<LocalizedString> told = _state.TakeMergeToTell()) {
        Log::Info("[CloudSave] The player is told what came from the other device: {}", told->ToString());
        toasts->ShowNotification(New<UniversalInGameInfoNotification>(*told));
    }
    if (_state.TakeAccountDeletedToTell()) {
        Log::Info("[CloudSave] The player is told that the account was deleted");
        toasts->ShowNotification(New<UniversalInGameInfoNotification>(_AccountDeleted));
    }
    if (_state.TakeLeftOutToTell()) toasts->ShowNotification(New<UniversalInGameInfoNotification>(_NotSavedToCloud));
}

void SimpleSyncCloudSaveManager::OnDestroy() {
    BaseCloudSaveManager::OnDestroy();
    if (IGameServicesSdk* sdk = _sdk.Get()) {
        sdk->SignedIn.RemoveListener(this, &SimpleSyncCloudSaveManager::OnSignedIn);
        sdk->AccountDeleted.RemoveListener(this, &SimpleSyncCloudSaveManager::OnAccountDeleted);
    }
    DisposeSyncObjects();
    if (const Ref<CloudSaveConfig> config = Config()) {
        for (const Ref<ASyncTrigger>& trigger : config->SyncTriggers()) {
            if (trigger) trigger->OnSyncTriggered.Remove({this, &SimpleSyncCloudSaveManager::OnSyncTriggered});
        }
    }
}

// The currency trigger.

void CurrencySyncTrigger::Register() {
    AGame::OnServiceWeak<ICurrencyManager>({this, &CurrencySyncTrigger::OnCurrencyManager});
}

void CurrencySyncTrigger::OnCurrencyManager(Weak<ICurrencyManager> currencies) {
    if (_currencies) return;
    _currencies = currencies;
    currencies->SignalOnCurrencyChange().AddListener(this, &CurrencySyncTrigger::OnCurrencyChange);
}

void CurrencySyncTrigger::Unregister() {
    AGame::CancelOnServiceWeak<ICurrencyManager>({this, &CurrencySyncTrigger::OnCurrencyManager});
    if (const Weak<ICurrencyManager> currencies = std::exchange(_currencies, nullptr)) {
        currencies->SignalOnCurrencyChange().RemoveListener(this, &CurrencySyncTrigger::OnCurrencyChange);
    }
}

void CurrencySyncTrigger::OnCurrencyChange(CurrencyPocket& pocket, CurrencyChange) {
    if (_CurrencyDefinitions &&
        std::ranges::find(*_CurrencyDefinitions, pocket.Definition()) == _CurrencyDefinitions->end())
        return;
    if (_cancellationToken) _cancellationToken->Cancel();
    _cancellationToken.emplace();
    WaitAndTrigger(_cancellationToken->Token());
}

Task<> CurrencySyncTrigger::WaitAndTrigger(CancellationToken token) {
    const Ref<CurrencySyncTrigger> self = this;
    const double seconds = static_cast<double>(Math::TruncateToInt64(TimeSpan(_SaveDelay).TotalSeconds()));
    co_await DelayRealtime(seconds, token);
    if (!token.IsCanceled()) TriggerSync();
    if (_cancellationToken) _cancellationToken->Cancel();
    _cancellationToken.reset();
}

void CurrencySyncTrigger::OnDataSynced() {
    if (_cancellationToken) _cancellationToken->Cancel();
    _cancellationToken.reset();
}

}  // namespace Entities
