/*
 * Registers the parts of the debug panel with reflection. Each entry names a class and its direct
 * base, and lists just the fields which that class declares: a number display, for example, has
 * its _Title from CheatDisplayBase and its _UpdateProgressImage from CheatsValueDisplay. Where a
 * base and its kinds are both registered here, the base comes first.
 */
#include "Korrin/Cheats/CheatsViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/Toggle.h"

namespace Korrin::inline Debugging::inline Cheats::inline UI {

REFLECT(ACheatsCategoryView, Component) {
    FIELD(_ContentTransform);
    FIELD(_CanvasScaler);
}

// An empty body still registers the type; the class declares no fields of its own.
REFLECT(CheatsCloseButton, CheatBaseButton) {}

REFLECT(CheatsRefreshValuesButton, CheatBaseButton) {}

REFLECT(CheatsToggleOptionsButton, CheatsBaseToggle) {}

REFLECT(CheatsOpenCloseByShaking, Component) {}

REFLECT(CheatsSearchBarController, Component) {
    // The alias lets the reference be found under _NumberSpinner as well, so without it data that
    // uses that name would no longer fill the field.
    FIELD(_InputField).Alias("_NumberSpinner");
    FIELD(_ClearButton);
}

REFLECT(CheatsSelectionController, Component) {
    FIELD(_EditModeToggle);
    FIELD(_ViewToggle);
    // This is a CheatBaseButton, whereas the search bar's field of the same name is a plain
    // Button.
    FIELD(_ClearButton);
}

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI

namespace Korrin::inline Debugging::inline Cheats::inline UI::inline CategoryPath {

REFLECT(CheatCategoryPathDisplay, Component) {
    FIELD(_Title);
    FIELD(_Button);
}

REFLECT(CheatPathView, Component) {
    FIELD(_PathButtonTemplate);
    FIELD(_RootPathTransform);
}

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI::inline CategoryPath

namespace Korrin::inline Debugging::inline Cheats::inline UI {

REFLECT(CheatsCategoryHierarchyView, ACheatsCategoryView) {
    FIELD(_PanelCanvasGroup);
    FIELD(_CheatPathView);
    FIELD(_ClickBlocker);
    FIELD(_OptionsContainer);
    FIELD(_CheatsSelectionController);
    FIELD(_SearchBarController);
    // A flag and not a reference; it is true unless the data says otherwise.
    FIELD(_HideOnBkgClick);
}

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI

namespace Korrin::inline Debugging::inline Cheats::inline UI::inline CustomPanels {

REFLECT(CheatsCustomPanelView, ACheatsCategoryView) {
    FIELD(_CanvasGroup);
    FIELD(_DragHandler);
}

REFLECT(CheatsCustomPanelsContainer, Component) {}

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI::inline CustomPanels

namespace Korrin::inline Debugging::inline Cheats::inline UI {

REFLECT(CheatsUIScaleResetButton, Component) {}

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI

namespace Korrin::inline Debugging::inline Cheats::inline UI::inline ElementDisplays {

// Derives from CheatsBaseToggle, which is what makes every kind of element below selectable.
REFLECT(CheatDisplayBase, CheatsBaseToggle) {
    FIELD(_Title);
    FIELD(_BackgroundImage);
}

REFLECT(CheatsValueDisplay, CheatDisplayBase) {
    FIELD(_UpdateProgressImage);
    FIELD(_DisplayUsagePriority);
}

REFLECT(CheatsBoolDisplay, CheatsValueDisplay) {
    FIELD(_Toggle);
}

REFLECT(CheatsEnumDisplay, CheatsValueDisplay) {
    FIELD(_DisableOnReadOnly);
    FIELD(_Value);
    // A Spinner, which steps by dragging. The number display's _NumberSpinner is a text field
    // instead.
    FIELD(_Spinner);
    FIELD(_UpButton);
    FIELD(_DownButton);
    FIELD(_ContentLayoutElement);
}

REFLECT(IncrementNumberButton, Button) {
    FIELD(_IncrementAmount);
    // The button refers to its number display, which refers back to its two buttons. Both ends are
    // Weak, so the cycle keeps nothing alive.
    FIELD(_CheatsNumberDisplay);
}

REFLECT(NumberSpinnerInputField, TextField) {
    FIELD(_DragSensitivity);
    // Unless set, the limits span the whole range of double. The lower one starts at lowest(), the
    // most negative value, since min() would be the smallest positive one.
    FIELD(_MaxValue);
    FIELD(_MinValue);
}

REFLECT(CheatsNumberDisplay, CheatsValueDisplay) {
    FIELD(_DisableOnReadOnly);
    FIELD(_NumberSpinner);
    FIELD(_UpNumberButton);
    FIELD(_DownNumberButton);
}

REFLECT(CheatsReadOnlyDisplay, CheatsValueDisplay) {
    FIELD(_ValueText);
}

REFLECT(CheatsStringDisplay, CheatsValueDisplay) {
    FIELD(_InputField);
}

REFLECT(CheatsCategoryGroupDisplay, CheatDisplayBase) {
    FIELD(_Container);
    FIELD(_TitleBar);
}

REFLECT(CheatsMethodDisplay, CheatDisplayBase) {
    // CheatDisplayBase offers a toggle but no button, so this class and the two below each hold
    // their own.
    FIELD(_Button);
    FIELD(_ExpandingViewIndicator);
}

REFLECT(CheatsSelectItemDisplay, CheatDisplayBase) {
    FIELD(_Button);
}

REFLECT(CheatsSubCategoryDisplay, CheatDisplayBase) {
    FIELD(_Button);
}

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI::inline ElementDisplays

namespace Korrin::inline Debugging::inline Cheats::inline UI::inline Options {

REFLECT(CheatsDraggableLogsController, Component) {
    // The option is presented by an ordinary flag display, as the scale below is by a number
    // display.
    FIELD(_BoolDisplay);
}

REFLECT(CheatsUIScaleController, Component) {
    FIELD(_NumberDisplay);
}

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI::inline Options

namespace Korrin::inline Debugging {

REFLECT(DrawNormals, Component) {}

}  // namespace Korrin::inline Debugging
