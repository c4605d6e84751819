#pragma once

#include "Engine/Physics/Contacts.h"
#include "Entities/Prelude.h"

namespace Entities {

/// Tells listeners what enters and leaves a trigger, and knows what is inside it.
class ColliderEventPropagator final : public Component, public ITriggerListener {
    REFLECTED(ColliderEventPropagator);

public:
    /// In the order of entry.
    const std::vector<Weak<Collider>>& CurrentColliders() const { return _colliders; }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    Signal<Collider&> ColliderEntered;
    Signal<Collider&> ColliderExited;

private:
    std::vector<Weak<Collider>> _colliders;
};

}  // namespace Entities
