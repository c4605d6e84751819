#include "Korrin/Saving/SavingManager.h"

#include <algorithm>
#include <ranges>

#include "Engine/Application/FrameStep.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Time/Time.h"
#include "Korrin/Core/Reboot.h"
#include "Korrin/Saving/JsonDataStorage.h"
#include "Korrin/Saving/Storage/SaveWriter.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Korrin {

namespace {
EngineLocal<SavingManager> instance;
/// A listener that dirties a storage at every write of another would otherwise never let the frame end.
constexpr int MAX_WRITE_PASSES = 4;

/// A copy, since a write or a disposal may change the list.
std::vector<Ref<AJsonDataStorageDirty>> Storages() {
    return instance->DataStorages();
}

/// What one frame saves reaches the disk as one batch, so that a kill leaves the saves as they were before the frame's
/// actions or after them: an upgrade writes the coins that it spent and the tower's level, a chest what it paid and
/// that it has been opened.
void WriteDueStorages() {
    instance->OnEndOfFrame();
}

void SaveAll() {
    instance->SaveAllPending();
}

void GoToBackground() {
    instance->OnApplicationPause(true);
}

void DisposeAll() {
    instance->OnApplicationQuit();
}

/// The services that owned them are gone, and their successors open the same files again.
void ForgetServiceStorages() {
    SaveAll();
    for (const auto& storage : Storages()) {
        if (!storage->OutlivesReboot()) SavingManager::RemoveDataStorage(*storage);
    }
}

void WritePreferences(const std::filesystem::path& path, std::string text) {
    SaveWriter::Instance().Write(path, std::move(text));
}

/// The preferences land with the saves of the same frame, since what a frame changes often spans both: a purchase
/// started is noted there, and paid in the saves.
[[maybe_unused]] const bool preferencesJoinTheBatch = (Preferences::SetWriter(&WritePreferences), true);

const FrameStep onFrameEnd{Phase::FrameEnd, 100, &WriteDueStorages};
const FrameStep onPause{Phase::Paused, 100, &GoToBackground};
const FrameStep onQuit{Phase::Stopping, -100, &DisposeAll};
/// Before anything that a save reads from is torn down.
constexpr int PENDING_SAVES_WRITE_ORDER = -2000;

const RebootMember beforeReboot{PENDING_SAVES_WRITE_ORDER, "SavingManager.SaveAllPending", &SaveAll};
const RebootMember duringReboot{0, "SavingManager.OnReboot", &ForgetServiceStorages};
}  // namespace

SavingManager& SavingManager::Instance() {
    return *instance;
}

void SavingManager::AddDataStorage(AJsonDataStorageDirty& storage) {
    instance->AddDataStorageInternal(storage);
}

void SavingManager::RemoveDataStorage(AJsonDataStorageDirty& storage) {
    if (SavingManager* manager = instance.IfMade()) manager->RemoveDataStorageInternal(storage);
}

void SavingManager::AddDataStorageInternal(AJsonDataStorageDirty& storage) {
    const Ref<AJsonDataStorageDirty> added = &storage;
    if (std::find(_dataStorages.begin(), _dataStorages.end(), added) != _dataStorages.end()) return;
    _dataStorages.push_back(added);
    storage.OnSavingTimeChangeEvent().Add(&SavingManager::OnSavingTimeChanged);
    // Due before it was added, as a storage that a soft reboot took off the list and whose owner dirtied it again.
    if (storage.CurrentSavingTime() != SavingTime::None) OnSavingTimeChanged(storage, SavingTime::None);
    OnDataStorageAdded(storage);
}

void SavingManager::RemoveDataStorageInternal(AJsonDataStorageDirty& storage) {
    StopOneSecondTimer(storage);
    const Ref<AJsonDataStorageDirty> removed = &storage;
    std::erase(_endOfFrameDataStorages, removed);
    if (std::erase(_dataStorages, removed) == 0) return;
    storage.OnSavingTimeChangeEvent().Remove(&SavingManager::OnSavingTimeChanged);
    OnDataStorageRemoved(storage);
}

