/*
 * Loads a value from its storage on first use, falls back to the backup text or the default, and
 * reports changes through the dirty flag. Loading, dirtying and reading outside text all pass
 * through RegisterInStorageIfNot, which supplies the serializer that parsing and snapshots
 * dereference. _isValueValid links the steps: it is set after a read or a reset, cleared by
 * OnDataErased, and while it is false nothing is serialized.
 */
#include "Korrin/Saving/DataContainers/APersistentDataContainer.h"

#include "Engine/Application/Application.h"
#include "Engine/Assets/Asset.h"
#include "Engine/Core/ScopeExit.h"
#include "Korrin/Data/GlobalData.h"
#include "Korrin/Saving/DataContainers/DataContainerStorage.h"
#include "Korrin/Saving/SaveGaps.h"
#include "Korrin/Saving/SaveHealth.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Korrin {

std::string APersistentDataContainer::LogInfo() const {
    return fmt::format("[{}] ({})", TypeName(), _SaveID);
}

// A disposed storage counts as none, so the next registration joins the definition's current one.
bool APersistentDataContainer::IsRegisteredInStorage() const {
    return _storage && !_storage->IsDisposed();
}

bool APersistentDataContainer::IsDefinedInStorage() const {
    return _isValueValid && IsRegisteredInStorage() && ItemSO;
}

void APersistentDataContainer::OnDataLoaded(DataContainerStorageItemSO* item) {
    if (DirtyFlagValue() == DirtyFlag::NoChange) ItemSO = item;
}

void APersistentDataContainer::SetDirty(DirtyFlag flag) {
    // A flag can only rise here: asking again for the flag already held, or a lower one, neither
    // loads nor registers.
    if (flag <= DirtyFlagValue()) return;
    LoadIfNeeded();
    RegisterInStorageIfNot();
    // Once the application is stopping, no frame will end and no pause will come.
    const bool isLastChance = !Application::IsPlaying() && flag != DirtyFlag::Manual;
    IPersistentDataContainer::SetDirty(isLastChance ? DirtyFlag::Immediate : flag);
}

std::optional<std::string> APersistentDataContainer::TrySerializeData() {
    const std::function<std::string()> make = TrySnapshotData();
    return make ? std::optional(make()) : std::nullopt;
}

std::function<std::string()> APersistentDataContainer::TrySnapshotData() {
    // An empty function tells the caller that there is no value to write, so what was saved stays.
    if (!_isValueValid) return {};
    std::function<std::string()> make;
    JsonDataStorageUtils::WithDictionary(CustomDataAssetDictionary.Get(), [&] { make = SnapshotValue(*_serializer); });
    return make;
}

bool APersistentDataContainer::TryLoadDataFromExternalString(std::string_view text, DirtyFlag flag) {
    RegisterInStorageIfNot();
    if (TryParseData(text, false) == Readable::Not) return false;
    // Must come before SetDirty, whose LoadIfNeeded would otherwise read the stored text over the
    // new value.
    _isValueValid = true;
    OnValueLoaded();
    SetDirty(flag);
    return true;
}

void APersistentDataContainer::OnDataErased() {
    DropValue();
    ClearDirty();
    _isValueValid = false;
}

void APersistentDataContainer::LoadIfEager() {
    if (_LoadMode != PersistentVariableLoadMode::OnEnable) return;
    // Without the translators the value must wait for its first use.
    if (!UsesSharedSerializer() || GlobalData::IsRuntimeLoaded()) LoadIfNeeded();
}

void APersistentDataContainer::Unload() {
    // Comes first, while the value, its flag and the serializer still exist, because the storage
    // may take a last text from them.
    if (IsRegisteredInStorage()) _storage->RemovePersistentDataContainer(*this);
    _storage = nullptr;
    ItemSO = nullptr;
    OnDataErased();
    OnDirtyChangeEvent.Clear();
    _serializer = nullptr;
}

