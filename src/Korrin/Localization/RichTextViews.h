#pragma once

#include <string>
#include <vector>

#include "Engine/UI/PointerEvents.h"
#include "Korrin/Localization/RichTextVariables.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Korrin {

/// How one variable of a localized string is decorated.
struct RichLocalizedStringParamRecord {
    REFLECTED_STRUCT(RichLocalizedStringParamRecord);

    std::string _ParamName;
    RichTextModifiers _Modifiers;
};

/// Decorates variables of a label's localized string, so that no translator has to write mark-up.
class RichVariableParameterApplier final : public AViewBehaviour {
    REFLECTED(RichVariableParameterApplier);

public:
    /// True when some variable had yet to be decorated.
    bool TryApplyRichParameters();

private:
    void OnWake() override;
    void OnShow() override;
    void OnHide() override;

    /// The text whose localized string carries the variables.
    Weak<Text> _LocalizeStringEvent;
    std::vector<RichLocalizedStringParamRecord> _RichParameters;
};

/// Makes the links in the text of its object take taps.
class TextLinkAction : public Component, public IPointerClickHandler {
    REFLECTED(TextLinkAction);

public:
    void OnPointerClick(const PointerEvent& event) override;

    /// Told the link's id.
    using LinkAction = ListenerList<std::string>;
    LinkAction OnLinkClickedEvent;

protected:
    /// For a link that is not opened in the browser.
    virtual void HandleLinkClick(const std::string& id);
    void OnWake() override;

private:
    bool _OpenUrlInBrowser = true;
    Weak<Text> _text;  ///< The one on the object, found when it wakes; the canvas above it places the click.
};

}  // namespace Korrin
