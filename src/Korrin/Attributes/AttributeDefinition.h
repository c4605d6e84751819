#pragma once

#include "Korrin/Attributes/IAttributeValuesProvider.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Korrin::inline Attributes {

/// A named numeric stat, such as damage or cooldown. Attribute sets find those below `Attributes/` by name.
class AttributeDefinition final : public SavedDefinition {
    REFLECTED(AttributeDefinition);

public:
    int SortIndex() const { return _SortIndex; }
    const VisualPresetBundle& Visual() const { return _Visual; }
    AttributeType GetType() const { return _Type; }
    // Both may be null.
    const ABaseNumberFormatterDefinition* DefaultFormatter() const { return _DefaultFormatter.Get(); }
    /// For the difference between two levels.
    const ABaseNumberFormatterDefinition* DiffFormatter() const {
        return _DiffFormatter ? _DiffFormatter.Get() : DefaultFormatter();
    }

    /// Throws, saying why, for a value that this attribute cannot take: a negative damage, a speed that overflows.
    void CheckLimits(double value) const;

    /// Every attribute that saves can name, for the lists that authors choose from; none before content is loaded.
    static std::vector<Ref<AttributeDefinition>> AllDefinitions();

    template <AttributeNumber T>
    T GetValue(const IAttributeValuesProvider* provider, T fallback) const {
        return provider ? provider->TryGetAttributeValue<T>(*this).value_or(fallback) : fallback;
    }

private:
    int _SortIndex = 0;
    VisualPresetBundle _Visual;
    Ref<ABaseNumberFormatterDefinition> _DefaultFormatter;
    Ref<ABaseNumberFormatterDefinition> _DiffFormatter;
    AttributeType _Type = AttributeType::Int;
    std::optional<double> _Min;  ///< The least value that content may give it, if any.
    std::optional<double> _Max;
};

}  // namespace Korrin::inline Attributes
