#pragma once

#include "Korrin/Prelude.h"

namespace Engine {
class Button;
class SizeFitter;
class Text;
}  // namespace Engine

namespace Korrin {

class AToggleableBehaviour;

}  // namespace Korrin

namespace Korrin::inline Debugging::inline Cheats::inline UI::inline TextPreview::inline HorizontalExpand {

/// Lets a text area grow sideways with its text, or keeps it between its anchors.
class BaseHorizontalExpandToggle : public Component {
    REFLECTED(BaseHorizontalExpandToggle);

public:
    bool ExpandEnabled() const { return _ExpandEnabled; }
    void SetExpandEnabled(bool state) { SetExpandState(state); }
    virtual void SetExpandState(bool state);

protected:
    void OnFirstFrame() override { SetExpandState(_ExpandEnabled); }

private:
    Weak<SizeFitter> _ContentSizeFitter;
    bool _ExpandEnabled = false;
};

/// The same at the press of a button.
class HorizontalExpandToggle final : public BaseHorizontalExpandToggle {
    REFLECTED(HorizontalExpandToggle);

public:
    void SetExpandState(bool state) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void HandleToggleChanged() { SetExpandState(!ExpandEnabled()); }

    Weak<Button> _ToggleButton;
    Weak<AToggleableBehaviour> _Toggle;
};

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI::inline TextPreview::inline HorizontalExpand

namespace Korrin::inline Debugging::inline Cheats::inline UI::inline TextPreview {

/// Shows a long text, and copies it. Whoever opened it closes it.
class TextPreviewPopupController final : public Component {
    REFLECTED(TextPreviewPopupController);

public:
    /// An empty text leaves the previous one.
    void ShowText(const std::string& text, const std::string& titleText, bool allowHorizontalExpand);

    ListenerList<> OnCloseEvent;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnCloseEvent.Clear(); }
    void Close() { OnCloseEvent(); }
    void Copy();

    Weak<Button> _CloseButton;
    Weak<Button> _CopyButton;
    Weak<BaseHorizontalExpandToggle> _HorizontalExpandToggle;
    Weak<Text> _TitleText;
    Weak<Text> _MainText;
};

/// Names the popup's template.
class TextPreviewPopupPreset final : public Asset {
    REFLECTED(TextPreviewPopupPreset);

    Ref<TextPreviewPopupController> _PopoverTemplate;
};

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI::inline TextPreview
