/*
 * Exposes a dialog's look, buttons and answers to reflection; ComplexDialogSetup has no entry
 * here, as it is constructed in code from a DialogSetup and a delegate.
 */
#include "Korrin/View/Windows/Util/DialogSetup.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {
inline namespace View {
inline namespace Window {
inline namespace Util {
inline namespace DialogWindow {

REFLECT(BoolDialogResult, Object) {
    type.Shorthand("Value");
    FIELD(_Value);
}

REFLECT(IntDialogResult, Object) {
    type.Shorthand("Value");
    FIELD(_Value);
}

REFLECT_STRUCT(DialogButtonPreset) {
    FIELD(_Visual);
    FIELD(_Result);
}

REFLECT(DialogSetup, Asset) {
    FIELD(_Visual);
    FIELD(_ButtonPresets);
}

}  // namespace DialogWindow
}  // namespace Util
}  // namespace Window
}  // namespace View
}  // namespace Korrin
