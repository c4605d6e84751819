#pragma once

#include "Engine/Math/Color.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Engine {
class Graphic;
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Korrin {

class ColorStylePreset;
class SpriteStylePreset;

/// Shows or hides a graphic on its own object by state, and styles it while it is shown.
class AGraphicToggle : public AToggleableBehaviour {
    REFLECTED(AGraphicToggle);

public:
    bool VisibleOnState = true;
    bool VisibleOffState = true;
    bool ChangeColor = false;

protected:
    /// False when the graphic is missing or hidden.
    bool Show(Graphic* graphic) const;
    /// The graphic on the toggle's own object, looked up until there is one.
    template <class T>
    T* Cached(Weak<T>& cache) const {
        if (!cache) cache = GetComponent<T>();
        return cache.Get();
    }
};

/// Gives the image on its object the state's sprite and colour.
class ToggleImage final : public AGraphicToggle {
    REFLECTED(ToggleImage);

public:
    bool ChangeSprite = false;
    Ref<Sprite> OnSprite;
    Ref<Sprite> OffSprite;
    Color OnStateColor = Color::WHITE;
    Color OffStateColor{0.5f, 0.5f, 0.5f};

    void UpdateState(bool immediate) override;

private:
    Weak<Image> _image;
};

/// The same from shared styles; a missing one changes nothing.
class ToggleImageStyle final : public AGraphicToggle {
    REFLECTED(ToggleImageStyle);

public:
    bool ChangeSprite = false;
    Ref<SpriteStylePreset> OnSprite;
    Ref<SpriteStylePreset> OffSprite;
    Ref<ColorStylePreset> OnColor;
    Ref<ColorStylePreset> OffColor;

    void UpdateState(bool immediate) override;

private:
    Weak<Image> _image;
};

/// Gives the text on its object the state's colour.
class ToggleText final : public AGraphicToggle {
    REFLECTED(ToggleText);

public:
    Color OnStateColor = Color::WHITE;
    Color OffStateColor{0.5f, 0.5f, 0.5f};

    void UpdateState(bool immediate) override;

private:
    Weak<Text> _text;
};

/// The same from shared styles.
class ToggleTextStyle final : public AGraphicToggle {
    REFLECTED(ToggleTextStyle);

public:
    Ref<ColorStylePreset> OnColor;
    Ref<ColorStylePreset> OffColor;

    void UpdateState(bool immediate) override;

private:
    Weak<Text> _text;
};

/// One object of a ToggleList, with the image and the text on it.
class Togglable final : public IToggleable {
public:
    REFLECTED_STRUCT(Togglable);

    /// Activate and Deactivate are for the object, Enable and Disable for its image and text.
    enum class VisibilityChange { Ignore = 0, Activate = 1, Deactivate = 2, Enable = 3, Disable = 4 };

    bool State() const override { return _state; }
    void SetState(bool state, bool immediate = false) override;
    SceneObject* Target() const { return _target.Get(); }
    /// Also takes the image and the text on it, none for none.
    void SetTarget(SceneObject* target);

    bool ChangeVisibility = false;
    VisibilityChange OnStateSet = VisibilityChange::Ignore;
    VisibilityChange OffStateSet = VisibilityChange::Ignore;
    bool ChangeSprite = false;
    Ref<SpriteStylePreset> OnSprite;
    Ref<SpriteStylePreset> OffSprite;
    bool ChangeColor = false;
    Ref<ColorStylePreset> OnColor;
    Ref<ColorStylePreset> OffColor;

private:
    /// False when it hides the target.
    bool ApplyVisibility(Image* image, Text* text) const;

    Weak<SceneObject> _target;
    /// Taken from the target when content names only that.
    Weak<Image> _targetImage;
    Weak<Text> _targetText;
    bool _state = false;
};

/// Styles several objects, and then passes its state on to other toggles.
class ToggleList final : public AToggleableBehaviour {
    REFLECTED(ToggleList);

public:
    std::string ToggleID;  ///< A note for authors.
    std::vector<Togglable> Toggles;
    std::vector<Weak<AToggleableBehaviour>> ToggleableBehaviours;

    void UpdateState(bool immediate) override;
};

}  // namespace Korrin
