#pragma once

#include <limits>

#include "Engine/UI/Button.h"
#include "Engine/UI/TextField.h"
#include "Korrin/Cheats/CheatControls.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class Image;
class LayoutElement;
class Text;
}  // namespace Engine

// The parts of the debug panel. The game never opens it, so they hold their authored references and do nothing.

namespace Korrin::inline Debugging::inline Cheats::inline UI::inline ElementDisplays {
class CheatsNumberDisplay;
}  // namespace Korrin::inline Debugging::inline Cheats::inline UI::inline ElementDisplays

namespace Korrin::inline Debugging::inline Cheats::inline UI {

/// What the views of a category share; only its kinds are made.
class ACheatsCategoryView : public Component {
    REFLECTED(ACheatsCategoryView);

public:
    Weak<RectTransform> ContentTransform() const { return _ContentTransform; }
    Weak<Canvas> Scaler() const { return _CanvasScaler; }

protected:
    ACheatsCategoryView() = default;

private:
    Weak<RectTransform> _ContentTransform;
    Weak<Canvas> _CanvasScaler;
};

/// Closes the panel.
class CheatsCloseButton final : public CheatBaseButton {
    REFLECTED(CheatsCloseButton);
};

/// Reads the shown values again.
class CheatsRefreshValuesButton final : public CheatBaseButton {
    REFLECTED(CheatsRefreshValuesButton);
};

/// Shows the panel's options.
class CheatsToggleOptionsButton final : public CheatsBaseToggle {
    REFLECTED(CheatsToggleOptionsButton);
};

/// Marks the panel as one that a shake opens.
class CheatsOpenCloseByShaking final : public Component {
    REFLECTED(CheatsOpenCloseByShaking);
};

/// The search bar.
class CheatsSearchBarController final : public Component {
    REFLECTED(CheatsSearchBarController);

    Weak<TextField> _InputField;
    Weak<Button> _ClearButton;
};

/// The controls with which elements are picked.
class CheatsSelectionController final : public Component {
    REFLECTED(CheatsSelectionController);

    Weak<CheatsBaseToggle> _EditModeToggle;
    Weak<CheatsBaseToggle> _ViewToggle;
    Weak<CheatBaseButton> _ClearButton;
};

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI

namespace Korrin::inline Debugging::inline Cheats::inline UI::inline CategoryPath {

/// One step of the path to a category.
class CheatCategoryPathDisplay final : public Component {
    REFLECTED(CheatCategoryPathDisplay);

public:
    Weak<Text> Title() const { return _Title; }
    Weak<Button> GetButton() const { return _Button; }

private:
    Weak<Text> _Title;
    Weak<Button> _Button;
};

/// The path to the shown category.
class CheatPathView final : public Component {
    REFLECTED(CheatPathView);

public:
    Weak<CheatCategoryPathDisplay> PathButtonTemplate() const { return _PathButtonTemplate; }
    Weak<RectTransform> RootPathTransform() const { return _RootPathTransform; }

private:
    Weak<CheatCategoryPathDisplay> _PathButtonTemplate;
    Weak<RectTransform> _RootPathTransform;
};

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI::inline CategoryPath

namespace Korrin::inline Debugging::inline Cheats::inline UI {

/// The panel itself.
class CheatsCategoryHierarchyView final : public ACheatsCategoryView {
    REFLECTED(CheatsCategoryHierarchyView);

    Weak<CanvasGroup> _PanelCanvasGroup;
    Weak<CheatPathView> _CheatPathView;
    Weak<Button> _ClickBlocker;
    Weak<SceneObject> _OptionsContainer;
    Weak<CheatsSelectionController> _CheatsSelectionController;
    Weak<CheatsSearchBarController> _SearchBarController;
    bool _HideOnBkgClick = true;
};

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI

namespace Korrin::inline Debugging::inline Cheats::inline UI::inline CustomPanels {

/// A panel of picked elements.
class CheatsCustomPanelView final : public ACheatsCategoryView {
    REFLECTED(CheatsCustomPanelView);

    Weak<CanvasGroup> _CanvasGroup;
    Weak<SimpleDragHandler> _DragHandler;
};

/// Holds the custom panels.
class CheatsCustomPanelsContainer final : public Component {
    REFLECTED(CheatsCustomPanelsContainer);
};

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI::inline CustomPanels

namespace Korrin::inline Debugging::inline Cheats::inline UI {

/// Beside a button: the one that resets the panel's scale.
class CheatsUIScaleResetButton final : public Component {
    REFLECTED(CheatsUIScaleResetButton);
};

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI

namespace Korrin::inline Debugging::inline Cheats::inline UI::inline ElementDisplays {

/// One element of a category.
class CheatDisplayBase : public CheatsBaseToggle {
    REFLECTED(CheatDisplayBase);

public:
    Weak<Text> Title() const { return _Title; }
    Weak<Graphic> BackgroundImage() const { return _BackgroundImage; }

protected:
    CheatDisplayBase() = default;

private:
    Weak<Text> _Title;
    Weak<Graphic> _BackgroundImage;
};

/// An element that shows a value.
class CheatsValueDisplay : public CheatDisplayBase {
    REFLECTED(CheatsValueDisplay);

public:
    int DisplayUsagePriority() const { return _DisplayUsagePriority; }

protected:
    CheatsValueDisplay() = default;

private:
    Weak<Image> _UpdateProgressImage;
    int _DisplayUsagePriority = 0;
};

/// A flag.
class CheatsBoolDisplay final : public CheatsValueDisplay {
    REFLECTED(CheatsBoolDisplay);

public:
    Weak<Toggle> GetToggle() const { return _Toggle; }

private:
    Weak<Toggle> _Toggle;
};

/// An enumerator.
class CheatsEnumDisplay final : public CheatsValueDisplay {
    REFLECTED(CheatsEnumDisplay);

