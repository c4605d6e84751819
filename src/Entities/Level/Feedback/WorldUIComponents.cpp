#include "Entities/Level/Feedback/WorldUIComponents.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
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
    const Vector2 screenPoint(_levelPositionTranslator->WorldToScreen(_target->Position()));
    if (const auto local = RectTransform::Of(*parent).ScreenToLocal(screenPoint, *_canvas)) {
        follower.SetLocalPosition(Vector3(*local, 0));
    }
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
    _CanvasGroup->SetAlpha(unit.GetHealthbarBehaviour() == HealthbarBehaviour::VisibleIfDamaged && whole ? 0 : 1);
}

void WorldUIHealthBarDisplay::OnLateUpdate() {
    if (!_follower.HasTarget()) return FireDestroy();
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
