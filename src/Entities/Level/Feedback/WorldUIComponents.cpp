#include "Entities/Level/Feedback/WorldUIComponents.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Entities/Level/Units/IUnit.h"
#include "Entities/View/Camera/LevelPositionTranslator.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"

namespace Entities {

REFLECT(WorldUIComponent, Component) {}

REFLECT(CellUnlockCostDisplay, WorldUIComponent) {
    FIELD(_CurrencyDisplay).Required();
}

void WorldFollower::Follow(SceneObject& follower, SceneObject& target, float scale) {
    if (!_levelPositionTranslator) _levelPositionTranslator = AGame::Service<LevelPositionTranslator>();
    _target = &target;
    if (!_canvas) _canvas = Canvas::RootOf(follower);
    follower.SetLocalRotation(IDENTITY_ROTATION);
    follower.SetLocalScale(Vector3(scale));
}

void WorldFollower::Place(SceneObject& follower) const {
    if (!_levelPositionTranslator || !_canvas) return;
    // The parent fills the canvas, whose origin is the middle of the screen.
    const Vector2 fromMiddle =
        Vector2(_levelPositionTranslator->WorldToScreen(_target->Position())) - Vector2(Screen::Size()) / 2.0f;
    follower.SetLocalPosition(Vector3(fromMiddle / _canvas->ScaleFactor(), 0));
}

void WorldUIComponent::OnLateUpdate() {
    if (!_follower.HasTarget()) return Log::Error("No transform to follow set for WorldUIComponent");
    _follower.Place(Owner());
}

void CellUnlockCostDisplay::SetUnlockCurrency(const CurrencyAmount& amount) {
    _CurrencyDisplay->SetAmount(amount);
}

}  // namespace Entities
