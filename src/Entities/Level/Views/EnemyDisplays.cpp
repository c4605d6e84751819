/*
 * Shows an enemy's looks and opens the window about it. The two visuals displays turn a null
 * target away with a warning before it reaches their base, so whatever they showed last stays. The
 * detail button only remembers its enemy when it is displayed, and passes it to the window on a
 * click. There the window controller hands the enemy on to its parent display.
 */
#include "Entities/Level/Views/EnemyDisplays.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Entities/Level/Units/EnemyClassDefinition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(EnemyClassDisplay, AChildAtomicDisplay<>) {
    FIELD(_Visuals);
}

REFLECT(EnemyDefinitionVisualsDisplay, AChildAtomicDisplay<>) {
    FIELD(_Visuals);
}

REFLECT(EnemyDetailButtonDisplay, AChildAtomicDisplay<>) {
    FIELD(_EnemyDetailWindow);
    FIELD(_Button);
}

REFLECT(EnemyDetailWindowController, BaseWindowController) {
    FIELD(_ParentDisplay);
}

void EnemyClassDisplay::DisplayObject(Object* target) {
    if (!target) return Log::Warning("EnemyDefinition is null in EnemyClassDisplay.");
    AChildAtomicDisplay::DisplayObject(target);
}

void EnemyDefinitionVisualsDisplay::DisplayObject(Object* target) {
    if (!target) return Log::Warning("Visuals bundle is not assigned in EnemyDefinitionVisualsDisplay.");
    AChildAtomicDisplay::DisplayObject(target);
}

void EnemyClassDisplay::DisplayTargetType(EnemyDefinition& enemy) {
    // An enemy without a class leaves the last presets in place.
    if (!enemy.EnemyClass()) return Log::Warning("EnemyClass is null in {}.", enemy.UniqueID());
    _Visuals.ApplyPresets(enemy.EnemyClass()->Visuals());
}

void EnemyDetailButtonDisplay::OnWake() {
    AChildAtomicDisplay::OnWake();
    if (_Button) _Button->ClickedSignal.AddListener(this, &EnemyDetailButtonDisplay::Open);
}

void EnemyDetailButtonDisplay::Open() {
    // A click does nothing until an enemy has been displayed, a window is assigned and the window
    // service exists.
    if (_enemyDefinition && _EnemyDetailWindow && AGame::TryGetService<WindowManager>())
        _EnemyDetailWindow->OpenWindow(_enemyDefinition);
}

void EnemyDetailWindowController::PrepareToOpenWindow(EnemyDefinition& enemy) {
    if (_ParentDisplay) _ParentDisplay->DisplayObject(&enemy);
}

}  // namespace Entities