    std::vector<Weak<SceneObject>> _DisableOnReadOnly;
    Weak<Text> _Value;
    Weak<Spinner> _Spinner;
    Weak<Button> _UpButton;
    Weak<Button> _DownButton;
    Weak<LayoutElement> _ContentLayoutElement;
};

/// Steps a number.
class IncrementNumberButton final : public Button {
    REFLECTED(IncrementNumberButton);

public:
    double IncrementAmount() const { return _IncrementAmount; }
    void SetIncrementAmount(double amount) { _IncrementAmount = amount; }

private:
    double _IncrementAmount = 1;
    Weak<CheatsNumberDisplay> _CheatsNumberDisplay;
};

/// The text of a number, with its limits.
class NumberSpinnerInputField final : public TextField {
    REFLECTED(NumberSpinnerInputField);

public:
    float DragSensitivity() const { return _DragSensitivity; }
    void SetDragSensitivity(float sensitivity) { _DragSensitivity = sensitivity; }
    double MaxValue() const { return _MaxValue; }
    void SetMaxValue(double value) { _MaxValue = value; }
    double MinValue() const { return _MinValue; }
    void SetMinValue(double value) { _MinValue = value; }

private:
    float _DragSensitivity = 0.01f;
    double _MaxValue = std::numeric_limits<double>::max();
    double _MinValue = std::numeric_limits<double>::lowest();
};

/// A number.
class CheatsNumberDisplay final : public CheatsValueDisplay {
    REFLECTED(CheatsNumberDisplay);

    std::vector<Weak<SceneObject>> _DisableOnReadOnly;
    Weak<NumberSpinnerInputField> _NumberSpinner;
    Weak<IncrementNumberButton> _UpNumberButton;
    Weak<IncrementNumberButton> _DownNumberButton;
};

/// A value that cannot be changed.
class CheatsReadOnlyDisplay final : public CheatsValueDisplay {
    REFLECTED(CheatsReadOnlyDisplay);

public:
    Weak<Text> ValueText() const { return _ValueText; }

private:
    Weak<Text> _ValueText;
};

/// A text.
class CheatsStringDisplay final : public CheatsValueDisplay {
    REFLECTED(CheatsStringDisplay);

public:
    Weak<TextField> InputField() const { return _InputField; }

private:
    Weak<TextField> _InputField;
};

/// Elements under a title.
class CheatsCategoryGroupDisplay final : public CheatDisplayBase {
    REFLECTED(CheatsCategoryGroupDisplay);

public:
    Weak<RectTransform> Container() const { return _Container; }

private:
    Weak<RectTransform> _Container;
    Weak<SceneObject> _TitleBar;
};

/// A function to run.
class CheatsMethodDisplay final : public CheatDisplayBase {
    REFLECTED(CheatsMethodDisplay);

public:
    Weak<Button> GetButton() const { return _Button; }

private:
    Weak<Button> _Button;
    Weak<SceneObject> _ExpandingViewIndicator;
};

/// An item to choose.
class CheatsSelectItemDisplay final : public CheatDisplayBase {
    REFLECTED(CheatsSelectItemDisplay);

public:
    Weak<Button> GetButton() const { return _Button; }

private:
    Weak<Button> _Button;
};

/// A category to enter.
class CheatsSubCategoryDisplay final : public CheatDisplayBase {
    REFLECTED(CheatsSubCategoryDisplay);

public:
    Weak<Button> GetButton() const { return _Button; }

private:
    Weak<Button> _Button;
};

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI::inline ElementDisplays

namespace Korrin::inline Debugging::inline Cheats::inline UI::inline Options {

/// The option that lets custom panels be dragged.
class CheatsDraggableLogsController final : public Component {
    REFLECTED(CheatsDraggableLogsController);

public:
    const Weak<CheatsBoolDisplay>& BoolDisplay() const { return _BoolDisplay; }

private:
    Weak<CheatsBoolDisplay> _BoolDisplay;
};

/// The option that scales the panel.
class CheatsUIScaleController final : public Component {
    REFLECTED(CheatsUIScaleController);

public:
    const Weak<CheatsNumberDisplay>& NumberDisplay() const { return _NumberDisplay; }

private:
    Weak<CheatsNumberDisplay> _NumberDisplay;
};

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI::inline Options

namespace Korrin::inline Debugging {

/// Marks a mesh whose normals the tools show.
class DrawNormals final : public Component {
    REFLECTED(DrawNormals);
};

}  // namespace Korrin::inline Debugging
