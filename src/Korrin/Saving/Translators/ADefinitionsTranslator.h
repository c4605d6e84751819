#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Data/ADefinitionsProvider.h"
#include "Korrin/Saving/Translators/DefinitionsConverter.h"

namespace Korrin {

/// A save names a definition that there is not, and its translator was told not to make do.
class DefinitionTranslationException : public Exception {
public:
    using Exception::Exception;
};

template <class TDefinition = void>
struct DefinitionMigrationPreset;

/// An id of older saves, and the definition that it means now. DefinitionMigrationPreset<> holds any definition, and
/// DefinitionMigrationPreset<TDefinition> one of the TDefinition family.
template <>
struct DefinitionMigrationPreset<void> {
    REFLECTED_STRUCT(DefinitionMigrationPreset);

    DefinitionMigrationPreset() = default;
    DefinitionMigrationPreset(std::string originalID, Ref<Asset> definition)
        : _OriginalID(std::move(originalID)), _Definition(std::move(definition)) {}

    const std::string& OriginalID() const { return _OriginalID; }
    const Ref<Asset>& Definition() const { return _Definition; }
    /// By the older id alone.
    bool operator==(const DefinitionMigrationPreset& other) const { return _OriginalID == other._OriginalID; }
    size_t GetHashCode() const { return std::hash<std::string>()(_OriginalID); }

    std::string _OriginalID;
    Ref<Asset> _Definition;
};

template <class TDefinition>
struct DefinitionMigrationPreset : DefinitionMigrationPreset<> {
    DefinitionMigrationPreset() = default;
    DefinitionMigrationPreset(std::string originalID, Ref<TDefinition> definition)
        : DefinitionMigrationPreset<>(std::move(originalID), std::move(definition)) {}

    Ref<TDefinition> Definition() const { return Cast<TDefinition>(_Definition); }
};

/// The part of a translator that does not depend on its family.
class ABaseDefinitionsTranslator : public virtual IDefinitionsTranslator<> {
public:
    /// Null for a blank id. An unknown one gives a placeholder that is not valid and is saved under that id again.
    Ref<ISavedDefinition> Translate(std::string_view saveID) override;
    /// False for a definition of another family, or an id that a preset has already.
    bool TryAddMigrationPreset(const std::string& id, Asset& definition) override;
    const std::vector<Ref<ISavedDefinition>>& InvalidatedDefinitions() const { return _invalidatedDefinitions; }

protected:
    virtual const ADefinitionsProvider<>& Provider() const = 0;
    /// A new placeholder, invalidated under the id.
    virtual Ref<ISavedDefinition> CreateInvalidatedDefinition(std::string_view saveID) const = 0;

    bool _ThrowTranslationException = false;
    std::vector<DefinitionMigrationPreset<>> _MigrationPresets;

private:
    Ref<ISavedDefinition> FindCurrent(std::string_view saveID) const;
    Ref<ISavedDefinition> GetPlaceholder(std::string_view saveID);
    [[noreturn]] void Refuse(const std::string& reason) const;

    std::vector<Ref<ISavedDefinition>> _invalidatedDefinitions;
};

/// Makes saves store the TDefinition family by id. Declaring one is enough; it needs a file only for migrations.
/// Where TDefinition is abstract, name a concrete subclass for the placeholders.
///
///     class StageTranslator final : public ADefinitionsTranslator<StageDefinition, StageTranslator> {
///         REFLECTED(StageTranslator);
///     };
///     REFLECT(StageTranslator, ADefinitionsTranslator) {}
template <class TDefinition, class TTranslator = void, class TInvalidatedDefinition = TDefinition>
class ADefinitionsTranslator : public ADefinitionsProvider<TDefinition, TTranslator>,
                               public ABaseDefinitionsTranslator,
                               public virtual IDefinitionsTranslator<TDefinition> {
    REFLECTED_TEMPLATE(ADefinitionsTranslator, ADefinitionsProvider<>) {
        FIELD(_ThrowTranslationException).Alias("ThrowTranslationError").Alias("ThrowTranslationException");
        FIELD(_MigrationPresets);
    }

    /// The provider's lookup by id, for a translator reached as const.
    using ADefinitionsProvider<TDefinition, TTranslator>::GetDefinition;
    using ABaseDefinitionsTranslator::TryAddMigrationPreset;

    std::vector<Ref<TDefinition>> Definitions() const override { return this->GetDefinitions(); }
    /// Unlike TryGetDefinition, this follows migrations and makes placeholders.
    Ref<TDefinition> GetDefinition(std::string_view saveID) override { return Cast<TDefinition>(Translate(saveID)); }
    bool TryAddMigrationPreset(const std::string& id, TDefinition& definition) override {
        return ABaseDefinitionsTranslator::TryAddMigrationPreset(id, static_cast<Asset&>(definition));
    }

    Ref<IJsonConverter> GetConverter() override {
        if (!_converter) _converter = New<DefinitionsConverter<TDefinition>>(*this);
        return _converter;
    }

protected:
    const ADefinitionsProvider<>& Provider() const override { return *this; }
    Ref<ISavedDefinition> CreateInvalidatedDefinition(std::string_view saveID) const override {
        const Ref<ISavedDefinition> placeholder = New<TInvalidatedDefinition>();
        placeholder->Invalidate(std::string(saveID));
        return placeholder;
    }

    void OnMissingDefinitionCreated(const std::string& itemID, const Json& body,
                                    const Ref<TDefinition>& definition) override {
        ADefinitionsProvider<TDefinition, TTranslator>::OnMissingDefinitionCreated(itemID, body, definition);
        if (definition) definition->SetSaveID(itemID);
    }

private:
    Ref<IJsonConverter> _converter;
};

}  // namespace Korrin
