/*
 * Offers avatars in a carousel and reports the one it comes to rest on. Initialize turns avatars
 * into item data, the cells draw it through AvatarDisplay, and scrolling to an item dispatches
 * OnAvatarSelected.
 */
#include "Entities/Profile/Views/AvatarSelectorScrollView.h"

#include "Entities/Profile/Views/AvatarDisplays.h"

namespace Entities {

REFLECT(AvatarScrollSelectorItemDisplay, AAnimatedCarouselCell) {
    FIELD(_Display).Required();
}

REFLECT(AvatarSelectorScrollView, ASelectorCarousel) {}

void AvatarScrollSelectorItemDisplay::UpdateContent(const AvatarScrollerItemData& item) {
    _Display->SetAvatar(item.AvatarDefinition);
}

void AvatarSelectorScrollView::Initialize(const Ref<AvatarDefinition>& equippedAvatar,
                                          const std::vector<Ref<AvatarDefinition>>& avatars) {
    std::vector<AvatarScrollerItemData> items;
    // Keeps the given order, so an item's index equals the avatar's index in the vector.
    for (const Ref<AvatarDefinition>& avatar : avatars) items.push_back({avatar, avatar == equippedAvatar});
    UpdateData(std::move(items));
}

void AvatarSelectorScrollView::SelectAvatar(const Ref<AvatarDefinition>& avatar) {
    const auto found = std::ranges::find(Items(), avatar, &AvatarScrollerItemData::AvatarDefinition);
    // An avatar that is not among the items leaves the carousel where it is; the third one jumps
    // to index 2. Call Initialize first, or there is nothing to find.
    if (found != Items().end()) JumpToIndex(static_cast<int>(found - Items().begin()));
}

// With no current item nothing is dispatched, so listeners never receive a selection without an
// item behind it.
void AvatarSelectorScrollView::OnScrolledToItem() {
    // A listener may replace the items, so it gets a handle of its own.
    if (CurrentAvatar()) OnAvatarSelected.Dispatch(Ref<AvatarDefinition>(CurrentAvatar()->AvatarDefinition));
}

}  // namespace Entities
