#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Entities/Prelude.h"
#include "Korrin/Analytics/AnalyticsID.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Korrin {
class ARewardGenerator;
class IClaimMetaData;
class IRewardInstance;
}  // namespace Korrin

namespace Entities {

/// A kind of chest. What it holds is generated when it is opened.
class ChestDefinition : public AAnalyticsDefinition {
    REFLECTED(ChestDefinition);

public:
    const LocalizedString& NameLocalized() const { return _NameLocalized; }
    const Ref<ARewardGenerator>& RewardGenerator() const { return _RewardGenerator; }
    const VisualPresetDefinedBundle& VisualPreset() const { return _VisualPreset; }
    /// How its opening is shown; null for the usual way.
    Ref<IClaimMetaData> ClaimMetaData() const { return _OverrideClaimMetaData ? _ClaimMetaData : nullptr; }

    /// Fresh content; never null.
    Ref<IRewardInstance> GenerateReward() const;

    /// The generators that a chest may hold, for the list that authors choose from.
    static std::vector<Ref<ARewardGenerator>> GetAllRewardGenerators();

private:
    LocalizedString _NameLocalized;
    Ref<ARewardGenerator> _RewardGenerator;
    VisualPresetDefinedBundle _VisualPreset;
    bool _OverrideClaimMetaData = false;
    Ref<IClaimMetaData> _ClaimMetaData;
};

/// A chest of gems. Opened while its own claim window is open, it opens there, in place of a second window.
class GemCoreChestDefinition final : public ChestDefinition {
    REFLECTED(GemCoreChestDefinition);
};

/// Lets saves name chests by id.
class ChestDefinitionsTranslator final : public ADefinitionsTranslator<ChestDefinition, ChestDefinitionsTranslator> {
    REFLECTED(ChestDefinitionsTranslator);
};

}  // namespace Entities
