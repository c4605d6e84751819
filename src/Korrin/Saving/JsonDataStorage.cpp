/*
 * Turns save objects into JSON text and back, and decides when a changed one is written. The
 * static methods only pass on to JsonDataStorageUtils, while reading and writing go through the
 * storage's own serializer or the shared one. In the dirty storage, a change of the object's flag
 * reaches OnDirtyFlagChanged, which either saves at once or sets a saving time through Schedule.
 * The SavingManager listens for that time and calls SaveEventHandle when it comes. After a write,
 * OnWritten clears both the flag and the time.
 */
#include "Korrin/Saving/JsonDataStorage.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/ScopeExit.h"
#include "Korrin/Saving/SaveGaps.h"
#include "Korrin/Saving/SaveLimits.h"
#include "Korrin/Saving/SavingManager.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Korrin {

JsonSerializer& AJsonDataStorage::GlobalJsonSerializer() {
    return JsonDataStorageUtils::GetJsonSerializer();
}

void AJsonDataStorage::InitJsonSerializer() {
    JsonDataStorageUtils::InitJsonSerializer();
}

Ref<JsonSerializer> AJsonDataStorage::CreateJsonSerializerSettings() {
    return JsonDataStorageUtils::CreateSerializerSettings();
}

Ref<JsonSerializer> AJsonDataStorage::BaseDefaultSettings() {
    return JsonDataStorageUtils::BaseDefaultSettings();
}

DataAssetConverter& AJsonDataStorage::GlobalDataAssetConverter() {
    return JsonDataStorageUtils::GlobalDataAssetConverter();
}

JsonTypeNameSerializationBinder& AJsonDataStorage::SerializationBinder() {
    return JsonDataStorageUtils::SerializationBinder();
}

void AJsonDataStorage::AddConverterIfNotAvailable(const Ref<IJsonConverter>& converter, bool prepend) {
    JsonDataStorageUtils::AddConverterIfNotAvailable(converter, prepend);
}

// Hands out the shared option itself, so assigning to the result changes it for everything that
// reads through JsonDataStorageUtils.
bool& AJsonDataStorage::IgnoreMissingTypeInBinder() {
    return JsonDataStorageUtils::Options().IgnoreMissingTypeInBinder;
}

bool& AJsonDataStorage::WarnAboutMissingMember() {
    return JsonDataStorageUtils::Options().WarnAboutMissingMember;
}

void AJsonDataStorage::Initialize(StorageOptions options) {
    // Set before the base initializes, because the first load happens in there and
    // DeserializeObject needs the serializer. It also has to be read before the options are moved
    // away.
    _serializer = options.Serializer ? options.Serializer.Get() : &GlobalJsonSerializer();
    ADataStorage::Initialize(std::move(options));
}

std::string AJsonDataStorage::SerializeObject(bool indented) const {
    return WriteBody().Dump(indented);
}

std::function<std::string()> AJsonDataStorage::SnapshotObject() const {
    // The function holds the finished JSON and nothing of the storage, so later changes to the
    // object do not show in the text. The shared pointer lets the function be copied without
    // copying the JSON.
    return [body = std::make_shared<const Json>(WriteBody())] { return body->Dump(); };
}

Json AJsonDataStorage::WriteBody() const {
    Json body;
    JsonDataStorageUtils::WithDictionary(Options().CustomDictionary.Get(),
                                         [&] { body = _serializer->WriteBody(BaseSaveObject()); });
    return body;
}

