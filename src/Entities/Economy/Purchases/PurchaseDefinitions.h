#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Entities/Prelude.h"
#include "Korrin/Purchasing/ProductID.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"

namespace Engine {
class Sprite;
}

namespace Entities {

/// A store product and the reward that it stands for. Views show the reward; the purchase listeners grant it.
class APurchaseDefinition : public SavedDefinition {
    REFLECTED(APurchaseDefinition);

public:
    const Korrin::ProductID& ProductID() const { return _ProductID; }
    const Ref<ARewardGenerator>& RewardGenerator() const { return _RewardGenerator; }

protected:
    APurchaseDefinition() = default;

private:
    Korrin::ProductID _ProductID;
    Ref<ARewardGenerator> _RewardGenerator;
};

/// A product with its own name, description and icon.
class PurchaseDefinition : public APurchaseDefinition {
    REFLECTED(PurchaseDefinition);

public:
    const LocalizedString& NameLocalized() const { return _NameLocalized; }
    const LocalizedString& DescriptionLocalized() const { return _DescriptionLocalized; }
    const Ref<Sprite>& Icon() const { return _Icon; }

private:
    LocalizedString _NameLocalized;
    LocalizedString _DescriptionLocalized;
    Ref<Sprite> _Icon;
};

/// Saves name purchase definitions by id; an id that none bears gives a definition that is not valid.
class PurchaseDefinitionsTranslator final
    : public ADefinitionsTranslator<APurchaseDefinition, PurchaseDefinitionsTranslator, PurchaseDefinition> {
    REFLECTED(PurchaseDefinitionsTranslator);
};

}  // namespace Entities
