#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// Sits on a template's root, and names further objects whose loadable components a template item loads too.
class TemplateChildLoadableProvider final : public Component {
    REFLECTED(TemplateChildLoadableProvider);

public:
    void Add(SceneObject& object);
    bool Contains(const SceneObject& object) const;

    template <class T>
    std::vector<T*> GetLoadableComponents() const {
        std::vector<T*> found;
        for (const Weak<SceneObject>& object : _LoadableObjects) {
            if (!object) continue;
            for (T* component : object->GetComponents<T>()) found.push_back(component);
        }
        return found;
    }

private:
    std::vector<Weak<SceneObject>> _LoadableObjects;
};

}  // namespace Korrin
