#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/UI/Graphic.h"
#include "Entities/Prelude.h"

namespace Entities {

class IDamageable;

/// How the bars of a rank of enemies look, in canvas units.
class HealthBarStyle final : public Asset {
    REFLECTED(HealthBarStyle);

public:
    Vector2 Size{38, 10};
    Color Fill = Color::RED;
    Color Back = Color::BLACK;
    float Radius = 8;
    float Margin = 2;       ///< Between the edge of the back and the fill.
    float MinFill = 0.05f;  ///< The least that a living unit shows.
};

/// The health bars over the enemies, drawn together as one graphic over the level. A bar leaves when its unit dies,
/// leaves the battle or is destroyed, and hides while a unit that shows it only when hurt is whole. A unit tells that
/// it has fallen or gone by its signals (its health at nothing, its death, its termination, its destruction), so that
/// a frame without one looks at no unit.
class EnemyHealthBars final : public Graphic {
    REFLECTED(EnemyHealthBars);

public:
    EnemyHealthBars() { _RaycastTarget = false; }

    /// Over `toFollow`, which may be a part of the unit.
    void Add(IDamageable& unit, SceneObject& toFollow, float scale, Ref<HealthBarStyle> style);
    size_t Count() const { return _bars.size(); }

private:
    struct Bar {
        Weak<IDamageable> Unit;
        Weak<SceneObject> Follow;
        Ref<HealthBarStyle> Style;
        float Scale = 1;
    };

    void OnLateUpdate() override;
    void PopulateMesh(UIMesh& mesh) override;
    void OnHealthChanged(float previous, float current);
    void OnUnitFell() { _unitsMayHaveFallen = true; }

    std::vector<Bar> _bars;
    bool _unitsMayHaveFallen = false;
};

}  // namespace Entities
