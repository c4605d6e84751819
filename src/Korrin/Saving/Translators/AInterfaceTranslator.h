#pragma once

#include "Korrin/Data/ADefinitionsProvider.h"
#include "Korrin/Saving/Translators/DefinitionsConverter.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Korrin {

/// Makes saves store a TInterface by id where it is a TDefinition, and in full where it is not. An unknown id reads as
/// null: there are no placeholders and no migrations.
template <class TInterface, class TDefinition>
class AInterfaceTranslator : public ADefinitionsProvider<TDefinition>,
                             public virtual IDefinitionsTranslator<>,
                             public virtual IGlobalDataRegisteredCallback,
                             public virtual IGlobalDataUnregisteredCallback {
public:
    using ADefinitionsProvider<TDefinition>::TryGetDefinition;

    /// The first listed definition saved under the id, or null, without a word.
    Ref<TDefinition> GetDefinition(std::string_view saveID) const override {
        return TryGetDefinition<TDefinition>(saveID);
    }
    Ref<ISavedDefinition> Translate(std::string_view saveID) override { return GetDefinition(saveID); }
    /// The first listed definition that is a T and is saved under the id, or null.
    template <class T>
    Ref<T> TryGetDefinition(std::string_view saveID) const {
        for (const Ref<Asset>& listed : this->GetAllDefinitions()) {
            const auto* saved = dynamic_cast<const ISavedDefinition*>(listed.Get());
            if (saved && saved->SaveID() == saveID) {
                if (const Ref<T> definition = Cast<T>(listed)) return definition;
            }
        }
        return nullptr;
    }
    bool TryAddMigrationPreset(const std::string&, Asset&) override {
        throw Exception("{} has no migrations", this->TypeName());
    }

    Ref<IJsonConverter> GetConverter() override {
        if (!_converter) _converter = New<InterfaceConverter<TInterface, TDefinition>>(*this);
        return _converter;
    }
    void OnRegisteredInGlobalData() override { JsonDataStorageUtils::AddConverterIfNotAvailable(GetConverter(), true); }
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
