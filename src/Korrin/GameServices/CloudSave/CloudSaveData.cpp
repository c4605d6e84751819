#include "Korrin/GameServices/CloudSave/CloudSaveData.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Clock.h"

namespace Korrin {

REFLECT_STRUCT(SyncData) {
    FIELD(SyncTriggered).Json("trig");
    FIELD(SyncCompleted).Json("completed");
}

REFLECT(CloudSaveSO, APersistentVariableSaveObjectDirty) {
    FIELD(_localSavesChanged).Json("localChangedTS");
    FIELD(_cloudSaveTriggered).Json("cloudSaveTriggeredTS");
    FIELD(_cloudVersions).Json("versions").OmitDefault();
}

REFLECT(CloudSaveVariable, APersistentVariableDirty) {}

bool SyncData::IsDuringThisSync(DateTime time) const {
    return Clock::ToUtc(SyncTriggered) < time && time < Clock::ToUtc(SyncCompleted);
}

void CloudSaveSO::TrySetLocalSaveTimestamp(const std::string& saveId) {
    if (!_localSavesChanged) _localSavesChanged.emplace();
    (*_localSavesChanged)[saveId] = Clock::UtcNow();
    SetDirty(DirtyFlag::WithinOneSecond);
}

bool CloudSaveSO::TryGetLocalSaveTimestamp(const std::string& saveId, DateTime& time) const {
    const UDateTime* found = _localSavesChanged ? _localSavesChanged->Find(saveId) : nullptr;
    time = found ? DateTime(*found) : DateTime::MIN;
    return found != nullptr;
}

void CloudSaveSO::TrySetCloudSaveTriggeredTimestamp(const std::string& saveId, DateTime triggered, DateTime completed) {
    if (!_cloudSaveTriggered) _cloudSaveTriggered.emplace();
    (*_cloudSaveTriggered)[saveId] = SyncData(triggered, completed);
    SetDirty(DirtyFlag::WithinOneSecond);
}

bool CloudSaveSO::TryGetCloudSaveTriggeredTimestamp(const std::string& saveId,
                                                    std::optional<SyncData>& syncData) const {
    const SyncData* found = _cloudSaveTriggered ? _cloudSaveTriggered->Find(saveId) : nullptr;
    syncData = found ? std::optional(*found) : std::nullopt;
    return found != nullptr;
}

void CloudSaveSO::SetCloudVersion(const std::string& saveId, const std::string& version) {
    if (!_cloudVersions) _cloudVersions.emplace();
    const std::string* known = _cloudVersions->Find(saveId);
    if (known && *known == version) return;
    (*_cloudVersions)[saveId] = version;
    SetDirty(DirtyFlag::WithinOneSecond);
}

std::optional<std::string> CloudSaveSO::CloudVersion(const std::string& saveId) const {
    const std::string* found = _cloudVersions ? _cloudVersions->Find(saveId) : nullptr;
    return found ? std::optional(*found) : std::nullopt;
}

void CloudSaveSO::ClearData() {
    if (_localSavesChanged) _localSavesChanged->clear();
    if (_cloudSaveTriggered) _cloudSaveTriggered->clear();
    if (_cloudVersions) _cloudVersions->clear();
    SetDirty(DirtyFlag::Immediate);
}

}  // namespace Korrin
