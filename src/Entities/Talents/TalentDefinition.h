#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Analytics/AnalyticsID.h"
#include "Korrin/Modifiers/IModifier.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Korrin::inline Modifiers::inline Templates {
class ILevelableModifierTemplate;
}  // namespace Korrin::inline Modifiers::inline Templates

namespace Entities {

class TalentSaveData;

enum class TalentRarity { Common, Epic, Legendary };

/// A lasting bonus to every battle, which grows with its level.
class TalentDefinition final : public AAnalyticsDefinition {
    REFLECTED(TalentDefinition);

public:
    float RollWeight() const { return _RollWeight; }
    int MaxLevel() const { return _MaxLevel; }
    TalentRarity Rarity() const { return _Rarity; }
    const VisualPresetBundle& Visual() const { return _Visual; }

    void Initialize(TalentSaveData& saveData);
    int CurrentLevel() const;
    void SetCurrentLevel(int level);
    bool IsMaxLevel() const { return CurrentLevel() >= _MaxLevel; }
    void Upgrade() { SetCurrentLevel(CurrentLevel() + 1); }
    /// Back to level 0, without the signal.
    void ClearData();

    /// Less for each level that it is ahead of the lowest talent, and 0 from three on.
    float CalculateRollWeight(int minTalentLevel) const;
    ModifierList GetCurrentModifiers() const;
    std::vector<std::string> GetModifiersFormated() const;

    Signal<> TalentLevelChangedSignal;

private:
    float _RollWeight = 1;
    int _MaxLevel = 3;
    TalentRarity _Rarity = TalentRarity::Common;
    VisualPresetBundle _Visual;
    Ref<ILevelableModifierTemplate> _Modifier;

    Weak<TalentSaveData> _data;
};

/// All talents, in play or not.
class TalentDefinitionsTranslator final : public ADefinitionsTranslator<TalentDefinition, TalentDefinitionsTranslator> {
    REFLECTED(TalentDefinitionsTranslator);
};

/// How the talents of one rarity look.
struct TalentRarityVisualData {
    REFLECTED_STRUCT(TalentRarityVisualData);

    TalentRarity _Rarity = TalentRarity::Common;  ///< For the reader: it is the place in the list that counts.
    Ref<SceneObject> _UnlockParticles;
    VisualPresetBundle _Visual;
};

/// The looks of the rarities, in their order.
class TalentRarityVisualConfig final : public Asset {
    REFLECTED(TalentRarityVisualConfig);

public:
    const TalentRarityVisualData& GetDataEntry(TalentRarity rarity) const {
        return _Data.at(static_cast<size_t>(rarity));
    }

private:
    std::vector<TalentRarityVisualData> _Data;
};

}  // namespace Entities
