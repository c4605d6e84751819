#pragma once

#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Scene.h"
#include "Korrin/Conditions/ConditionBases.h"
#include "Korrin/Core/EnhancedDataAsset.h"

namespace Korrin {

/// Names an object that a step points at, without knowing its scene.
class ATutorialSceneObjectReference : public EnhancedDataAsset {
    REFLECTED(ATutorialSceneObjectReference);

public:
    /// Null while there is none.
    virtual SceneObject* GetValue() = 0;
};

/// The object of any component of that class.
template <class T>
class ATutorialSceneObjectReferenceByType : public ATutorialSceneObjectReference {
public:
    SceneObject* GetValue() override {
        if (_storedReference) return _storedReference.Get();
        const std::vector<T*> found = Scene::FindComponents<T>();
        if (!found.empty()) _storedReference = &found.front()->Owner();
        return _storedReference.Get();
    }

private:
    Weak<SceneObject> _storedReference;
};

/// The object that a TutorialTarget marks with this id; of several, the one that has been active the longest.
class TutorialTargetID final : public ATutorialSceneObjectReference {
    REFLECTED(TutorialTargetID);

public:
    SceneObject* GetValue() override { return _marked.empty() ? nullptr : _marked.front().Get(); }

private:
    friend class TutorialTarget;

    std::vector<Weak<SceneObject>> _marked;
};

/// Lets tutorials find its object: `!TutorialTarget Tutorials/Targets/Play`.
class TutorialTarget final : public Component {
    REFLECTED(TutorialTarget);

private:
    void OnEnable() override { _ID->_marked.push_back(Marked()); }
    void OnDisable() override { std::erase(_ID->_marked, Marked()); }
    Weak<SceneObject> Marked() const { return _Object ? _Object : Weak<SceneObject>(&Owner()); }

    Ref<TutorialTargetID> _ID;
    Weak<SceneObject> _Object;  ///< Marked in place of its own: a button, say, for as long as its badge shows.
};

/// Holds while there is such an object.
class TutorialTargetCondition final : public ABoolCondition {
    REFLECTED(TutorialTargetCondition);

    bool GetValue() const override { return _Target->GetValue() != nullptr; }

    Ref<ATutorialSceneObjectReference> _Target;
};

}  // namespace Korrin
