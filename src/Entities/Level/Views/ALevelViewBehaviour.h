#pragma once

#include "Entities/Prelude.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Entities {

class RunInstance;

/// A view that follows the current run for as long as it is shown.
class ALevelViewBehaviour : public AViewBehaviour {
    REFLECTED(ALevelViewBehaviour);

public:
    /// May be null.
    const Weak<RunInstance>& CurrentRunInstance() const { return _currentRunInstance; }
    void LinkRunInstance(RunInstance* run);
    void UnlinkRunInstance();

protected:
    void OnShow() override;
    void OnHide() override;
    virtual void OnLevelLoaded();
    virtual void OnRunInstanceLinked(RunInstance& run) {}
    virtual void OnRunInstanceWillUnlink(RunInstance& run) {}

private:
    Weak<RunInstance> _currentRunInstance;
};

}  // namespace Entities
