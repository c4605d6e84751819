#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Entities {

/// A kind of damage, to which enemies may be weak or resistant.
class DamageTypeDefinition final : public SavedDefinition {
    REFLECTED(DamageTypeDefinition);

public:
    static constexpr const char* DAMAGE_TYPE_NAME_ID = "DamageTypeString";

    const VisualPresetBundle& Visual() const { return _Visual; }
    /// Its visual's name for it, or else its id made readable.
    std::string NiceName() const;

private:
    VisualPresetBundle _Visual;
};

/// Lets saves name damage types.
class DamageTypeDefinitionsTranslator final
    : public ADefinitionsTranslator<DamageTypeDefinition, DamageTypeDefinitionsTranslator> {
    REFLECTED(DamageTypeDefinitionsTranslator);
};

}  // namespace Entities
