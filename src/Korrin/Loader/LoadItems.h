#pragma once

#include "Engine/Assets/AssetReference.h"
#include "Korrin/Loader/ALoadItemDefinition.h"

namespace Korrin {

/// Creates an object and loads its ILoadable components, all at once.
class ATemplateLoadItemDefinition : public ALoadItemDefinition {
public:
    /// A new instance of the template, in the active scene and without a parent.
    virtual Task<Weak<SceneObject>> CreateInstance() = 0;

protected:
    Task<> LoadContent(ProgressCallback progress) override;
};

/// A template item whose template is loaded with the item.
class TemplateLoadItemDefinition final : public ATemplateLoadItemDefinition {
    REFLECTED(TemplateLoadItemDefinition);

public:
    const Ref<SceneObject>& Template() const { return _Template; }
    bool IsValid() const override { return static_cast<bool>(_Template); }
    Task<Weak<SceneObject>> CreateInstance() override;

private:
    Ref<SceneObject> _Template;
};

/// A template item whose template is loaded only when its turn comes.
class TemplateReferenceLoadItemDefinition final : public ATemplateLoadItemDefinition {
    REFLECTED(TemplateReferenceLoadItemDefinition);

public:
    const AssetReference<SceneObject>& TemplateReference() const { return _TemplateReference; }
    /// It names an asset.
    bool IsReferenceValid() const { return !_TemplateReference.Key().empty(); }
    bool IsValid() const override { return IsReferenceValid(); }
    Task<Weak<SceneObject>> CreateInstance() override;

private:
    AssetReference<SceneObject> _TemplateReference;
};

/// Loads one plain object that is written in the item itself.
class SerializedLoadItemDefinition final : public ALoadItemDefinition {
    REFLECTED(SerializedLoadItemDefinition);

public:
    const Ref<ILoadable>& Target() const { return _Target; }
    bool IsValid() const override { return static_cast<bool>(_Target); }
    /// The target's own load, with the item's progress.
    Task<> LoadContent(ProgressCallback progress) override { return _Target->Load(progress); }

private:
    Ref<ILoadable> _Target;
};

}  // namespace Korrin
