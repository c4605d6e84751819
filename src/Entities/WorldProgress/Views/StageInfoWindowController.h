#pragma once

#include "Entities/Prelude.h"
#include "Entities/WorldProgress/StageDiffMode.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Entities {

class StageDiffModeSwitcher;
class StageDisplay;

/// What the stage info window is opened with.
class StageInfoWindowContext final : public Object {
public:
    explicit StageInfoWindowContext(Ref<Entities::StageInstance> stage) : StageInstance(std::move(stage)) {}

    Ref<Entities::StageInstance> StageInstance;
};

/// All about one stage. Its tabs only choose what it shows, not what is played.
class StageInfoWindowController final : public WindowController<StageInfoWindowContext> {
    REFLECTED(StageInfoWindowController);

public:
    StageDiffMode CurrentStageDiffMode() const { return _mode; }
    void SetStageMode(StageDiffMode mode);
    void Refresh();

    Signal<StageDiffMode> StageModeChangedSignal;

private:
    void PrepareToOpenWindow(StageInfoWindowContext& context) override;

    Weak<StageDisplay> _StageDisplay;
    Weak<StageDiffModeSwitcher> _StageModeSwitcher;

    StageDiffMode _mode = StageDiffMode::Normal;
};

}  // namespace Entities
