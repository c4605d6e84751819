#include "Korrin/GameServices/CloudSave/CloudSaveData.h"

#include <algorithm>
#include <utility>

#include "Engine/Crypto/Crypto.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Clock.h"

namespace Korrin {

REFLECT_STRUCT(SyncData) {
    FIELD(SyncTriggered).Json("trig");
    FIELD(SyncCompleted).Json("completed");
    FIELD(Gathered).Json("at").OmitDefault();
}

REFLECT_STRUCT(UnansweredUpload) {
    FIELD(Started).Json("trig");
    FIELD(BasedOn).Json("lock");
    FIELD(Digest).Json("digest").OmitDefault();
}

std::string UnansweredUpload::DigestOf(const Json& value) {
    return Crypto::ToHex(Crypto::Md5(value.Dump()));
}

REFLECT(CloudSaveSO, APersistentVariableSaveObjectDirty) {
    FIELD(_localSavesChanged).Json("localChangedTS");
    FIELD(_cloudSaveTriggered).Json("cloudSaveTriggeredTS");
    FIELD(_places).Json("places").OmitDefault();
    FIELD(_localChangePlaces).Json("localChangedAt").OmitDefault();
    FIELD(_cloudVersions).Json("versions").OmitDefault();
    FIELD(_base).Json("base").OmitDefault();
    FIELD(_unanswered).Json("unanswered").OmitDefault();
    FIELD(_keepCloudCopy).Json("keepCloud").OmitDefault();
}

REFLECT(CloudSaveVariable, APersistentVariableDirty) {}

bool SyncData::IsDuringThisSync(DateTime time) const {
    return Clock::ToUtc(SyncTriggered) < time && time < Clock::ToUtc(SyncCompleted);
}

void CloudSaveSO::TrySetLocalSaveTimestamp(const std::string& saveId) {
    if (!_localSavesChanged) _localSavesChanged.emplace();
    (*_localSavesChanged)[saveId] = Clock::UtcNow();
    _localChangePlaces[saveId] = ++_places;
    // With the frame that writes the change: a kill that keeps the change keeps its time.
    SetDirty(DirtyFlag::OnEndOfFrame);
}

bool CloudSaveSO::TryGetLocalSaveTimestamp(const std::string& saveId, DateTime& time) const {
    const UDateTime* found = _localSavesChanged ? _localSavesChanged->Find(saveId) : nullptr;
    time = found ? DateTime(*found) : DateTime::MIN;
    return found != nullptr;
}

void CloudSaveSO::TrySetCloudSaveTriggeredTimestamp(const std::string& saveId, DateTime triggered, DateTime completed,
                                                    int64_t gathered) {
    if (!_cloudSaveTriggered) _cloudSaveTriggered.emplace();
    (*_cloudSaveTriggered)[saveId] = SyncData(triggered, completed, gathered);
    SetDirty(DirtyFlag::OnEndOfFrame);
}

bool CloudSaveSO::TryGetCloudSaveTriggeredTimestamp(const std::string& saveId,
                                                    std::optional<SyncData>& syncData) const {
    const SyncData* found = _cloudSaveTriggered ? _cloudSaveTriggered->Find(saveId) : nullptr;
    syncData = found ? std::optional(*found) : std::nullopt;
    return found != nullptr;
}

int64_t CloudSaveSO::NextPlace() {
    // Written with whatever writes the bookkeeping next: nothing on the disk names a place before the count does.
    return ++_places;
}

bool CloudSaveSO::ChangedSinceUpload(const std::string& saveId) const {
    DateTime change;
    if (!TryGetLocalSaveTimestamp(saveId, change)) return false;
    std::optional<SyncData> window;
    TryGetCloudSaveTriggeredTimestamp(saveId, window);
    if (!window) return true;
    // A clock that was set back, or a phone's clock that another run started behind, makes a later change look older
    // than the upload: the places tell. A change or an upload without one comes from a build before places, which ran
    // before every change and upload that has one.
    const int64_t* changed = _localChangePlaces.Find(saveId);
    if (changed || window->Gathered > 0) return (changed ? *changed : 0) > window->Gathered;
    return Clock::ToUtc(window->SyncTriggered) < Clock::ToUtc(change);
}

void CloudSaveSO::SetCloudVersion(const std::string& saveId, const std::string& version, const std::string* text) {
    if (!_cloudVersions) _cloudVersions.emplace();
    // Based on a copy of the cloud again: the saves here have gone into it.
    if (std::exchange(_keepCloudCopy, false)) SetDirty(DirtyFlag::OnEndOfFrame);
    const std::string* known = _cloudVersions->Find(saveId);
    const std::string* base = _base.Find(saveId);
    // One version names one copy: the version and its text are written together, or the text goes with it.
    const bool sameVersion = known && *known == version;
    const bool sameBase = text ? base && *base == *text : !base || sameVersion;
    if (sameVersion && sameBase) return;
    (*_cloudVersions)[saveId] = version;
    if (text) {
        _base[saveId] = *text;
    } else if (!sameVersion) {
        _base.erase(saveId);
    }
    SetDirty(DirtyFlag::OnEndOfFrame);
}

std::optional<std::string> CloudSaveSO::CloudVersion(const std::string& saveId) const {
    const std::string* found = _cloudVersions ? _cloudVersions->Find(saveId) : nullptr;
    return found ? std::optional(*found) : std::nullopt;
}

void CloudSaveSO::BeginUpload(const OrderedMap<std::string, UnansweredUpload>& uploads) {
    for (const auto& [saveId, upload] : uploads) _unanswered[saveId] = upload;
    SetDirty(DirtyFlag::Immediate);
}

void CloudSaveSO::EndUpload(const std::vector<std::string>& saveIds, const std::vector<DateTime>& started) {
    bool changed = false;
    for (const std::string& saveId : saveIds) {
        const UnansweredUpload* upload = _unanswered.Find(saveId);
        // A later upload of the same save, sent meanwhile, is still waiting.
        if (!upload || std::ranges::find(started, DateTime(upload->Started)) == started.end()) continue;
        _unanswered.erase(saveId);
        changed = true;
    }
    if (changed) SetDirty(DirtyFlag::OnEndOfFrame);
}

void CloudSaveSO::ForgetUnansweredUpload(const std::string& saveId) {
    if (_unanswered.erase(saveId) > 0) SetDirty(DirtyFlag::OnEndOfFrame);
}

void CloudSaveSO::ClearData() {
    if (_localSavesChanged) _localSavesChanged->clear();
    if (_cloudSaveTriggered) _cloudSaveTriggered->clear();
    _localChangePlaces.clear();
    if (_cloudVersions) _cloudVersions->clear();
    _base.clear();
    _unanswered.clear();
    _keepCloudCopy = false;
    SetDirty(DirtyFlag::Immediate);
}

void CloudSaveSO::TakeAnotherCopy() {
    if (_cloudSaveTriggered) _cloudSaveTriggered->clear();
    if (_cloudVersions) _cloudVersions->clear();
    _base.clear();
    _unanswered.clear();
    _keepCloudCopy = true;
    SetDirty(DirtyFlag::Immediate);
}

}  // namespace Korrin
