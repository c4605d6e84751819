/*
 * Builds one JSON serializer on first use, shares it, and runs reads and writes through it. Reads
 * pass through RunRead, which applies the options, and WithDictionary, which lends the shared
 * asset converter a dictionary for the length of the call. The Try forms add a guard that turns
 * exceptions into a plain failure. The binder, the options and the asset converter exist apart
 * from the serializer, so they can be set up before the global data has loaded.
 */
#include "Korrin/Serialization/JsonDataStorageUtils.h"

#include <algorithm>
#include <typeinfo>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/ScopeExit.h"
#include "Korrin/Core/Reboot.h"
#include "Korrin/Data/GlobalData.h"
#include "Korrin/Serialization/DataAssetConverter.h"
#include "Korrin/Serialization/IConverterProvider.h"
#include "Korrin/Serialization/JsonTypeNameSerializationBinder.h"

namespace Korrin::JsonDataStorageUtils {

namespace {
struct SharedState {
    ReadOptions Options;
    Ref<JsonSerializer> Serializer;
    Ref<JsonTypeNameSerializationBinder> Binder = New<JsonTypeNameSerializationBinder>();
    Ref<DataAssetConverter> AssetConverter = New<DataAssetConverter>();
};

EngineLocal<SharedState> shared;

// A reboot drops the serializer and every name registered with the binder, but keeps the options
// and the asset converter. References from GetJsonSerializer or SerializationBinder must not be
// held across it.
void ForgetSerializer() {
    if (!shared.IfMade()) return;
    shared->Serializer = nullptr;
    shared->Binder = New<JsonTypeNameSerializationBinder>();
}

const RebootMember forgetSerializer{ClearOnRebootAttribute(), "AJsonDataStorage._jsonSerializer", &ForgetSerializer};

bool ReportUnknownElement(const std::string& path, const std::string& message) {
    // Looked up at each report, so a change of the option also reaches a serializer that is
    // already built.
    const bool ignore = Options().IgnoreMissingTypeInBinder;
    if (ignore) {
        Log::Error("[AJsonDataStorage] Unable to bind type - IGNORING. Path: {} Msg: {}", path, message);
    } else {
        Log::Error("[AJsonDataStorage] Unable to bind type. Path: {} Msg: {}", path, message);
    }
    return ignore;
}

// Compares the classes of the converters, not the instances: the one listed first stays, and a
// second of its class is dropped even if it is set up differently.
void AddUniqueConverter(JsonSerializer& serializer, const Ref<IJsonConverter>& converter, bool prepend) {
    auto& converters = serializer.Converters;
    const IJsonConverter& added = *converter;
    for (const Ref<IJsonConverter>& listed : converters) {
        const IJsonConverter& present = *listed;
        if (typeid(present) == typeid(added)) return;
    }
    converters.insert(prepend ? converters.begin() : converters.end(), converter);
}

// Goes depth first: in {"item":{"name":"inner"},"name":"outer"} a search for "name" gives "inner".
// A member of the right name that holds no text is searched inside like the others.
std::optional<std::string> FindText(const Json& node, std::string_view name) {
    if (node.IsArray()) {
        for (const Json& item : node.Items()) {
            if (auto found = FindText(item, name)) return found;
        }
    } else if (node.IsObject()) {
        for (const Json::Member& member : node.Members()) {
            if (member.Name == name && member.Value.IsString()) return member.Value.AsString();
            if (auto found = FindText(member.Value, name)) return found;
        }
    }
    return std::nullopt;
}
}  // namespace

ReadOptions& Options() {
    return shared->Options;
}

JsonSerializer& GetJsonSerializer() {
    InitJsonSerializer();
    return *shared->Serializer;
}

void InitJsonSerializer() {
    if (shared->Serializer) return;
    const Ref<JsonSerializer> serializer = CreateSerializerSettings();
    // Replaces the new binder from CreateSerializerSettings, so that names registered through
    // SerializationBinder, even before this call, count here.
    serializer->Binder = shared->Binder;
    // Goes behind the providers' converters. Only the shared serializer gets it, so WithDictionary
    // has no effect on one that comes straight from CreateSerializerSettings.
    serializer->Converters.push_back(shared->AssetConverter);
    // Stored last: if the settings throw, nothing is kept and the next call tries again.
    shared->Serializer = serializer;
}

Ref<JsonSerializer> CreateSerializerSettings() {
    if (!GlobalData::IsRuntimeLoaded()) {
        // clang-format off
        throw Exception("Global data not loaded!, Could not initialize Translator Converters! Consider using GlobalData.WhenGlobalDataLoadedPromise.");
        // clang-format on
    }
    const Ref<JsonSerializer> serializer = BaseDefaultSettings();
    serializer->Binder = New<JsonTypeNameSerializationBinder>();
    serializer->OnUnknownElementType = &ReportUnknownElement;
    for (const Ref<IConverterProvider>& provider : GlobalData::GetAll<IConverterProvider>()) {
        // Each converter goes to the front, so providers one, two and three end up as three, two,
        // one. Of two providers with the same converter class, the earlier one counts.
        AddUniqueConverter(*serializer, provider->GetConverter(), true);
    }
    return serializer;
}

Ref<JsonSerializer> BaseDefaultSettings() {
    return New<JsonSerializer>();
}

JsonTypeNameSerializationBinder& SerializationBinder() {
    return *shared->Binder;
}

DataAssetConverter& GlobalDataAssetConverter() {
    return *shared->AssetConverter;
}

// The converter is lost with the serializer at a reboot and has to be added again after it.
void AddConverterIfNotAvailable(const Ref<IJsonConverter>& converter, bool prepend) {
    AddUniqueConverter(GetJsonSerializer(), converter, prepend);
}

// Looks for this very Ref, where adding compares classes. It does not build a serializer just to
// take something out of it.
void RemoveConverter(const Ref<IJsonConverter>& converter) {
    const SharedState* state = shared.IfMade();
    if (state && state->Serializer) std::erase(state->Serializer->Converters, converter);
}

void WithDictionary(DataAssetDictionary* dictionary, const std::function<void()>& work) {
    // Without a dictionary the present one stays, so a Populate called inside another read still
    // uses the outer dictionary.
    if (!dictionary) return work();
    DataAssetConverter& converter = GlobalDataAssetConverter();
    const Ref<DataAssetDictionary> previous = std::exchange(converter.Dictionary, dictionary);
    // Runs on exceptions too, so nested calls each hand back the dictionary they found.
    const ScopeExit restore([&] { converter.Dictionary = previous; });
    work();
}

// The warning option works by making the serializer strict for this one read and catching the
// exception that follows. With the option off, a strict serializer's exception reaches the caller.
// Other exceptions pass through in both cases. The read stops at the missing member, so after
// false the target may be partly filled.
bool RunRead(JsonSerializer& serializer, DataAssetDictionary* dictionary, const std::function<void()>& read,
             bool missingIsError, std::string_view logHeader) {
    // Taken once, so the strictness and the handler below agree even if the read changes the
    // options.
    const bool warn = Options().WarnAboutMissingMember;
    const bool wasStrict = serializer.FailOnMissingMember;
    const ScopeExit restore([&] { serializer.FailOnMissingMember = wasStrict; });
    serializer.FailOnMissingMember = wasStrict || warn;
    try {
        WithDictionary(dictionary, read);
        return true;
    } catch (const JsonMissingMemberException& missing) {
        if (!warn) throw;
        if (missingIsError) {
            Log::Error("{}{}", logHeader, missing.what());
        } else {
            Log::Warning("{}{}", logHeader, missing.what());
        }
        return false;
    }
}

bool TryRead(DataAssetDictionary* dictionary, const std::function<void(JsonSerializer&)>& read) {
    // Outside the guard: a serializer that cannot be had yet says nothing about the text.
    JsonSerializer& serializer = GetJsonSerializer();
    // Set only when RunRead returns, so a read that the guard stopped gives false, just like one
    // that ended at a missing member.
    bool complete = false;
    Guarded([&] { complete = RunRead(serializer, dictionary, [&] { read(serializer); }); });
    return complete;
}

bool Populate(std::string_view text, Object& target) {
    return PopulateFromNode(Json::Parse(text), target);
}

bool PopulateFromNode(const Json& node, Object& target) {
    JsonSerializer& serializer = GetJsonSerializer();
    return RunRead(serializer, nullptr, [&] { serializer.Populate(node, target); });
}

bool PopulateTyped(const Json& node, Object& target) {
    JsonSerializer& serializer = GetJsonSerializer();
    return RunRead(serializer, nullptr, [&] { serializer.Populate(node, target); }, true);
}

bool TryPopulate(std::string_view text, Object& target, DataAssetDictionary* dictionary) {
    // Parsing happens inside the guard, so malformed text gives false here, while Populate throws.
    return TryRead(dictionary, [&](JsonSerializer& serializer) { serializer.Populate(Json::Parse(text), target); });
}

// Does not ask for the shared serializer, so it can be used before the global data has loaded.
// Empty or malformed text gives no value.
std::optional<std::string> PreloadStringValue(std::string_view text, std::string_view propertyName) {
    std::optional<std::string> found;
    if (!text.empty()) Guarded([&] { found = FindText(Json::Parse(text), propertyName); });
    return found;
}

}  // namespace Korrin::JsonDataStorageUtils
