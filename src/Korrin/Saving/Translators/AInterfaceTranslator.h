#pragma once

#include "Korrin/Data/ADefinitionsProvider.h"
#include "Korrin/Saving/Translators/DefinitionsConverter.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Korrin {

/// Makes saves store a TInterface by id where it is a TDefinition, and in full where it is not. An unknown id reads as
/// null: there are no placeholders and no migrations.
template <class TInterface, class TDefinition>
class AInterfaceTranslator : public ADefinitionsProvider<TDefinition>,
                             public virtual IDefinitionsTranslator,
                             public virtual IGlobalDataUnregisteredCallback {
public:
    Ref<ISavedDefinition> Translate(std::string_view saveID) override { return this->GetDefinition(saveID); }
    bool TryAddMigrationPreset(const std::string&, Asset&) override {
        throw Exception("{} has no migrations", this->TypeName());
    }

    Ref<IJsonConverter> GetConverter() override {
        if (!_converter) _converter = New<InterfaceConverter<TInterface, TDefinition>>(*this);
        return _converter;
    }
    void OnUnregisteredFromGlobalData() override { JsonDataStorageUtils::RemoveConverter(_converter); }

protected:
    void OnEnable() override {
        ADefinitionsProvider<TDefinition>::OnEnable();
        // One that comes earlier is found in the registry when the serializer is made.
        if (GlobalData::IsRuntimeLoaded()) JsonDataStorageUtils::AddConverterIfNotAvailable(GetConverter(), true);
    }
    void OnDisable() override {
        OnUnregisteredFromGlobalData();
        ADefinitionsProvider<TDefinition>::OnDisable();
    }

private:
    Ref<IJsonConverter> _converter;
};

}  // namespace Korrin
