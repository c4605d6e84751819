/*
 * Turns values from the remote-data cache into typed settings, conditions and platform switches,
 * with a default wherever the remote side gives nothing usable. RemoteConfigField asks
 * RemoteFieldToken for the cached JSON, passes it to TryReadRemoteField, and takes its default
 * when either gives nothing. RemoteDataBoolCondition asks the service again at each evaluation, so
 * its answer can change during play, unlike a field's.
 */
#include "Korrin/RemoteConfig/RemoteConfigValues.h"

#include "Engine/Core/Log.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/RemoteData/RemoteDataManager.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/Utils/Platform/PlatformUtils.h"

namespace Korrin {

REFLECT(RemoteDataBoolCondition, ICondition) {
    FIELD(_RemoteId);
    FIELD(_FallbackValue).With(Tooltip("The value used if the remote data is not available."));
    FIELD(_RemoteKeyTree);
}

REFLECT_STRUCT(PlatformDependentBool) {
    FIELD(Android).Json("android");
    FIELD(Ios).Json("ios");
    FIELD(Other).Json("other");
}

REFLECT_STRUCT(RemoteKeyValuePair) {
    FIELD(key).Json("key").Alias("Key");
    FIELD(value).Json("value").Alias("Value");
}

const Json* Detail::RemoteFieldToken(std::string_view id) {
    // Trimming serves just this check: an id of spaces is refused, while " shop" is looked up with
    // its space.
    if (Strings::Trim(id).empty()) {
        Log::Error("Remote config ID not specified!");
        return nullptr;
    }
    const Weak<RemoteDataManager> service = AGame::TryGetService<RemoteDataManager>();
    return service ? service->TryGetCachedValue(id) : nullptr;
}

bool Detail::TryReadRemoteField(std::string_view id, const Json& token,
                                const std::function<void(JsonSerializer&, const Json&)>& read) {
    // A read that throws can leave its target half filled, which is why RemoteConfigField reads
    // into a local and drops it on false.
    try {
        read(JsonDataStorageUtils::GetJsonSerializer(), token);
        return true;
    } catch (const std::exception& error) {
        // Remote text comes from outside the build: a value that does not fit is a mistake of the live team's,
        // which the game outlives on its default.
        Log::Warning("[RemoteConfig] '{}' is {}, which does not convert: {}", id, token.Dump(), error.what());
        return false;
    }
}

bool RemoteDataBoolCondition::Evaluate() const {
    const Weak<RemoteDataManager> service = AGame::TryGetService<RemoteDataManager>();
    if (!service) {
        DebugLite::LogError("Failed to get RemoteDataManager service!");
        return _FallbackValue;
    }
    const Json* token = service->TryGetCachedValue(_RemoteId);
    // An absent token becomes an empty value, so a missing key and a value without content leave
    // through the same check.
    const RemoteDataValue value = token ? RemoteDataValue::FromToken(*token) : RemoteDataValue();
    if (!value.HasValue()) return _FallbackValue;
    const std::optional<RemoteDataValue> child = value.TryGetChildValue(_RemoteKeyTree);
    if (!child || !child->HasValue()) return _FallbackValue;
    try {
        return child->BooleanValue();
    } catch (const RemoteValueFormatException&) {
        // A condition can be evaluated again and again, so the same bad text twice in a row logs
        // once, and a different one after it logs anew.
        if (_reportedText != child->StringValue()) {
            _reportedText = child->StringValue();
            Log::Warning("[RemoteDataBoolCondition] '{}' is {}, which is not a boolean; {} stands in", _RemoteId,
                         _reportedText, _FallbackValue);
        }
        return _FallbackValue;
    }
}

bool PlatformDependentBool::Value() const {
    switch (PlatformUtils::GetCurrentBuildTarget()) {
        case RuntimePlatform::Android: return Android;
        case RuntimePlatform::Ios: return Ios;
        default: return Other;
    }
}

}  // namespace Korrin
