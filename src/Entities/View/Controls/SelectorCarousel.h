/*
 * Provides a carousel that tracks which item is in the middle, and a cell that poses itself by its
 * place in the carousel. Dragging, buttons and ScrollToIndex all move the scroller, whose signal
 * leads to OnScrolled; that places the cells and derives the current index from the position.
 * JumpToIndex sets the index itself and moves the scroller last.
 */
#pragma once

#include <vector>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/PoseMixer.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Tweens/Ease.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CarouselScroller.h"
#include "Engine/UI/CarouselView.h"
#include "Entities/Prelude.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"

namespace Engine {
class Tween;
}  // namespace Engine

namespace Entities {

/// A carousel's cell to which a clip of one second gives its look, from one end of the carousel to the other.
template <class Item>
class AAnimatedCarouselCell : public CarouselCell<Item> {
    REFLECTED_TEMPLATE(AAnimatedCarouselCell, ACarouselCell) { FIELD(_Animation).Required(); }

public:
    void UpdatePosition(float position) override {
        _currentPosition = position;
        // An inactive cell only remembers its position; OnEnable then applies it.
        if (!this->Owner().ActiveInHierarchy()) return;
        _pose.Sample(0, position, _Animation->Length(), 0);
        _pose.Write();
    }

protected:
    void OnWake() override { _pose.Start(this->Owner(), 0, _Animation, 0); }
    void OnEnable() override { UpdatePosition(_currentPosition); }

private:
    Ref<AnimationClip> _Animation;
    PoseMixer _pose;
    // The middle of the carousel, until a position is given.
    float _currentPosition = 0.5f;
};

/// A carousel whose middle item is the current one. The player moves it by dragging, or with two buttons.
template <class Item>
class ASelectorCarousel : public CarouselView<Item> {
    REFLECTED_TEMPLATE(ASelectorCarousel, ACarouselView) {
        FIELD(_Scroller).Required();
        FIELD(_PreviousButton);
        FIELD(_NextButton);
        FIELD(_ScrollToTweenTime);
        FIELD(_ScrollToEase);
    }

public:
    /// -1 until it has been placed.
    int CurrentCellIndex() const { return _currentCellIndex; }
    /// Answers whether the index changed.
    bool SetCurrentCellIndex(int index) {
        // The new index is stored before the comparison, so OnCurrentItemChanged already sees it
        // through CurrentItem.
        if (std::exchange(_currentCellIndex, index) == index) return false;
        if (ACarouselCell* cell = this->CellAt(index)) cell->Owner().SetAsLastSibling();
        OnCurrentItemChanged();
        RefreshButtons();
        return true;
    }

    /// It keeps its position.
    void UpdateData(std::vector<Item> items) {
        this->UpdateContents(std::move(items));
        // LastIndex reads the new items, so this has to follow UpdateContents.
        _Scroller->SetTotalCount(LastIndex() + 1);
        RefreshButtons();
    }

    /// The index is not clamped.
    Tween& ScrollToIndex(int index) {
        // Two tweens at once would both set the scroller's position.
        if (_tween) _tween->Kill();
        _tween = &Tweens::Property(*_Scroller, &CarouselScroller::Position, &CarouselScroller::SetPosition,
                                   static_cast<float>(index), _ScrollToTweenTime);
        return _tween->SetEase(_ScrollToEase).SetUnscaled();
    }

protected:
    virtual void OnCurrentItemChanged() = 0;
    /// Follows OnCurrentItemChanged, unless the change was a jump.
    virtual void OnScrolledToItem() {}

    /// May be null.
    const Item* CurrentItem() const {
        // Null before the first placement, for an empty list, and when a shorter list has left the
        // index past its end.
        return _currentCellIndex >= 0 && _currentCellIndex <= LastIndex() ? &this->Items()[_currentCellIndex] : nullptr;
    }

    // Index and cells are set before the scroller moves. When the scroller then reports an index
    // of the list, OnScrolled finds it unchanged and does not call OnScrolledToItem.
    void JumpToIndex(int index) {
        if (_tween) _tween->Kill();
        this->UpdatePosition(static_cast<float>(index));
        SetCurrentCellIndex(index);
        _Scroller->SetPosition(static_cast<float>(index));
    }

    void OnWake() override {
        // Cells left in the container by its author would never be given an item.
        if (SceneObject& container = this->CellContainer(); &container != &this->Owner())
            TransformExtensions::DestroyChildren(container);
        if (_NextButton) _NextButton->ClickedSignal.AddListener(this, &ASelectorCarousel::ScrollToNext);
        if (_PreviousButton) _PreviousButton->ClickedSignal.AddListener(this, &ASelectorCarousel::ScrollToPrevious);
    }
    void OnDestroy() override {
        if (_NextButton) _NextButton->ClickedSignal.RemoveListener(this, &ASelectorCarousel::ScrollToNext);
        if (_PreviousButton) _PreviousButton->ClickedSignal.RemoveListener(this, &ASelectorCarousel::ScrollToPrevious);
    }

private:
    // Counts from the current item, not from the target of a running tween. At position 2.3 on the
    // way from 2 to 3 the current index is still 2, so another press aims at 3 again.
    void ScrollToNext() { ScrollToIndex(_currentCellIndex + 1); }
    void ScrollToPrevious() { ScrollToIndex(_currentCellIndex - 1); }
    // -1 for an empty list; the cast comes first because the size is unsigned.
    int LastIndex() const { return static_cast<int>(this->Items().size()) - 1; }

    void OnInitialize() override { _Scroller->ValueChangedSignal.AddListener(this, &ASelectorCarousel::OnScrolled); }

    void OnScrolled(float position) {
        this->UpdatePosition(position);
        // With five items, 4.7 rounds to 5 and is held at 4. The lower bound is applied last, so
        // an empty list gives 0 and not -1.
        if (SetCurrentCellIndex(std::max(std::min(Math::RoundToInt(position), LastIndex()), 0))) OnScrolledToItem();
    }

    void RefreshButtons() {
        // With a single item at index 0, both buttons are off.
        if (_NextButton) _NextButton->SetInteractable(_currentCellIndex < LastIndex());
        if (_PreviousButton) _PreviousButton->SetInteractable(_currentCellIndex > 0);
    }

    Weak<CarouselScroller> _Scroller;
    Weak<Button> _PreviousButton;
    Weak<Button> _NextButton;
    float _ScrollToTweenTime = 0.4f;
    Ease _ScrollToEase = Ease::OutQuad;

    int _currentCellIndex = -1;
    Weak<Tween> _tween;
};

}  // namespace Entities