// Gives true only for a read that ran to its end and skipped nothing. After false, the target may
// still hold the members that could be read.
bool AJsonDataStorage::DeserializeObject(std::string_view text, ASaveObject& target) const {
    JsonSerializer& serializer = *_serializer;
    // The serializer may be the one that all storages share, so both settings are put back on
    // every way out, exceptions included.
    const bool wasSkipping = std::exchange(serializer.SkipBadMembers, true);
    const bool wasReplacing = std::exchange(serializer.ReplaceCollections, IsReplacingData());
    const ScopeExit restore([&] {
        serializer.SkipBadMembers = wasSkipping;
        serializer.ReplaceCollections = wasReplacing;
    });
    // The count runs on across reads, so it is compared and not tested for zero: 3 before and 4
    // after means that this read skipped one member.
    const size_t skipped = serializer.SkippedCount;
    const auto gaps = std::make_shared<SaveGaps>();
    // Kept before the read starts, so that FillGaps has this read's gaps even if it ends early.
    _lastGaps = gaps;
    const SaveGaps::Recording recording(serializer, *gaps);
    const bool complete = JsonDataStorageUtils::RunRead(
        serializer, Options().CustomDictionary.Get(),
        [&] { serializer.Populate(SaveLimits::Parse(text, serializer, SaveID()), target); }, false, LogInfo());
    // A read that ended at a member the object lacks keeps what came before it, as a read in part does.
    return complete && serializer.SkippedCount == skipped;
}

// Works from the gaps that the last DeserializeObject recorded, so the text should be the one
// given to that read. Before any read there are none, and the result is empty.
std::optional<std::string> AJsonDataStorage::FillGaps(std::string_view text, std::string_view backup) const {
    return _lastGaps ? _lastGaps->FillFrom(text, backup) : std::nullopt;
}

std::optional<std::string> AJsonDataStorage::PreloadStringValue(std::string_view text, std::string_view propertyName) {
    return JsonDataStorageUtils::PreloadStringValue(text, propertyName);
}

std::string AJsonDataStorage::ExternalSaveData(bool disableEncryption, bool indented) const {
    const std::string text = SerializeObject(indented);
    return disableEncryption ? text : Encrypt(text);
}

bool AJsonDataStorage::ExternalLoadData(std::string_view text, bool overrideExisting, bool disableEncryption) {
    // The flag must match the one given to ExternalSaveData. If decryption gives nothing,
    // ParseData is not called and the object stays as it was.
    const std::optional<std::string> plain = disableEncryption ? std::string(text) : Decrypt(text);
    if (!plain) Log::Error("{}Unable to Decrypt file", LogInfo());
    return plain && ParseData(*plain, overrideExisting);
}

void AJsonDataStorageDirty::Initialize(StorageOptions options) {
    // An earlier owner of the file may have changed it as it went.
    for (const auto& earlier : std::vector(SavingManager::Instance().DataStorages())) {
        // The loop runs over a copy of the list, since a failed write ends in Schedule, which
        // calls AddDataStorage. This has to come before the base initializes, which reads the
        // file.
        if (earlier->SaveID() == options.SaveID) earlier->WritePending();
    }
    AJsonDataStorage::Initialize(std::move(options));
    SavingManager::AddDataStorage(*this);
    // From here on the flag may rise; until now OnDirtyFlagChanged would have thrown. The rewrite
    // that the first load may have asked for is therefore raised only after this.
    _isInitialized = true;
    if (TakeNeedsRewrite()) SetDirty(DirtyFlag::OnEndOfFrame);
}

void AJsonDataStorageDirty::Dispose(bool disposing) {
    if (IsDisposed()) return;
    if (disposing) {
        // Written while the object is still there. If the write fails, Schedule puts the storage
        // on the manager's list, so the removal has to come second.
        WritePending();
        SavingManager::RemoveDataStorage(*this);
    }
    AJsonDataStorage::Dispose(disposing);
}

void AJsonDataStorageDirty::OnSaveObjectCreated(ASaveObject& object) {
    AJsonDataStorage::OnSaveObjectCreated(object);
    // DirtyObject casts what BaseSaveObject returns, so that must already be the new object. One
    // that is not an ASaveObjectDirty makes the cast throw.
    DirtyObject().AddDirtyFlagChangeListener({this, &AJsonDataStorageDirty::OnDirtyFlagChanged});
    // A flag that was raised before anybody listened could never rise again.
    if (IsDirty()) OnDirtyFlagChanged();
}

