#pragma once

#include "Entities/Prelude.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Korrin {
class ParentAtomicDisplay;
}

namespace Entities {

class RedadInstance;

/// The tower that a RedadInfoWindowController describes.
class RedadInfoWindowContext final : public Object {
public:
    explicit RedadInfoWindowContext(Ref<RedadInstance> instance) : _instance(std::move(instance)) {}

    RedadInstance& GetRedadInstance() const { return *_instance; }

private:
    Ref<RedadInstance> _instance;
};

/// Describes one tower of the run.
class RedadInfoWindowController final : public WindowController<RedadInfoWindowContext> {
    REFLECTED(RedadInfoWindowController);

    void PrepareToOpenWindow(RedadInfoWindowContext& context) override;

    Weak<ParentAtomicDisplay> _RedadInstanceDisplay;
};

}  // namespace Entities
