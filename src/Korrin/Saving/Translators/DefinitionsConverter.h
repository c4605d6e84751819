#pragma once

#include "Engine/Json/JsonSerializer.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"
#include "Korrin/Serialization/IConverterProvider.h"

namespace Korrin {

template <class T = void>
class IDefinitionsTranslator;

/// Turns save ids back into definitions. IDefinitionsTranslator<> serves any family; IDefinitionsTranslator<T> is that
/// of the T family.
template <>
class IDefinitionsTranslator<void> : public virtual IConverterProvider {
public:
    virtual Ref<ISavedDefinition> Translate(std::string_view saveID) = 0;
    /// Makes an id of older saves mean this definition. False when the id is taken, or the asset of another family.
    virtual bool TryAddMigrationPreset(const std::string& id, Asset& definition) = 0;
};

template <class T>
class IDefinitionsTranslator : public virtual IDefinitionsTranslator<> {
public:
    using IDefinitionsTranslator<>::TryAddMigrationPreset;

    virtual std::vector<Ref<T>> Definitions() const = 0;
    /// Follows migrations; an unknown id gives a placeholder, a blank one null.
    virtual Ref<T> GetDefinition(std::string_view saveID) = 0;
    virtual bool TryAddMigrationPreset(const std::string& id, T& definition) = 0;
};

/// Lets a definition asset itself be written out whole, as an ordinary object.
namespace DefinitionsConverterUtility {
/// Whether the next converter of definitions to be asked stands aside.
bool IsDisabled();
/// For the next single value only: the flag clears when a converter is asked.
void DisableOnce();
/// Answers the flag, and clears it.
bool TakeDisabled();
}  // namespace DefinitionsConverterUtility

/// Stores the definitions of one family as their save ids, as values and as the keys of maps.
class ADefinitionsConverter : public IJsonConverter {
public:
    ADefinitionsConverter(const Type& family, IDefinitionsTranslator<>& translator)
        : _family(family), _translator(&translator) {}

    bool CanConvert(const Type& type) const override { return type.IsA(_family); }
    bool CanWrite() override { return !DefinitionsConverterUtility::TakeDisabled(); }
    bool CanRead() override { return !DefinitionsConverterUtility::TakeDisabled(); }
    Json WriteJson(Object& value, JsonSerializer& serializer) override;
    Ref<Object> ReadJson(const Json& node, const Type& declared, Object* existing, JsonSerializer& serializer) override;
    IDefinitionsTranslator<>* Translator() const { return _translator.Get(); }

protected:
    /// The definition by its asset's name; the interface's converter by the definition's class.
    virtual void ReportMissingSaveID(Object& value) const;

    const Type& _family;
    Weak<IDefinitionsTranslator<>> _translator;
};

/// For an interface that both definitions and plain objects implement; the latter are written out, with "$type".
class AInterfaceConverter : public ADefinitionsConverter {
public:
    AInterfaceConverter(const Type& interface, const Type& definitionType, IDefinitionsTranslator<>& translator)
        : ADefinitionsConverter(interface, translator), _definitionType(definitionType) {}

    Json WriteJson(Object& value, JsonSerializer& serializer) override;
    Ref<Object> ReadJson(const Json& node, const Type& declared, Object* existing, JsonSerializer& serializer) override;

protected:
    void ReportMissingSaveID(Object& value) const override;

private:
    const Type& _definitionType;
};

// A serializer takes one converter of each class, and so one for each family.

/// The converter of the T family.
template <class T>
class DefinitionsConverter final : public ADefinitionsConverter {
public:
    explicit DefinitionsConverter(IDefinitionsTranslator<>& translator)
        : ADefinitionsConverter(TypeOf<T>(), translator) {}
};

/// The converter of TInterface, whose definitions are TDefinitions.
template <class TInterface, class TDefinition>
class InterfaceConverter final : public AInterfaceConverter {
public:
    explicit InterfaceConverter(IDefinitionsTranslator<>& translator)
        : AInterfaceConverter(TypeOf<TInterface>(), TypeOf<TDefinition>(), translator) {}
};

/// The translator that the global serializer uses for the family, or null, which is logged.
IDefinitionsTranslator<>* FindTranslatorFor(const Type& family);

/// Definitions of TDef as text, as the keys of a saved map hold them: the save id, and back through the family's
/// translator, with its migrations and placeholders. Saved maps go through the family's converter, which does the same.
template <class TDef>
class TranslatedTypeConverter {
public:
    static bool CanConvertFrom(const Type& type) { return type == TypeOf<std::string>(); }
    /// Null when no translator serves the family.
    static Ref<TDef> ConvertFrom(std::string_view text) {
        IDefinitionsTranslator<>* translator = FindTranslatorFor(TypeOf<TDef>());
        return translator ? Cast<TDef>(translator->Translate(text)) : nullptr;
    }
    static std::string ConvertTo(const TDef& definition) { return definition.SaveID(); }
};

}  // namespace Korrin
