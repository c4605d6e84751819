#pragma once

#include <vector>

#include "Entities/Prelude.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Entities {

class GemInstance;
class RarityDefinition;
class SocketedEquipmentManager;

/// Gives a gem another bonus for a price, keeping its id, item type and rarity.
class GemBonusRerollManager final : public ALoadableServiceManager<GemBonusRerollManager> {
    REFLECTED(GemBonusRerollManager);

public:
    const CurrencyAmount& RerollCost() const { return _RerollCost; }
    bool IsGemSupported(const GemInstance* gem) const;
    /// Nothing is spent or changed on a refusal.
    bool TryRerollGem(GemInstance& gem);

    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    std::vector<Ref<RarityDefinition>> _SupportedRarities;  ///< Empty: none.
    CurrencyAmount _RerollCost;
    Weak<SocketedEquipmentManager> _socketedEquipmentManager;
};

}  // namespace Entities
