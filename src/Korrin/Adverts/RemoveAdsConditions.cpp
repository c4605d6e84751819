#include "Korrin/Adverts/RemoveAdsConditions.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Core/AGame.h"

namespace Korrin::inline Adverts {

// It was first written in the game's folder of adverts.
REFLECT(HasRemoveAdsCondition, ABoolCondition) {
    type.FormerName("Entities.Adverts.HasRemoveAdsCondition");
}
REFLECT(ForceRemoveAdsCondition, ABoolCondition) {}

bool HasRemoveAdsCondition::GetValue() const {
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    return ads && ads->HasRemoveAds();
}

bool ForceRemoveAdsCondition::GetValue() const {
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    return ads && ads->ForceRemoveAds();
}

}  // namespace Korrin::inline Adverts
