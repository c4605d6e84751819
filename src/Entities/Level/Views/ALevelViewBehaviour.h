#pragma once

#include "Entities/Prelude.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Entities {

class LevelManager;
class RunInstance;

/// A view that follows the current run for as long as it is shown.
class ALevelViewBehaviour : public AViewBehaviour {
    REFLECTED(ALevelViewBehaviour);

public:
    /// May be null.
    const Weak<RunInstance>& CurrentRunInstance() const { return _currentRunInstance; }
    /// The level service, taken when the view is linked to its parent.
    const Weak<LevelManager>& GetLevelManager() const { return _levelManager; }
    void LinkRunInstance(RunInstance* run);
    void UnlinkRunInstance();

protected:
    void OnLinked(IParentViewBehaviour& parent) override;
    void OnShow() override;
    void OnHide() override;
    virtual void OnLevelLoaded();
    virtual void OnRunInstanceLinked(RunInstance& run) {}
    virtual void OnRunInstanceWillUnlink(RunInstance& run) {}

private:
    Weak<LevelManager> _levelManager;
    Weak<RunInstance> _currentRunInstance;
};

}  // namespace Entities
