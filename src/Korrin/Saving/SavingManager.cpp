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
///
/// A write may make another storage due, as the cloud save's bookkeeping notes the time of each change that is written:
/// that one joins the same batch, so that the two land together.
void WriteDueStorages() {
    const auto due = [](const auto& storage) { return storage->IsWriteDue(); };
    for (int pass = 0; pass < MAX_WRITE_PASSES && std::ranges::any_of(instance->DataStorages(), due); ++pass) {
        const auto storages = Storages();
        for (const auto& storage : storages | std::views::reverse) {
            if (storage->IsWriteDue()) storage->WritePending();
        }
    }
    // Also what was saved by hand during the frame, such as the timers.
    SaveWriter::Instance().EndBatch();
}

void SaveAll() {
    instance->SaveAllPending();
}

void DisposeAll() {
    SaveAll();
    const auto storages = Storages();
    for (const auto& storage : storages | std::views::reverse)
        Guarded([&] { storage->OnApplicationQuit(); }, storage.Get());
    SaveWriter::Instance().Flush();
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
const FrameStep onPause{Phase::Paused, 100, &SaveAll};
const FrameStep onQuit{Phase::Stopping, -100, &DisposeAll};
const RebootMember beforeReboot{RebootPhase::PendingSavesWrite, "SavingManager.SaveAllPending", &SaveAll};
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
    OnDataStorageAdded(storage);
}

void SavingManager::RemoveDataStorageInternal(AJsonDataStorageDirty& storage) {
    StopOneSecondTimer(storage);
    if (std::erase(_dataStorages, Ref<AJsonDataStorageDirty>(&storage)) > 0) OnDataStorageRemoved(storage);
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

bool SavingManager::IsOneSecondTimerDue(const AJsonDataStorageDirty& storage) const {
    return std::ranges::any_of(_oneSecondTimers, [&](const OneSecondTimerStamp& stamp) {
        return stamp.DataStorage.Get() == &storage && stamp.TimeStamp < Time::RealtimeSinceStartup();
    });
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

void SavingManager::ClearDataStorages() {
    for (const auto& storage : Storages()) Guarded([&] { storage->Clear(); }, storage.Get());
}

}  // namespace Korrin