void AJsonDataStorageDirty::OnSaveObjectDisposed(ASaveObject& object) {
    AJsonDataStorage::OnSaveObjectDisposed(object);
    // Taken off whatever BaseSaveObject returns now, which must therefore still be the object that
    // is going away.
    DirtyObject().RemoveDirtyFlagChangeListener({this, &AJsonDataStorageDirty::OnDirtyFlagChanged});
}

void AJsonDataStorageDirty::OnLoaded() {
    AJsonDataStorage::OnLoaded();
    // During the first load the flag cannot be raised yet; Initialize does that.
    if (_isInitialized && TakeNeedsRewrite()) SetDirty(DirtyFlag::OnEndOfFrame);
}

void AJsonDataStorageDirty::OnWritten() {
    // Tells listeners only if the flag was raised. One of them may raise it again at once, and the
    // check below then leaves the new saving time alone.
    ClearDirty();
    // The write may have been scheduled by an object that has been replaced since.
    if (!IsDirty()) Schedule(SavingTime::None);
}

void AJsonDataStorageDirty::OnDirtyFlagChanged() {
    if (!_isInitialized) {
        // clang-format off
        throw Exception("[{}]Setting dirty flag before data storage is fully initialized. Perhaps SetDirty was called in WriteDefaults() of the SaveObject?", LogInfo());
        // clang-format on
    }
    // Since a flag only rises until it is cleared, the saving time moves to a more urgent one.
    // With OnApplicationPause set, WithinOneSecond moves ApplicationPaused to OneSecond; asking
    // for OnApplicationPause after that causes no event and changes nothing.
    switch (DirtyFlagValue()) {
        case DirtyFlag::NoChange: return Schedule(SavingTime::None);
        // The saving time stays as it is. If that is None, WritePending finds nothing to do, so
        // disposing does not write a manual change.
        case DirtyFlag::Manual: return;
        case DirtyFlag::OnApplicationPause: return Schedule(SavingTime::ApplicationPaused);
        case DirtyFlag::WithinOneSecond: return Schedule(SavingTime::OneSecond);
        case DirtyFlag::OnEndOfFrame: return Schedule(SavingTime::EndOfFrame);
        case DirtyFlag::Immediate:
            SaveOrPostpone();
            // Waits for the writer, so that the caller of SetDirty does not go on before the write
            // is done. If saving failed, a new try has been scheduled by now.
            Flush();
            return;
    }
    // Reached only by a value outside the enum, as every case returns.
    throw std::out_of_range("DirtyFlagValue");
}

bool AJsonDataStorageDirty::SaveEventHandle(SavingTime) {
    return Save();
}

// Goes by the saving time and not by the flag.
void AJsonDataStorageDirty::WritePending() {
    if (_savingTime != SavingTime::None) SaveOrPostpone();
}

void AJsonDataStorageDirty::SaveOrPostpone() {
    if (Guarded([this] { SaveEventHandle(_savingTime); }, this)) return;
    // Tried again a second after each failure, not in every frame.
    if (_savingTime == SavingTime::OneSecond) SavingManager::Instance().StartOneSecondTimer(*this);
    // Raises an event only when the time was a different one, such as EndOfFrame. If it was
    // OneSecond already, nothing would change and the manager would hear nothing, which is why the
    // timer is started by hand above.
    Schedule(SavingTime::OneSecond);
}

void AJsonDataStorageDirty::Schedule(SavingTime time) {
    // A soft reboot takes storages off the manager's list; one that is still in use goes back on it.
    if (time != SavingTime::None && !IsDisposed()) SavingManager::AddDataStorage(*this);
    // Stored before the event, so a listener that asks for CurrentSavingTime gets the new one and
    // receives the old one as its argument.
    const SavingTime previous = std::exchange(_savingTime, time);
    // The manager listens, and keeps its timers and its end-of-frame list by it.
    if (previous != time) _onSavingTimeChangeEvent(*this, previous);
}

}  // namespace Korrin
