/*
 * Stores definitions in saves as their ids and turns the ids back into objects through a
 * translator. DisableOnce sets a switch that all the converters share, and asking one of them
 * CanWrite or CanRead uses it up. The interface converter hands ids to the plain one and deals
 * with whole objects itself. FindTranslatorFor searches the global serializer's converters for
 * callers that hold only a type.
 */
#include "Korrin/Saving/Translators/DefinitionsConverter.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Korrin {

namespace {
struct ConverterSwitch {
    bool IsDisabled = false;
};
EngineLocal<ConverterSwitch> converterSwitch;
}  // namespace

bool DefinitionsConverterUtility::IsDisabled() {
    return converterSwitch->IsDisabled;
}

void DefinitionsConverterUtility::DisableOnce() {
    converterSwitch->IsDisabled = true;
}

// Reading and clearing go together, so a second converter asked after the first finds the switch
// off again.
bool DefinitionsConverterUtility::TakeDisabled() {
    return std::exchange(converterSwitch->IsDisabled, false);
}

// The first match in the serializer's order wins. Converters hold their translators weakly, so one
// whose translator is gone is passed over.
IDefinitionsTranslator<>* FindTranslatorFor(const Type& family) {
    for (const Ref<IJsonConverter>& converter : JsonDataStorageUtils::GetJsonSerializer().Converters) {
        const auto* definitions = dynamic_cast<const ADefinitionsConverter*>(converter.Get());
        if (definitions && definitions->CanConvert(family) && definitions->Translator())
            return definitions->Translator();
    }
    Log::Error("Could not find translator for type {}", family.Name());
    return nullptr;
}

Json ADefinitionsConverter::WriteJson(Object& value, JsonSerializer&) {
    const std::string& id = dynamic_cast<ISavedDefinition&>(value).SaveID();
    // An empty id is logged, and the empty string is still returned as the value.
    if (id.empty()) ReportMissingSaveID(value);
    return id;
}

void ADefinitionsConverter::ReportMissingSaveID(Object& value) const {
    Log::Error("[DefinitionsConverter<{}>] Definition '{}' has null or empty SaveID - will not be saved!",
               _family.Name(), dynamic_cast<Asset&>(value).AssetName());
}

void AInterfaceConverter::ReportMissingSaveID(Object& value) const {
    Log::Error("[{}] Definition '{}' has null or empty SaveID - will not be saved!", TypeName(), value.TypeName());
}

Ref<Object> ADefinitionsConverter::ReadJson(const Json& node, const Type& declared, Object*, JsonSerializer&) {
    const Ref<ISavedDefinition> definition = _translator->Translate(node.AsString());
    // Null passes through without a log entry, while a definition that does not fit the declared
    // type is logged and becomes null.
    if (!definition || declared.IsInstance(definition.AsObject())) return definition;
    Log::Error("[{}] Definition '{}' is not a {}", TypeName(), definition->SaveID(), declared.Name());
    return nullptr;
}

Json AInterfaceConverter::WriteJson(Object& value, JsonSerializer& serializer) {
    if (_definitionType.IsInstance(&value)) return ADefinitionsConverter::WriteJson(value, serializer);
    return serializer.WriteBody(value, &_family);
}

Ref<Object> AInterfaceConverter::ReadJson(const Json& node, const Type& declared, Object* existing,
                                          JsonSerializer& serializer) {
    // The shape of the node decides: an object is a plain implementer written in full, anything
    // else is read as an id. Neither path fills `existing`.
    if (!node.IsObject()) return ADefinitionsConverter::ReadJson(node, declared, existing, serializer);
    const Ref<Object> object = serializer.CreateFor(node, declared);
    serializer.Populate(node, *object);
    return object;
}

}  // namespace Korrin
