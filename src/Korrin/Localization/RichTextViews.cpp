/*
 * Two behaviours for labels. RichVariableParameterApplier wraps named variables of the label's
 * string in a RichTextVariable, on waking, on showing and whenever the string is set while shown,
 * since a new string may bring bare variables. TextLinkAction finds the link under a click, tells
 * its listeners, then opens it or passes it to HandleLinkClick.
 */
#include "Korrin/Localization/RichTextViews.h"

#include "Engine/Device/Device.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT_STRUCT(RichLocalizedStringParamRecord) {
    FIELD(_ParamName);
    FIELD(_Modifiers);
}

REFLECT(RichVariableParameterApplier, AViewBehaviour) {
    FIELD(_LocalizeStringEvent).Required();
    FIELD(_RichParameters);
}

REFLECT(TextLinkAction, Component) {
    FIELD(_OpenUrlInBrowser);
}

namespace {

/// A plain value, as a variable that another can wrap.
class ConstantVariable final : public IStringVariable {
public:
    explicit ConstantVariable(FormatArgument value) : _value(std::move(value)) {}
    FormatArgument SourceValue() const override { return _value; }

private:
    FormatArgument _value;
};

}  // namespace

bool RichVariableParameterApplier::TryApplyRichParameters() {
    // Works on a copy, which goes back to the label only if a variable was wrapped. A second pass
    // over the same string wraps nothing, so a call caused by SetString ends there.
    LocalizedString string = _LocalizeStringEvent->GetString();
    bool replaced = false;
    for (const auto& [name, modifiers] : _RichParameters) {
        const LocalizedString::Variable* variable = string.FindVariable(name);
        if (!variable) continue;
        // A variable that is already wrapped only gets the new modifiers; wrapping it again would
        // nest the tags once more at every show.
        if (auto* rich = Cast<RichTextVariable>(variable->Source.Get())) {
            rich->Modifiers = modifiers;
            continue;
        }
        Ref<IStringVariable> source = variable->Source;
        // A variable set as a plain value has no source, and RichTextVariable needs one to listen
        // to.
        if (!source) source = New<ConstantVariable>(variable->Value);
        string.Set(name, Ref<IStringVariable>(New<RichTextVariable>(source, modifiers)));
        replaced = true;
    }
    if (replaced) _LocalizeStringEvent->SetString(std::move(string));
    return replaced;
}

void RichVariableParameterApplier::OnWake() {
    AViewBehaviour::OnWake();
    TryApplyRichParameters();
}

void RichVariableParameterApplier::OnShow() {
    AViewBehaviour::OnShow();
    // Catches a string that was set while hidden, when nothing was listening.
    TryApplyRichParameters();
    _LocalizeStringEvent->StringSetSignal.AddListener(this, &RichVariableParameterApplier::TryApplyRichParameters);
}

void RichVariableParameterApplier::OnHide() {
    AViewBehaviour::OnHide();
    // The reference is weak, so the label may be gone before this hides.
    if (_LocalizeStringEvent)
        _LocalizeStringEvent->StringSetSignal.RemoveListener(this,
                                                             &RichVariableParameterApplier::TryApplyRichParameters);
}

void TextLinkAction::OnPointerClick(const PointerEvent& event) {
    const std::optional<std::string> id = _text ? _text->LinkAt(event.Position) : std::nullopt;
    if (!id) return;
    // Listeners hear of every link, including those that the browser opens next.
    OnLinkClickedEvent(*id);
    if (_OpenUrlInBrowser && id->starts_with("www.")) {
        Device::OpenUrl("https://" + *id);
    } else if (_OpenUrlInBrowser && (id->starts_with("http://") || id->starts_with("https://"))) {
        Device::OpenUrl(*id);
    } else {
        HandleLinkClick(*id);
    }
}

void TextLinkAction::HandleLinkClick(const std::string& id) {
    // Written whatever the information switch says: a link that nothing handles is worth seeing.
    Debug::LogFormat<true>("Custom link handling for: {}", id);
}

void TextLinkAction::OnWake() {
    _text = GetComponent<Text>();
    // The text has to be a raycast target for clicks to land on it.
    if (_text) _text->SetRaycastTarget(true);
}

}  // namespace Korrin
