/*
 * Keeps a list of bars and rebuilds them all as one mesh, from each unit's health and the screen
 * position of the object it follows. The units' signals only raise a flag; OnLateUpdate does the
 * removal, so the list isn't changed while a signal is being sent. Until then PopulateMesh skips
 * the fallen by itself.
 */
#include "Entities/Level/Feedback/EnemyHealthBars.h"

#include "Engine/Core/Log.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Panel.h"
#include "Entities/Level/Units/IUnit.h"
#include "Entities/View/Camera/LevelPositionTranslator.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(HealthBarStyle, Asset) {
    FIELD(Size);
    FIELD(Fill);
    FIELD(Back);
    FIELD(Radius);
    FIELD(Margin);
    FIELD(MinFill);
}

REFLECT(EnemyHealthBars, Graphic) {}

void EnemyHealthBars::Add(IDamageable& unit, SceneObject& toFollow, float scale, Ref<HealthBarStyle> style) {
    if (!style) return Log::Error("A health bar needs a style");
    _bars.push_back({&unit, &toFollow, std::move(style), scale});
    unit.HealthChangedSignal.AddListener(this, &EnemyHealthBars::OnHealthChanged);
    unit.DiedSignal.AddListener(this, &EnemyHealthBars::OnUnitFell);
    unit.TerminatedSignal.AddListener(this, &EnemyHealthBars::OnUnitFell);
    unit.DestroyedSignal.AddListener(this, &EnemyHealthBars::OnUnitFell);
    SetVerticesDirty();
}

void EnemyHealthBars::OnHealthChanged(float, float current) {
    // A health of 0 or less only asks for a check: the bar goes if the unit is then no longer
    // alive.
    if (current <= 0) _unitsMayHaveFallen = true;
}

void EnemyHealthBars::OnLateUpdate() {
    // The units move every frame; the mesh is built again only when the canvas draws.
    SetVerticesDirty();
    // A crowd's units are far apart in memory, and even asking each whether it still exists would fetch a line of
    // each in every frame.
    if (!std::exchange(_unitsMayHaveFallen, false)) return;
    // The loss of a followed object alone raises no flag. Its bar is not drawn, and is erased at
    // the next check.
    std::erase_if(_bars, [](const Bar& bar) { return !bar.Unit || !bar.Unit->IsAlive() || !bar.Follow; });
}

void EnemyHealthBars::PopulateMesh(UIMesh& mesh) {
    const auto level = AGame::Service<LevelPositionTranslator>();
    Canvas* canvas = GetCanvas();
    if (!level || !canvas) return;
    // This graphic fills the canvas, whose origin is the middle of the screen.
    const Vector2 middle = Vector2(Screen::Size()) / 2.0f;
    // Screen pixels become canvas units: at a scale factor of 2, a point 100 pixels right of the
    // middle lies at 50.
    const float toCanvas = 1 / canvas->ScaleFactor();
    for (const Bar& bar : _bars) {
        if (!bar.Unit || !bar.Follow || !bar.Unit->IsAlive()) continue;
        IDamageable& unit = *bar.Unit;
        const float health = unit.CurrentHealth();
        const float maxHealth = unit.MaxHealth();
        if (unit.GetHealthbarBehaviour() == HealthbarBehaviour::VisibleIfDamaged && health >= maxHealth) continue;

        const HealthBarStyle& style = *bar.Style;
        const Vector2 center = (Vector2(level->WorldToScreen(bar.Follow->Position())) - middle) * toCanvas;
        const Vector2 half = style.Size * (bar.Scale / 2);
        const Rect back = Rect::FromMinMax(center - half, center + half);
        Panel::AddRounded(mesh, back, style.Back, style.Radius * bar.Scale);

        const float share = maxHealth > 0 ? Math::Clamp01(health / maxHealth) : 0;
        // Squeezes the share into the range from MinFill to 1, so that a sliver of health stays
        // visible: with 0.05, half health fills 0.525 of the bar.
        const float fill = share > 0 ? Math::Lerp(style.MinFill, 1, share) : 0;
        if (fill <= 0) continue;
        const float margin = style.Margin * bar.Scale;
        const Vector2 low = back.Min() + margin;
        Vector2 high = back.Max() - margin;
        // Only the right edge moves, so the bar empties towards the left. With the default size
        // and margin at scale 1, the room is 34 wide and a fill of 0.525 takes 17.85.
        high.x = low.x + (high.x - low.x) * fill;
        Panel::AddRounded(mesh, Rect::FromMinMax(low, high), style.Fill, (style.Radius - style.Margin) * bar.Scale);
    }
}

}  // namespace Entities
