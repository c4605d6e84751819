#include "Entities/Level/Feedback/WorldUIComponents.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Entities/Level/Units/IUnit.h"
#include "Entities/View/Camera/LevelPositionTranslator.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"

namespace Entities {

REFLECT(WorldUIHealthBarDisplay, BaseHealthBarDisplay) {
    FIELD(_CanvasGroup).Required();
}

REFLECT(WorldUIComponent, Component) {}

REFLECT(CellUnlockCostDisplay, WorldUIComponent) {
    FIELD(_CurrencyDisplay).Required();
}

namespace {

/// The way from the level to the screen and on to a rectangle under a canvas, which every follower under that rectangle
/// takes: worked out once a frame, and again whenever the rectangle or either camera has moved.
struct SharedWay {
    int64_t Frame = -1;
    Weak<SceneObject> Parent;
    Weak<Canvas> Root;
    Weak<Camera> Level, Eye;
    uint32_t ParentVersion = 0, LevelVersion = 0, EyeVersion = 0;
    uint64_t Settled = 0;  ///< The placements' epoch as the last follower under it left it.
    std::optional<Camera::Conversions> ToScreen;
    std::optional<RectTransform::ScreenToLocalMap> ToLocal;

    bool Holds(SceneObject& parent, Canvas& root, Camera& level, Camera* eye) const {
        if (Frame != Time::FrameCount()) return false;
        if (Parent.Get() != &parent || Root.Get() != &root || Level.Get() != &level || Eye.Get() != eye) return false;
        // Nothing has moved since the last follower placed itself under the same rectangle: it still holds.
        if (Settled == SceneObject::PlacementEpoch()) return true;
        return ParentVersion == parent.TransformVersion() && LevelVersion == level.Owner().TransformVersion() &&
               EyeVersion == (eye ? eye->Owner().TransformVersion() : 0);
    }

    void Take(SceneObject& parent, Canvas& root, Camera& level, Camera* eye) {
        ToScreen.emplace(level);
        ToLocal.emplace(RectTransform::Of(parent), root);
        Frame = Time::FrameCount();
        Parent = &parent;
        Root = &root;
        Level = &level;
        Eye = eye;
        ParentVersion = parent.TransformVersion();
        LevelVersion = level.Owner().TransformVersion();
        EyeVersion = eye ? eye->Owner().TransformVersion() : 0;
    }
};

EngineLocal<SharedWay> sharedWay;

}  // namespace

void WorldFollower::TakeCanvas(SceneObject& follower) {
    _canvas = Canvas::RootOf(follower);
}

void WorldFollower::Follow(SceneObject& follower, SceneObject& target, float scale) {
    if (!_levelPositionTranslator) _levelPositionTranslator = AGame::Service<LevelPositionTranslator>();
    _target = &target;
    if (!_canvas) TakeCanvas(follower);
    follower.SetLocalRotation(IDENTITY_ROTATION);
    follower.SetLocalScale(Vector3(scale));
}

void WorldFollower::Place(SceneObject& follower) const {
    SceneObject* parent = follower.Parent();
    if (!_levelPositionTranslator || !_canvas || !parent) return;
    Camera* level = _levelPositionTranslator->TranslatingCamera();
    if (!level) return;
    SharedWay& way = *sharedWay;
    Camera* eye = _canvas->EventCamera();
    if (!way.Holds(*parent, *_canvas, *level, eye)) way.Take(*parent, *_canvas, *level, eye);
    // Through the unit's parts: neither the target, a point that moves with its unit in every step, nor the unit itself
    // is brought up to date for it.
    const SceneObject& target = *_target;
    const SceneObject* above = target.Parent();
    const Vector3 place = above ? above->TransformPointThroughParent(target.LocalPosition()) : target.LocalPosition();
    const Vector2 screenPoint(way.ToScreen->WorldToScreenPoint(place));
    if (const auto local = (*way.ToLocal)(screenPoint)) follower.SetLocalPosition(Vector3(*local, 0));
    // A follower's own move leaves its parent and the cameras where they are.
    way.Settled = SceneObject::PlacementEpoch();
}

void WorldUIHealthBarDisplay::Initialize(IDamageable& target) {
    LetGoOfUnit();
    BaseHealthBarDisplay::Initialize(target);
    target.DiedSignal.AddListener(this, &WorldUIHealthBarDisplay::FireDestroy);
    target.TerminatedSignal.AddListener(this, &WorldUIHealthBarDisplay::FireDestroy);
    _follower.TakeCanvas(Owner());
}

void WorldUIHealthBarDisplay::OnDestroy() {
    LetGoOfUnit();
    BaseHealthBarDisplay::OnDestroy();
}

void WorldUIHealthBarDisplay::LetGoOfUnit() {
    // A pooled bar is bound again to another unit, and the last one may live on to be spawned once more.
    if (!Target()) return;
    Target()->DiedSignal.RemoveListener(this, &WorldUIHealthBarDisplay::FireDestroy);
    Target()->TerminatedSignal.RemoveListener(this, &WorldUIHealthBarDisplay::FireDestroy);
}

void WorldUIHealthBarDisplay::UpdateHealth(bool animate) {
    BaseHealthBarDisplay::UpdateHealth(animate);
    IDamageable& unit = *Target();
    const bool whole = unit.CurrentHealth() >= unit.MaxHealth().CurrentValue();
    const bool hidden = _CanvasGroup->Alpha() == 0;
    _CanvasGroup->SetAlpha(unit.GetHealthbarBehaviour() == HealthbarBehaviour::VisibleIfDamaged && whole ? 0 : 1);
    // A hidden bar is not placed; one that shows now is, wherever in the frame it comes to show.
    if (hidden && _CanvasGroup->Alpha() != 0 && _follower.HasTarget()) _follower.Place(Owner());
}

void WorldUIHealthBarDisplay::OnLateUpdate() {
    if (!_follower.HasTarget()) return FireDestroy();
    if (_CanvasGroup->Alpha() == 0) return;
    _follower.Place(Owner());
}

void WorldUIComponent::OnLateUpdate() {
    if (!_follower.HasTarget()) return Log::Error("No transform to follow set for WorldUIComponent");
    _follower.Place(Owner());
}

void CellUnlockCostDisplay::SetUnlockCurrency(const CurrencyAmount& amount) {
    _CurrencyDisplay->SetAmount(amount);
}

}  // namespace Entities
