#pragma once

#include <span>

#include "Korrin/Attributes/AttributeInstance.h"
#include "Korrin/Attributes/AttributeMultiplier.h"
#include "Korrin/Attributes/IAttributeField.h"
#include "Korrin/Attributes/IAttributeValuesProvider.h"

namespace Korrin {

/// One owner's attributes at a level, after multipliers and modifiers.
class RuntimeAttributeSet final : public IAttributeValuesProvider {
public:
    using Instances = OrderedMap<const AttributeDefinition*, Ref<IAttributeInstance<>>>;

    explicit RuntimeAttributeSet(std::vector<std::string> modifierFilters = {})
        : _modifierFilters(std::move(modifierFilters)) {}

    const std::vector<std::string>& ModifierFiltersList() const { return _modifierFilters; }
    /// Also for the instances that there are.
    void SetModifierFiltersList(std::vector<std::string> filters);
    const Instances& GetInstances() const { return _instances; }

    /// Replaces the attribute's instance, and with it the multipliers and modifiers that it had.
    void SetAttributeValue(const IAttributeField* field, int level);
    void SetAttributeValues(const AttributeFields& fields, int level);
    void ApplyMultiplier(const AttributeMultiplier& multiplier);
    void ApplyMultipliers(std::span<const AttributeMultiplier> multipliers);
    AttributeValuesSnapshot GetAttributeValuesSnapshot() const;
    /// Disposes of every instance.
    void Clear();

private:
    std::optional<AttributeValue> FindValue(const AttributeDefinition& attribute) const override;
    void LogWrongType(const AttributeDefinition& attribute, AttributeType wanted) const override;

    std::vector<std::string> _modifierFilters;
    Instances _instances;
};

}  // namespace Korrin
