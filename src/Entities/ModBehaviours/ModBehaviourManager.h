#pragma once

#include "Entities/ModBehaviours/IModBehaviour.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/Loader/ILoadable.h"

namespace Korrin::inline Modifiers {
class ModifierManager;
}  // namespace Korrin::inline Modifiers

namespace Entities {

/// Keeps one running behaviour for each definition, from its first requester until its last one lets go.
class ModBehaviourManager final : public AServiceManager<ModBehaviourManager>, public IDependencyOwner {
    REFLECTED(ModBehaviourManager);

public:
    /// Starts the instance unless its definition runs already. False for none, or a requester that is listed.
    bool Add(const Ref<IModBehaviourInstance>& instance, const Object* requester);
    /// False when the requester is not listed.
    bool Remove(const IModBehaviourDefinition& definition, const Object* requester);
    bool Remove(const Ref<IModBehaviourInstance>& instance, const Object* requester);
    void RemoveAll();

    TypeSet GetDependencies() const override;

protected:
    /// Takes the modifier manager, before it registers.
    void OnWake() override;

private:
    struct InstanceContainer {
        Ref<IModBehaviourInstance> Instance;
        std::vector<ObjectId> Requesters;
    };

    std::vector<InstanceContainer>::iterator Find(ObjectId definition);
    bool Remove(ObjectId definition, const Object* requester);

    void Stop(IModBehaviourInstance& instance);

    Weak<ModifierManager> _modifierManager;
    std::vector<InstanceContainer> _containers;
};

}  // namespace Entities
