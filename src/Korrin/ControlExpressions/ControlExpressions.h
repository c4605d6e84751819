#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Korrin/Core/Services/AService.h"

namespace Korrin {

class ScreenDefinition;

/// What a control expression stands for, ready to run. Actions hold nothing but their argument.
class AControlExpressionAction : public virtual Object {
    REFLECTED(AControlExpressionAction);

public:
    /// True when it did what it stands for.
    virtual bool InvokeAction() = 0;
    /// Whether the window that offered the action closes after it.
    virtual bool ShouldCloseWindowOnInvoke() const = 0;
};

/// One kind of control expression: "Prefix*argument". Content lists the handlers on the service.
class AControlExpressionsHandler : public Asset {
    REFLECTED(AControlExpressionsHandler);

public:
    static constexpr char EXPRESSION_SEPARATOR = '*';

    char ExpressionSeparator() const { return EXPRESSION_SEPARATOR; }
    virtual std::string_view ExpressionPrefix() const = 0;
    virtual bool CanHandleExpressions(std::string_view expression) const = 0;
    /// A new action, or null when the expression is not of this kind.
    virtual Ref<AControlExpressionAction> GetAction(std::string_view expression) const = 0;
    /// Split at every separator, empty parts kept; nothing for an empty expression.
    virtual std::vector<std::string> DivideExpression(std::string_view expression) const;

protected:
    /// At least two parts, the first of them the prefix.
    bool HasPrefixAndArgument(std::string_view expression) const;
};

/// Closes every window and changes to a screen: "OpenScreen*MainMenu".
class OpenScreenControlExpressionAction final : public AControlExpressionAction {
    REFLECTED(OpenScreenControlExpressionAction);

public:
    explicit OpenScreenControlExpressionAction(std::string screenId = {}) : _ScreenId(std::move(screenId)) {}
    bool InvokeAction() override;
    bool ShouldCloseWindowOnInvoke() const override { return true; }

private:
    std::string _ScreenId;
};

class OpenScreenControlExpressionsHandler final : public AControlExpressionsHandler {
    REFLECTED(OpenScreenControlExpressionsHandler);

public:
    static constexpr std::string_view PREFIX = "OpenScreen";

    std::string_view ExpressionPrefix() const override { return PREFIX; }
    bool CanHandleExpressions(std::string_view expression) const override { return HasPrefixAndArgument(expression); }
    Ref<AControlExpressionAction> GetAction(std::string_view expression) const override;
    /// For authoring tools: the expression that opens this screen.
    std::string CreateExpression(const ScreenDefinition& screenDefinition) const;
};

/// Opens a window that takes no context: "OpenWindow*Settings".
class OpenWindowControlExpressionAction final : public AControlExpressionAction {
    REFLECTED(OpenWindowControlExpressionAction);

public:
    explicit OpenWindowControlExpressionAction(std::string windowId = {}) : _WindowDefinitionID(std::move(windowId)) {}
    bool InvokeAction() override;
    bool ShouldCloseWindowOnInvoke() const override { return true; }

private:
    std::string _WindowDefinitionID;
};

class OpenWindowControlExpressionsHandler final : public AControlExpressionsHandler {
    REFLECTED(OpenWindowControlExpressionsHandler);

public:
    static constexpr std::string_view PREFIX = "OpenWindow";

    std::string_view ExpressionPrefix() const override { return PREFIX; }
    bool CanHandleExpressions(std::string_view expression) const override { return HasPrefixAndArgument(expression); }
    Ref<AControlExpressionAction> GetAction(std::string_view expression) const override;
};

/// Sends the player to a web page: "OpenWebLink*https://example.org/news". The address comes from news content,
/// which remote data can rewrite, so only http and https with a host get through.
class OpenWebLinkControlExpressionAction final : public AControlExpressionAction {
    REFLECTED(OpenWebLinkControlExpressionAction);

public:
    explicit OpenWebLinkControlExpressionAction(std::string webLink = {}) : _WebLink(std::move(webLink)) {}
    /// What the opener answered: a refused address is no completed action.
    bool InvokeAction() override;
    bool ShouldCloseWindowOnInvoke() const override { return false; }

private:
    std::string _WebLink;
};

class OpenWebLinkControlExpressionsHandler final : public AControlExpressionsHandler {
    REFLECTED(OpenWebLinkControlExpressionsHandler);

public:
    static constexpr std::string_view PREFIX = "OpenWebLink";

    std::string_view ExpressionPrefix() const override { return PREFIX; }
    bool CanHandleExpressions(std::string_view expression) const override;
    Ref<AControlExpressionAction> GetAction(std::string_view expression) const override;
};

/// Shows the offer wall, and toasts when it cannot. It never counts as a completed action, since what the player
/// earns on the wall arrives later through the wall's own balance.
class OpenOfferWallControlExpressionAction final : public AControlExpressionAction {
    REFLECTED(OpenOfferWallControlExpressionAction);

public:
    OpenOfferWallControlExpressionAction() = default;
    OpenOfferWallControlExpressionAction(LocalizedString unavailable, LocalizedString turnedOff,
                                         LocalizedString disabled);
    bool InvokeAction() override;
    bool ShouldCloseWindowOnInvoke() const override { return true; }

    static constexpr std::string_view PLACEMENT = "ControlExpression";

private:
    LocalizedString _CurrentlyUnavailableToast;
    LocalizedString _UnavailableToast;
    LocalizedString _DisabledToast;
};

class OpenOfferWallControlExpressionsHandler final : public AControlExpressionsHandler {
    REFLECTED(OpenOfferWallControlExpressionsHandler);

public:
    static constexpr std::string_view PREFIX = "OpenOfferWall";

    std::string_view ExpressionPrefix() const override { return PREFIX; }
    /// The whole expression is the prefix: the wall takes no argument.
    bool CanHandleExpressions(std::string_view expression) const override { return expression == PREFIX; }
    Ref<AControlExpressionAction> GetAction(std::string_view expression) const override;

private:
    LocalizedString _CurrentlyUnavailableToast;  ///< The wall has nothing loaded.
    LocalizedString _UnavailableToast;           ///< It is loaded but turned off, and failed to show.
    LocalizedString _DisabledToast;              ///< It is turned off.
};

/// Turns control expressions into actions through its handlers, the first that accepts an expression winning.
class ControlExpressionsManager final : public AService<ControlExpressionsManager> {
    REFLECTED(ControlExpressionsManager);

public:
    /// Null when no handler accepts it.
    const AControlExpressionsHandler* CanHandleExpression(std::string_view expression) const;
    /// Null when no handler accepts it.
    Ref<AControlExpressionAction> TryGetExpressionAction(std::string_view expression) const;
    /// For developers: runs the expression and logs whether it did what it stands for.
    void TestExpressionValidity(std::string_view expression) const;

    const std::vector<Ref<AControlExpressionsHandler>>& ExpressionHandlers() const { return _ExpressionHandlers; }

private:
    std::vector<Ref<AControlExpressionsHandler>> _ExpressionHandlers;
};

}  // namespace Korrin
