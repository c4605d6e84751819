#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

class ColorVisualPreset;
class LocalizedStringVisualPreset;
class SpriteVisualPreset;
class VisualPresetBundle;

/// Has a name for atomic displays to show.
class INameTextSource : public virtual Object {
public:
    virtual std::string Name() const = 0;
};

/// Has a description.
class IDescriptionTextSource : public virtual Object {
public:
    virtual std::string Description() const = 0;
};

/// Has a look.
class IVisualPresetBundleSource : public virtual Object {
public:
    /// May be null.
    virtual const VisualPresetBundle* GetVisualPresetBundle() const = 0;
};

template <class TPreset = void>
class IVisualPresetSource;

/// `IVisualPresetSource<>`: has a preset of some kind.
template <>
class IVisualPresetSource<void> : public virtual Object {};

/// Has a preset of one kind, which wins over that of its bundle.
template <class TPreset>
class IVisualPresetSource : public virtual IVisualPresetSource<> {
public:
    /// The argument only tells the kinds apart, for a class that is a source of several.
    virtual const TPreset* Preset(std::type_identity<TPreset>) const = 0;
};

// The sources of one kind each, whose preset is their own named one.
class ISpritePresetSource : public IVisualPresetSource<SpriteVisualPreset> {
public:
    virtual const SpriteVisualPreset* SpritePreset() const = 0;
    const SpriteVisualPreset* Preset(std::type_identity<SpriteVisualPreset>) const final { return SpritePreset(); }
};

class ILocalizationPresetSource : public IVisualPresetSource<LocalizedStringVisualPreset> {
public:
    virtual const LocalizedStringVisualPreset* LocalizedStringPreset() const = 0;
    const LocalizedStringVisualPreset* Preset(std::type_identity<LocalizedStringVisualPreset>) const final {
        return LocalizedStringPreset();
    }
};

class IColorPresetSource : public IVisualPresetSource<ColorVisualPreset> {
public:
    virtual const ColorVisualPreset* ColorPreset() const = 0;
    const ColorVisualPreset* Preset(std::type_identity<ColorVisualPreset>) const final { return ColorPreset(); }
};

}  // namespace Korrin
