#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"

namespace Entities {

class EnemyClassDefinition;
class EnemyDefinition;

/// A part that waves name, such as "the fast one"; each stage may cast another enemy in it.
class EnemyID final : public SavedDefinition {
    REFLECTED(EnemyID);

public:
    const Ref<EnemyClassDefinition>& Rank() const { return _Rank; }
    const Ref<EnemyDefinition>& DefaultUnit() const { return _DefaultUnit; }
    std::string ToString() const override { return AssetName(); }

private:
    Ref<EnemyClassDefinition> _Rank;
    Ref<EnemyDefinition> _DefaultUnit;
};

/// Makes JSON store an EnemyID by its id.
class EnemyIDTranslator final : public ADefinitionsTranslator<EnemyID, EnemyIDTranslator> {
    REFLECTED(EnemyIDTranslator);
};

}  // namespace Entities
