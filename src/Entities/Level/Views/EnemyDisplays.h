#pragma once

#include "Entities/Level/Units/EnemyDefinition.h"
#include "Korrin/CustomUI/AtomicDisplay.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
}

namespace Korrin {
class WindowDefinition;
}

namespace Entities {

/// The look of an enemy's class.
class EnemyClassDisplay final : public AChildAtomicDisplay<EnemyDefinition> {
    REFLECTED(EnemyClassDisplay);

public:
    /// A parent that shows nothing hands it null.
    void DisplayObject(Object* target) override;
    void DisplayTargetType(EnemyDefinition& enemy) override;

private:
    VisualSwitcherBundle _Visuals;
};

/// An enemy's own look.
class EnemyDefinitionVisualsDisplay final : public AChildAtomicDisplay<EnemyDefinition> {
    REFLECTED(EnemyDefinitionVisualsDisplay);

public:
    /// A parent that shows nothing hands it null.
    void DisplayObject(Object* target) override;
    void DisplayTargetType(EnemyDefinition& enemy) override { _Visuals.ApplyPresets(enemy.Visuals()); }

private:
    VisualSwitcherBundle _Visuals;
};

/// A button that opens the window about its enemy.
class EnemyDetailButtonDisplay final : public AChildAtomicDisplay<EnemyDefinition> {
    REFLECTED(EnemyDetailButtonDisplay);

public:
    void DisplayTargetType(EnemyDefinition& enemy) override { _enemyDefinition = &enemy; }

private:
    void OnWake() override;
    void Open();

    Ref<WindowDefinition> _EnemyDetailWindow;
    Weak<Button> _Button;

    Ref<EnemyDefinition> _enemyDefinition;
};

/// Describes one kind of enemy.
class EnemyDetailWindowController final : public WindowController<EnemyDefinition> {
    REFLECTED(EnemyDetailWindowController);

    void PrepareToOpenWindow(EnemyDefinition& enemy) override;

    Weak<ParentAtomicDisplay> _ParentDisplay;
};

}  // namespace Entities
