#include "Korrin/Tutorials/TutorialOverlay.h"

#include <algorithm>

#include "Engine/Input/Input.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/View/InterfaceState.h"

namespace Korrin {

REFLECT(TutorialStep, ATutorialStep) {
    FIELD(Text);
    FIELD(Target);
    FIELD(Hand);
    FIELD(Spotlight);
    FIELD(Padding);
    FIELD(HandOffset);
    FIELD(SpeechHeight);
}

REFLECT_STRUCT(TutorialSkipPlace) {
    FIELD(Anchor);
    FIELD(Position);
}

REFLECT(TutorialStepList, ATutorialStepList<TutorialStep>) {}

REFLECT(TutorialHandGuideController, Component) {
    FIELD(_Reach);
}

REFLECT(TutorialOverlay, ATutorialController<>) {
    FIELD(_Content).Required();
    FIELD(_Spot).Required();
    FIELD(_Mask).Required();
    FIELD(_Frame).Required();
    FIELD(_TapAnywhere).Required();
    FIELD(_Hand).Required();
    FIELD(_Speech).Required();
    FIELD(_Text).Required();
    FIELD(_ContinueHint).Required();
    FIELD(_SkipButton).Required();
    FIELD(_SpeechAnimation);
    FIELD(_SkipDelay);
    FIELD(_SkipPlaces);
    FIELD(_ReadingTime);
}

namespace {

constexpr float SPEECH_GAP = 36;         ///< Between the speech and the spot.
constexpr float HAND_ROOM = 90;          ///< Below the middle of the spot.
constexpr float SCREEN_MARGIN = 100;     ///< Keeps the speech clear of notches and the skip button.
constexpr float FRAME_MARGIN = 4;        ///< Between the screen's edge and the spot, which the frame overhangs by 2.
constexpr float SKIP_CLEARANCE = 6;      ///< Screen pixels between the skip button and what it must not hide.
constexpr float SKIP_REPLACING = 0.25f;  ///< Real seconds between two looks for a better place, as things move.

bool Points(const TutorialStep& step) {
    return step.Target && step.Hand;
}

std::optional<Rect> ScreenRectOf(SceneObject& target) {
    if (Canvas::RootOf(target)) return RectTransform::Of(target).ScreenRect();
    if (!Camera::Main()) return std::nullopt;
    const Vector3 point = Camera::Main()->WorldToScreenPoint(target.Position());
    return point.z > 0 ? std::optional(Rect{point.x, point.y, 0, 0}) : std::nullopt;
}

/// A target at the edge of the screen, such as the stage carousel's arrows, keeps its frame whole in sight: the spot
/// gives up the padding, and there the rim of the target itself, that would run off the screen.
Rect Spotlit(const Rect& target, Vector2 padding, const Rect& screen) {
    const Rect padded = Rect::FromMinMax(target.Min() - padding, target.Max() + padding);
    const Rect room = Rect::FromMinMax(screen.Min() + Vector2(FRAME_MARGIN), screen.Max() - Vector2(FRAME_MARGIN));
    const Rect lit = padded.Intersection(room);
    return lit.IsEmpty() ? padded : lit;
}

}  // namespace

void TutorialHandGuideController::PointAt(Vector2 position) {
    const Rect room = RectTransform::Of(*Owner().Parent()).GetRect();
    Owner().SetActive(true);
    Owner().SetLocalPosition({position, 0});
    Owner().SetLocalScale({position.x + _Reach > room.XMax() ? -1 : 1, position.y - _Reach < room.y ? -1 : 1, 1});
}

void TutorialOverlay::OnWake() {
    _TapAnywhere->ClickedSignal.AddListener(this, &TutorialOverlay::OnTapAnywhere);
    _SkipButton->ClickedSignal.AddListener(this, &TutorialOverlay::Skip);
    HideStep();
}

void TutorialOverlay::Show(TutorialStep& step) {
    const bool endsWithAnyTap = !step.WaitUntil && !Points(step);
    _shownFor = 0;
    _Mask->SetActive(step.Spotlight);
    _Frame->SetActive(static_cast<bool>(step.Target));
    _TapAnywhere->Owner().SetActive(endsWithAnyTap);
    _ContinueHint->SetActive(endsWithAnyTap);
    _Speech->Owner().SetActive(!step.Text.IsEmpty());
    _Text->SetString(step.Text);
}

bool TutorialOverlay::Update(TutorialStep& step) {
    if (step.Text.IsEmpty() && !step.Target) {
        if (!step.WaitUntil) FinishStep();
        return true;
    }
    SceneObject* target = step.Target ? step.Target->GetValue() : nullptr;
    const std::optional<Rect> spot = target ? Locate(*target, step.Hand) : std::nullopt;
    const bool shown = spot || !step.Target;
    _Content->Owner().SetActive(shown);
    if (!shown) return false;

    if (_shownFor == 0) {
        // Over a finger that was on its way to what the lesson now covers or points at.
        EventSystem::HoldTaps(_Content->Owner(), EventSystem::HoldReach::Screen);
        _SpeechAnimation.Play();
        if (!step.Text.IsEmpty()) AnnounceWindowShown();
    }
    _shownFor += Time::UnscaledDeltaTime();
    Arrange(step, spot);
    const bool offersSkip = _shownFor >= _SkipDelay;
    _skipPlacedFor += Time::UnscaledDeltaTime();
    if (offersSkip && (!_SkipButton->Owner().ActiveSelf() || _skipPlacedFor >= SKIP_REPLACING)) PlaceSkipButton();
    _SkipButton->Owner().SetActive(offersSkip);
    if (Points(step) && !step.WaitUntil) AwaitTapOn(*target);
    return true;
}

void TutorialOverlay::HideStep() {
    ListenTo(nullptr);
    _Content->Owner().SetActive(false);
}

std::optional<Rect> TutorialOverlay::Locate(SceneObject& target, bool mustTakeTaps) const {
    const std::optional<Rect> rect = target.ActiveInHierarchy() ? ScreenRectOf(target) : std::nullopt;
    const Vector2 screen = Screen::Size();
    if (!rect || !Rect{0, 0, screen.x, screen.y}.Contains(rect->Center())) return std::nullopt;
    if (mustTakeTaps && !TakesTaps(target, rect->Center())) return std::nullopt;
    const std::optional<Vector2> min = _Content->ScreenToLocal(rect->Min());
    const std::optional<Vector2> max = _Content->ScreenToLocal(rect->Max());
    return min && max ? std::optional(Rect::FromMinMax(*min, *max)) : std::nullopt;
}

const SceneObject* TutorialOverlay::HitBelow(Vector2 screenPoint) const {
    for (const PointerHit& hit : EventSystem::RaycastAll(screenPoint)) {
        if (!hit.Target->IsChildOf(Owner())) return &*hit.Target;
    }
    return nullptr;
}

bool TutorialOverlay::TakesTaps(const SceneObject& target, Vector2 screenPoint) const {
    const SceneObject* hit = HitBelow(screenPoint);
    if (const auto* control = target.GetComponent<Selectable>()) {
        return control->IsInteractable() && hit && hit->IsChildOf(target);
    }
    // A mere place is hit by nothing; it is covered when a window lies over it.
    return !hit || !InterfaceState::IsAnyWindowOpen() || Canvas::RootOf(*hit) == Canvas::RootOf(target);
}

void TutorialOverlay::Arrange(const TutorialStep& step, const std::optional<Rect>& spot) {
    if (spot) {
        const Rect lit = Spotlit(*spot, step.Padding, _Content->GetRect());
        _Spot->SetSize(lit.Size());
        _Spot->SetAnchoredPosition(lit.Center());
    } else {
        // Without a target, the hole in the mask lies off the screen.
        _Spot->SetSize({});
        _Spot->SetAnchoredPosition({0, _Content->GetRect().YMax() + SCREEN_MARGIN});
    }
    Points(step) ? _Hand->PointAt(spot->Center() + step.HandOffset) : _Hand->Hide();
    if (step.SpeechHeight) return _Speech->SetAnchoredPosition({0, *step.SpeechHeight});
    PlaceSpeech(spot ? std::optional(_Spot->BoundsIn(_Content->Owner())) : std::nullopt, Points(step));
}

void TutorialOverlay::PlaceSpeech(const std::optional<Rect>& spot, bool pointing) {
    if (!spot) return _Speech->SetAnchoredPosition({});
    const float half = _Speech->Size().y / 2;
    const float bottom = pointing ? std::min(spot->y, spot->Center().y - HAND_ROOM) : spot->y;
    const float top = pointing ? std::max(spot->YMax(), spot->Center().y + HAND_ROOM) : spot->YMax();
    const float y = spot->Center().y > 0 ? bottom - SPEECH_GAP - half : top + SPEECH_GAP + half;
    const float limit = _Content->GetRect().YMax() - SCREEN_MARGIN - half;
    _Speech->SetAnchoredPosition({0, Math::Clamp(y, -limit, limit)});
}

void TutorialOverlay::PlaceSkipButton() {
    _skipPlacedFor = 0;
    if (_SkipPlaces.empty()) return;
    RectTransform& button = RectTransform::Of(_SkipButton->Owner());
    const auto put = [&](const TutorialSkipPlace& place) {
        button.SetAnchor(place.Anchor);
        button.SetAnchoredPosition(place.Position);
    };
    const std::vector<Rect> taken = WhatSkipMustNotHide();
    for (const TutorialSkipPlace& place : _SkipPlaces) {
        put(place);
        const Rect rect = button.ScreenRect();
        if (std::ranges::none_of(taken, [&](const Rect& other) { return other.Overlaps(rect); })) return;
    }
    // Every place hides something: the player looks for it first where it usually is.
    put(_SkipPlaces.front());
}

std::vector<Rect> TutorialOverlay::WhatSkipMustNotHide() const {
    std::vector<Rect> taken;
    const auto add = [&](const Rect& rect) {
        taken.push_back(Rect::FromMinMax(rect.Min() - Vector2(SKIP_CLEARANCE), rect.Max() + Vector2(SKIP_CLEARANCE)));
    };
    if (_Speech->Owner().ActiveInHierarchy()) add(_Speech->ScreenRect());
    if (_Frame->ActiveInHierarchy()) add(RectTransform::Of(*_Frame).ScreenRect());
    for (Text* text : Canvases::VisibleTexts()) {
        if (text->Owner().IsChildOf(_SkipButton->Owner())) continue;
        // Numbers and bars that float over the battle come and go too quickly to give way to.
        const Canvas* canvas = Canvas::RootOf(text->Owner());
        if (canvas && canvas->Mode() == CanvasMode::World) continue;
        if (const std::optional<Rect> ink = text->InkScreenRect()) add(*ink);
    }
    return taken;
}

void TutorialOverlay::AwaitTapOn(SceneObject& target) {
    ListenTo(target.GetComponent<Button>());
    // These touches are read raw, past the hold of a lesson that has just appeared, so they wait it out here.
    if (_targetButton || _shownFor < std::max<double>(_ReadingTime, EventSystem::TAP_HOLD_SECONDS)) return;
    for (const Touch& touch : Input::Touches()) {
        if (touch.Phase == TouchPhase::Ended && _Spot->ContainsScreenPoint(touch.Position)) FinishStep();
    }
}

void TutorialOverlay::ListenTo(Button* button) {
    if (_targetButton == button) return;
    if (_targetButton) _targetButton->ClickedSignal.RemoveListener(this, &TutorialOverlay::FinishStep);
    _targetButton = button;
    if (button) button->ClickedSignal.AddListener(this, &TutorialOverlay::FinishStep);
}

void TutorialOverlay::OnTapAnywhere() {
    if (_shownFor >= _ReadingTime) FinishStep();
}

}  // namespace Korrin
