#include "Entities/Profile/Views/AvatarSelectorScrollView.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CarouselScroller.h"
#include "Entities/Profile/Views/AvatarDisplays.h"

namespace Entities {

REFLECT(AvatarScrollSelectorItemDisplay, ACarouselCell) {
    FIELD(_Display).Required();
    FIELD(_Animation).Required();
}

REFLECT(AvatarSelectorScrollView, ACarouselView) {
    FIELD(_Scroller).Required();
    FIELD(_PreviousButton);
    FIELD(_NextButton);
    FIELD(_ScrollToTweenTime);
    FIELD(_ScrollToEase);
}

void AvatarScrollSelectorItemDisplay::OnWake() {
    _pose.Start(Owner(), 0, _Animation, 0);
}

void AvatarScrollSelectorItemDisplay::UpdateContent(const AvatarScrollerItemData& item) {
    _Display->SetAvatar(item.Avatar);
}

void AvatarScrollSelectorItemDisplay::UpdatePosition(float position) {
    _currentPosition = position;
    if (!Owner().ActiveInHierarchy()) return;
    _pose.Sample(0, position, _Animation->Length(), 0);
    _pose.Write();
}

void AvatarSelectorScrollView::OnWake() {
    if (_NextButton) _NextButton->ClickedSignal.AddListener(this, [this] { ScrollToIndex(_currentCellIndex + 1); });
    if (_PreviousButton) {
        _PreviousButton->ClickedSignal.AddListener(this, [this] { ScrollToIndex(_currentCellIndex - 1); });
    }
}

void AvatarSelectorScrollView::OnInitialize() {
    _Scroller->ValueChangedSignal.AddListener(this, &AvatarSelectorScrollView::OnScrolled);
}

void AvatarSelectorScrollView::Initialize(const Ref<AvatarDefinition>& equippedAvatar,
                                          const std::vector<Ref<AvatarDefinition>>& avatars) {
    std::vector<AvatarScrollerItemData> items;
    for (const Ref<AvatarDefinition>& avatar : avatars) items.push_back({avatar, avatar == equippedAvatar});
    UpdateContents(std::move(items));
    _Scroller->SetTotalCount(LastIndex() + 1);
}

void AvatarSelectorScrollView::SelectAvatar(const Ref<AvatarDefinition>& avatar) {
    const auto found = std::ranges::find(Items(), avatar, &AvatarScrollerItemData::Avatar);
    if (found == Items().end()) return;
    if (_scrollTween) _scrollTween->Kill();
    SetCurrentCellIndex(static_cast<int>(found - Items().begin()));
    _Scroller->SetPosition(static_cast<float>(_currentCellIndex));
    BringCurrentToFront();
}

void AvatarSelectorScrollView::ScrollToIndex(int index) {
    if (_scrollTween) _scrollTween->Kill();
    _scrollTween = &Tweens::Property(*_Scroller, &CarouselScroller::Position, &CarouselScroller::SetPosition,
                                     static_cast<float>(index), _ScrollToTweenTime)
                        .SetEase(_ScrollToEase)
                        .SetUnscaled();
}

void AvatarSelectorScrollView::SetCurrentCellIndex(int index) {
    if (std::exchange(_currentCellIndex, index) == index) return;
    CurrentWorldChanged.Dispatch(CurrentAvatar());
    if (_NextButton) _NextButton->SetInteractable(index < LastIndex());
    if (_PreviousButton) _PreviousButton->SetInteractable(index > 0);
}

const AvatarScrollerItemData* AvatarSelectorScrollView::CurrentAvatar() const {
    return _currentCellIndex >= 0 && _currentCellIndex <= LastIndex() ? &Items()[_currentCellIndex] : nullptr;
}

void AvatarSelectorScrollView::OnScrolled(float position) {
    UpdatePosition(position);
    const int index = std::max(std::min(Math::RoundToInt(position), LastIndex()), 0);
    if (index == _currentCellIndex) return;
    SetCurrentCellIndex(index);
    // A listener may replace the items, so it gets a handle of its own.
    if (CurrentAvatar()) OnAvatarSelected.Dispatch(Ref<AvatarDefinition>(CurrentAvatar()->Avatar));
    BringCurrentToFront();
}

void AvatarSelectorScrollView::BringCurrentToFront() {
    if (ACarouselCell* cell = CellAt(_currentCellIndex)) cell->Owner().SetAsLastSibling();
}

}  // namespace Entities
