#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Engine/Json/JsonSerializer.h"
#include "Korrin/Prelude.h"

namespace Korrin {
class DataAssetConverter;
class DataAssetDictionary;
class JsonTypeNameSerializationBinder;
}  // namespace Korrin

/// The one serializer that saves, cloud saves and remote data share. It knows every translator, so it exists only
/// once the global data has loaded, and is made anew after a soft reboot.
namespace Korrin::JsonDataStorageUtils {

/// How forgiving reading is.
struct ReadOptions {
    bool IgnoreMissingTypeInBinder = true;  ///< A list element of an unknown "$type" is logged and left out.
    bool WarnAboutMissingMember = false;    ///< A member that the type lacks is logged and ends the read.
};
ReadOptions& Options();

/// These throw while the global data has not loaded.
JsonSerializer& GetJsonSerializer();
/// Makes the shared serializer unless it is there.
void InitJsonSerializer();
/// A serializer of the shared kind, with the binder and every translator's converter: our serializer is its own
/// settings.
Ref<JsonSerializer> CreateSerializerSettings();
/// Where CreateSerializerSettings begins: polymorphic values by their short names, unknown members skipped, no
/// converters.
Ref<JsonSerializer> BaseDefaultSettings();

JsonTypeNameSerializationBinder& SerializationBinder();
DataAssetConverter& GlobalDataAssetConverter();
/// Does nothing when the shared serializer has a converter of that very class.
void AddConverterIfNotAvailable(const Ref<IJsonConverter>& converter, bool prepend = false);
void RemoveConverter(const Ref<IJsonConverter>& converter);

/// Runs `work` with data assets stored by their ids in `dictionary`, if there is one.
void WithDictionary(DataAssetDictionary* dictionary, const std::function<void()>& work);
/// What the utilities' own log lines begin with.
inline constexpr std::string_view LOG_HEADER = "[JsonDataStorageUtils] ";

/// Runs a read under the options; false when it ended at a missing member, which is logged after the reader's header
/// as a warning, or as an error with `missingIsError`.
bool RunRead(JsonSerializer& serializer, DataAssetDictionary* dictionary, const std::function<void()>& read,
             bool missingIsError = false, std::string_view logHeader = LOG_HEADER);

/// For an object pass its Ref, whose type is the declared one: `Serialize(Ref<AReward>(reward))`.
template <class T>
std::string Serialize(const T& value, bool indented = false, DataAssetDictionary* dictionary = nullptr) {
    std::string text;
    WithDictionary(dictionary, [&] { text = GetJsonSerializer().ToJson(value).Dump(indented); });
    return text;
}

/// Throws JsonException.
template <class T>
T Deserialize(std::string_view text, DataAssetDictionary* dictionary = nullptr) {
    JsonSerializer& serializer = GetJsonSerializer();
    T value{};
    RunRead(serializer, dictionary, [&] { value = serializer.FromJson<T>(Json::Parse(text)); });
    return value;
}

/// Logs a failed read, without its text.
bool TryRead(DataAssetDictionary* dictionary, const std::function<void(JsonSerializer&)>& read);

template <class T>
std::optional<T> TryDeserialize(std::string_view text, DataAssetDictionary* dictionary = nullptr) {
    std::optional<T> value;
    TryRead(dictionary, [&](JsonSerializer& serializer) { value = serializer.FromJson<T>(Json::Parse(text)); });
    return value;
}

/// Fills an existing object. Throws JsonException; false when the read ended at a missing member.
bool Populate(std::string_view text, Object& target);
bool PopulateFromNode(const Json& node, Object& target);
bool TryPopulate(std::string_view text, Object& target, DataAssetDictionary* dictionary = nullptr);
/// As the untyped forms, but a read that ends at a missing member is logged as an error.
bool PopulateTyped(const Json& node, Object& target);
template <std::derived_from<Object> T>
    requires(!std::same_as<T, Object>)
bool Populate(const Json& node, T& target) {
    return PopulateTyped(node, target);
}
template <std::convertible_to<std::string_view> Text, std::derived_from<Object> T>
    requires(!std::same_as<T, Object>)
bool Populate(const Text& text, T& target) {
    return PopulateTyped(Json::Parse(std::string_view(text)), target);
}

/// The first text that a member of that name holds, at any depth.
std::optional<std::string> PreloadStringValue(std::string_view text, std::string_view propertyName);

}  // namespace Korrin::JsonDataStorageUtils