void SavingManager::OnSavingTimeChanged(IDataStorageDirty& changed, SavingTime previous) {
    auto& storage = dynamic_cast<AJsonDataStorageDirty&>(changed);
    SavingManager& manager = *instance;
    auto& timers = manager._oneSecondTimers;
    const SavingTime current = storage.CurrentSavingTime();
    if (previous == SavingTime::OneSecond && (current > SavingTime::OneSecond || current == SavingTime::None)) {
        const auto first = std::ranges::find_if(
            timers, [&](const OneSecondTimerStamp& stamp) { return stamp.DataStorage.Get() == &storage; });
        if (first != timers.end()) timers.erase(first);
    }
    if (previous == SavingTime::EndOfFrame && current == SavingTime::None)
        std::erase(manager._endOfFrameDataStorages, Ref<AJsonDataStorageDirty>(&storage));
    if (current == SavingTime::EndOfFrame) {
        manager._endOfFrameDataStorages.push_back(&storage);
        manager.SetEndOfFrameCallbackEnabled(true);
    } else if (current == SavingTime::OneSecond) {
        timers.push_back({Time::RealtimeSinceStartup() + 1, &storage});
    }
}

void SavingManager::SetEndOfFrameCallbackEnabled(bool enabled) {
    if (std::exchange(_endOfFrameCallbackEnabled, enabled) != enabled) OnEndOfFrameCallbackChange(*this, enabled);
}

bool SavingManager::WriteDueOnce() {
    const auto endOfFrame = std::exchange(_endOfFrameDataStorages, {});
    std::vector<Ref<AJsonDataStorageDirty>> timed;
    for (const auto& stamp : _oneSecondTimers | std::views::reverse) {
        if (stamp.TimeStamp < Time::RealtimeSinceStartup() && stamp.DataStorage) timed.emplace_back(stamp.DataStorage);
    }
    for (const auto& storage : endOfFrame | std::views::reverse) storage->WritePending();
    for (const auto& storage : timed) storage->WritePending();
    return !endOfFrame.empty() || !timed.empty();
}

void SavingManager::OnEndOfFrame() {
    // A write may make another storage due, as the cloud save's bookkeeping notes the time of each change that is
    // written: that one joins the same batch, so that the two land together.
    for (int pass = 0; pass < MAX_WRITE_PASSES && WriteDueOnce(); ++pass) {
    }
    if (_endOfFrameDataStorages.empty()) SetEndOfFrameCallbackEnabled(false);
    // Also what was saved by hand during the frame, such as the timers.
    SaveWriter::Instance().EndBatch();
}

void SavingManager::StartOneSecondTimer(AJsonDataStorageDirty& storage) {
    StopOneSecondTimer(storage);
    _oneSecondTimers.push_back({Time::RealtimeSinceStartup() + 1, &storage});
}

void SavingManager::StopOneSecondTimer(const AJsonDataStorageDirty& storage) {
    if (SavingManager* manager = instance.IfMade()) {
        std::erase_if(manager->_oneSecondTimers,
                      [&](const OneSecondTimerStamp& stamp) { return stamp.DataStorage.Get() == &storage; });
    }
}

std::vector<Ref<IJsonConverter>>& SavingManager::ConverterCollection() {
    return JsonDataStorageUtils::GetJsonSerializer().Converters;
}

bool SavingManager::SaveAllPending() {
    // Twice, because a listener of one write may dirty a storage that has had its turn.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& storage : Storages()) storage->WritePending();
    }
    return SaveWriter::Instance().Flush();
}

void SavingManager::OnApplicationPause(bool paused) {
    if (paused) SaveAllPending();
}

void SavingManager::OnApplicationQuit() {
    SaveAllPending();
    for (const auto& storage : Storages() | std::views::reverse)
        Guarded([&] { storage->OnApplicationQuit(); }, storage.Get());
    SaveWriter::Instance().Flush();
}

void SavingManager::ClearDataStorages() {
    for (const auto& storage : Storages()) Guarded([&] { storage->Clear(); }, storage.Get());
}

}  // namespace Korrin
