/*
 * Hands one tower instance to an info window: the context keeps it referenced, and the controller
 * receives the context each time it prepares to open.
 */
#pragma once

#include "Entities/Prelude.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Entities {

class RedadInstance;
class RedadInstanceDisplay;

/// The tower that a RedadInfoWindowController describes.
class RedadInfoWindowContext final : public Object {
public:
    explicit RedadInfoWindowContext(Ref<RedadInstance> instance) : _instance(std::move(instance)) {}

    // Dereferences without a check, so the context has to be built with a non-null instance.
    RedadInstance& GetRedadInstance() const { return *_instance; }

private:
    Ref<RedadInstance> _instance;
};

/// Describes one tower of the run.
class RedadInfoWindowController final : public WindowController<RedadInfoWindowContext> {
    REFLECTED(RedadInfoWindowController);

    void PrepareToOpenWindow(RedadInfoWindowContext& context) override;

    Weak<RedadInstanceDisplay> _RedadInstanceDisplay;
};

}  // namespace Entities
