#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Json;
class Reader;
class Writer;
}  // namespace Engine

namespace Korrin {

/// A role in a shared animation, such as a window's backdrop, which each user fills with an object of its own.
class TweenObjectReference final : public Asset {
    REFLECTED(TweenObjectReference);

public:
    /// Set only while a sequence is being built.
    Weak<SceneObject> TempValue;
};

using TweenReferences = OrderedMap<Ref<TweenObjectReference>, Weak<SceneObject>>;

/// Fills roles with objects: `{Ui/Roles/Backdrop: "#Backdrop"}`.
class TweenObjectReferenceValueSet {
public:
    REFLECTED_STRUCT(TweenObjectReferenceValueSet);

    void AssignTempReferences() const;
    void ClearTempReferences() const;
    const TweenReferences& GetReferencesDictionary() const { return _Presets; }

    void ReadFrom(const Json& node, Reader& reader);
    Json WriteTo(Writer& writer) const;

private:
    TweenReferences _Presets;
};

/// Marks what supplies the targets of tweens.
class ITweenTargetProvider {};

/// Has roles to fill.
class ITweenReferencesHolder {
public:
    virtual const TweenReferences& GetReferencesDictionary() const = 0;

protected:
    ~ITweenReferencesHolder() = default;
};

}  // namespace Korrin
