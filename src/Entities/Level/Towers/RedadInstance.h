#pragma once

#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"

namespace Entities {

/// One tower of a run, as the run's record keeps it. Its RedadController is rebuilt at every tier; this stays.
class RedadInstance final : public APersistentSaveNode {
    REFLECTED(RedadInstance);

public:
    RedadInstance() = default;
    explicit RedadInstance(Ref<ARedadDefinition<>> definition, int tier = 1);
    RedadInstance(Ref<ARedadDefinition<>> definition, int tier, Vector2Int slot);
    RedadInstance(Ref<ARedadDefinition<>> definition, int tier, Ref<TemplateVisualID> visualID, Vector2Int slot = {});

    const Ref<ARedadDefinition<>>& Definition() const { return _definition; }

    int Tier() const { return _tier; }
    /// Raises SignalTierChanged, even for the same tier.
    void SetTier(int tier);
    /// Does nothing at the last tier.
    void IncrementTier();
    bool IsMaxTier() const { return _tier >= _definition->MaxTier(); }
    bool CanMergeWith(const RedadInstance& other) const;

    Vector2Int SlotCoords() const { return _slotCoords; }
    void SetSlotCoords(Vector2Int coords);
    const Ref<TemplateVisualID>& GetTemplateVisualID() const { return _templateVisualID; }
    void SetTemplateVisualID(Ref<TemplateVisualID> visualID);
    bool IsCardStoredUntilNextRound() const { return _isCardStoredUntilNextRound; }
    void SetIsCardStoredUntilNextRound(bool stored);
    /// Not saved.
    int NumActiveSkillUpgrades() const { return _numActiveSkillUpgrades; }
    void SetNumActiveSkillUpgrades(int count);

    // The definition's answers at its tier.
    RedadController* GetTemplate() const;
    VisualBundles GetVisuals() const { return _definition->GetVisuals(_tier); }
    const RedadTierData<>* TryGetTierData() const { return _definition->TryGetTierData(_tier); }
    AttachmentConfig* TryGetAttachmentConfig() const { return _definition->TryGetAttachmentConfig(_tier); }
    /// "Lantern_2"
    std::string GetVisualID() const;

    /// Logs an error and gives null when it has no template.
    RedadController* InstantiateController(SceneObject& root);

    Signal<> SignalTierChanged;
    Signal<> SignalNumActiveSkillUpgradesChanged;

private:
    Ref<ARedadDefinition<>> _definition;
    int _tier = 0;
    Vector2Int _slotCoords;
    Ref<TemplateVisualID> _templateVisualID;
    bool _isCardStoredUntilNextRound = false;
    int _numActiveSkillUpgrades = 0;
};

}  // namespace Entities