void APersistentDataContainer::LoadValue() {
    DataContainerStorage& storage = RegisterInStorageIfNot();
    const std::optional<std::string> text = storage.FindItem(_SaveID);
    SaveGaps gaps;
    Readable read = Readable::Not;
    if (text) {
        // Notes what the first read skips, so that FillFrom can take those parts from the backup;
        // the later reads are not recorded.
        const SaveGaps::Recording recording(*_serializer, gaps);
        read = TryParseData(*text, true);
        if (read == Readable::Not) {
            const auto* asset = dynamic_cast<const Asset*>(this);
            Log::Error("[{}]({}) Unable to deserialize '{}'", TypeName(), asset ? asset->AssetName() : "", *text);
        }
    }
    bool restored = false;
    const bool damaged = text && read != Readable::Whole;
    if (damaged) {
        storage.SetAside();
        const std::optional<std::string> backup = storage.FindBackupItem(_SaveID);
        if (read == Readable::Partly && backup) {
            if (const std::optional<std::string> filled = gaps.FillFrom(*text, *backup)) {
                // The filled text is read over defaults, not over what the first read left behind.
                // If it fails, the original text is read again for its readable part.
                ResetToDefault();
                read = TryParseData(*filled, true);
                restored = read != Readable::Not;
                if (!restored) read = (ResetToDefault(), TryParseData(*text, true));
            }
        } else if (read == Readable::Not) {
            restored = backup && TryParseData(*backup, true) != Readable::Not;
        }
        if (restored) Log::Warning("[{}]({}) Restored from the backup", TypeName(), _SaveID);
        if (restored) SaveHealth::Report(SaveHealth::Problem::Restored);
        // A partly read text that the backup completes reports only Restored; if the filled text
        // still skips a member, both problems are reported; without a usable backup, only LeftOut.
        if (!restored || read == Readable::Partly) SaveHealth::Report(SaveHealth::Problem::LeftOut);
    }
    // After a wholly unreadable text was replaced by the backup, read is still Not, so restored
    // keeps the default from overwriting it. A first start has no text and gets the default
    // without becoming dirty.
    if (read == Readable::Not && !restored) ResetToDefault();
    _isValueValid = true;
    OnValueLoaded();
    // What was read is written back, so that the next start finds it whole: the file as it was has been set aside.
    if (damaged) SetDirty(DirtyFlag::OnEndOfFrame);
}

DataContainerStorage& APersistentDataContainer::RegisterInStorageIfNot() {
    if (!_serializer) {
        _serializer = UsesSharedSerializer() ? Ref<JsonSerializer>(&JsonDataStorageUtils::GetJsonSerializer())
                                             : New<JsonSerializer>();
    }
    DataContainerStorage& storage = _DataContainerDefinition->GetOrCreateDataContainerStorage();
    // _storage is set only when the definition accepts the container, so a refused one tries again
    // on the next call.
    if (!IsRegisteredInStorage() && _DataContainerDefinition->AddPersistentDataContainer(*this)) _storage = &storage;
    return storage;
}

Readable APersistentDataContainer::TryParseData(std::string_view text, bool forgiving) {
    JsonSerializer& serializer = *_serializer;
    // The serializer may be shared, so its setting is put back on every way out, exceptions
    // included.
    const bool wasSkipping = std::exchange(serializer.SkipBadMembers, forgiving || _DontThrowSerializationExceptions);
    const ScopeExit restore([&] { serializer.SkipBadMembers = wasSkipping; });
    // The count runs on across reads, so only its growth matters: 4 before and 6 after means two
    // skips, hence Partly.
    const size_t skipped = serializer.SkippedCount;
    bool complete = false;
    try {
        // The prefix ends at its ")"; a header, which the serializer's message follows, ends with a blank.
        complete = JsonDataStorageUtils::RunRead(
            serializer, CustomDataAssetDictionary.Get(), [&] { ReadValue(text, serializer); }, false, LogInfo() + " ");
    } catch (const std::exception&) {
        Log::Warning("{}Unable to populate data", LogInfo());
        Log::WriteException(std::current_exception());
        return Readable::Not;
    }
    if (!complete) {
        Log::Warning("{}Unable to populate data", LogInfo());
        return Readable::Not;
    }
    return serializer.SkippedCount == skipped ? Readable::Whole : Readable::Partly;
}

}  // namespace Korrin
