#pragma once

#include "Entities/Prelude.h"
#include "Entities/Profile/AvatarDefinition.h"
#include "Entities/View/Controls/SelectorCarousel.h"

namespace Entities {

class AvatarDisplay;

/// One entry of the avatar carousel.
struct AvatarScrollerItemData {
    Ref<Entities::AvatarDefinition> AvatarDefinition;
    bool Equipped = false;
};

/// A cell of the avatar carousel.
class AvatarScrollSelectorItemDisplay final : public AAnimatedCarouselCell<AvatarScrollerItemData> {
    REFLECTED(AvatarScrollSelectorItemDisplay);

public:
    void UpdateContent(const AvatarScrollerItemData& item) override;

private:
    Weak<AvatarDisplay> _Display;
};

/// All avatars in a row. The one that the player brings to the middle is selected.
class AvatarSelectorScrollView final : public ASelectorCarousel<AvatarScrollerItemData> {
    REFLECTED(AvatarSelectorScrollView);

public:
    using AvatarScrollerItemData = Entities::AvatarScrollerItemData;

    /// It keeps its position.
    void Initialize(const Ref<AvatarDefinition>& equippedAvatar, const std::vector<Ref<AvatarDefinition>>& avatars);
    /// Jumps there, without OnAvatarSelected.
    void SelectAvatar(const Ref<AvatarDefinition>& avatar);
    /// May be null.
    const AvatarScrollerItemData* CurrentAvatar() const { return CurrentItem(); }

    Signal<const AvatarScrollerItemData*> CurrentWorldChanged;
    Signal<Ref<AvatarDefinition>> OnAvatarSelected;

private:
    void OnCurrentItemChanged() override { CurrentWorldChanged.Dispatch(CurrentAvatar()); }
    void OnScrolledToItem() override;
};

}  // namespace Entities
