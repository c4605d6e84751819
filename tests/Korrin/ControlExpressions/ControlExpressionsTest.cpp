/*
 * Checks how a text such as "OpenWindow*Notice" becomes an action and what that action does. The
 * manager asks its handlers which of them takes the expression; the handler judges the form alone
 * and makes an action, and InvokeAction then reports whether the thing really happened. Tests
 * build the manager with four handlers and watch opened addresses, windows, toasts and logged
 * errors. An expression can thus be accepted and still fail when it is invoked.
 */
#include "Korrin/ControlExpressions/ControlExpressions.h"

#include "Engine/Device/Device.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Windows/WindowTest.h"

namespace Korrin {
namespace {

class ControlExpressionsTest : public WindowTest {
protected:
    ControlExpressionsTest() {
        Define("Notice", "!BaseWindowController {}");
        Start();
        // The handlers are given without fields, so the offer wall falls back on its own toast
        // texts.
        AddService<ControlExpressionsManager>(
            "{ExpressionHandlers: [!OpenScreenControlExpressionsHandler {}, !OpenWindowControlExpressionsHandler {}, "
            "!OpenWebLinkControlExpressionsHandler {}, !OpenOfferWallControlExpressionsHandler {}]}");
        // Notes each address that is passed on, so a refused link shows as a missing entry.
        Device::UrlOpenedSignal().AddListener(Self(), [this](const std::string& url) { opened.push_back(url); });
    }

    // Relies on the constructor having added the service, since the pointer is dereferenced
    // directly.
    static ControlExpressionsManager& Expressions() { return *AGame::Service<ControlExpressionsManager>(); }

    /// The prefix of the handler that takes it; empty when none does.
    static std::string HandlerOf(const std::string& expression) {
        const AControlExpressionsHandler* handler = Expressions().CanHandleExpression(expression);
        return handler ? std::string(handler->ExpressionPrefix()) : "";
    }

    std::vector<std::string> opened;
};

TEST_F(ControlExpressionsTest, EachKindAcceptsOnlyItsOwnForm) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"OpenScreen*MainMenu", "OpenScreen"},
        {"OpenScreen", ""},
        {"OpenWindow*Notice", "OpenWindow"},
        {"OpenWindow**Notice", "OpenWindow"},  // The empty second part is its argument.
        {"openwindow*Notice", ""},
        {"OpenOfferWall", "OpenOfferWall"},
        {"OpenOfferWall*now", ""},
        {"OpenWebLink*https://example.org/news", "OpenWebLink"},
        {"OpenWebLink*http://example.org", "OpenWebLink"},
        {"OpenWebLink*https://", ""},
        {"OpenWebLink*file:///etc/passwd", ""},
        {"OpenWebLink*javascript:alert(1)", ""},
        {"OpenWebLink*news/frost", ""},
        {"OpenWebLink*https://example.org/a b", ""},
        {"OpenWebLink", ""},
        {"", ""},
    };
    for (const auto& [expression, prefix] : cases) EXPECT_EQ(HandlerOf(expression), prefix) << expression;

    // What an authoring tool writes for a screen is what the screen handler takes.
    AddContent("Screens/Forge", "!AssetScreenDefinition {}");
    // The expression uses only the last part of the asset's path: "Screens/Forge" becomes "Forge".
    const std::string forge =
        New<OpenScreenControlExpressionsHandler>()->CreateExpression(*Assets::Load<ScreenDefinition>("Screens/Forge"));
    EXPECT_EQ(forge, "OpenScreen*Forge");
    EXPECT_EQ(HandlerOf(forge), "OpenScreen");
}

TEST_F(ControlExpressionsTest, AWebLinkOpensWhatTheOpenerTakesAndSaysWhenItRefuses) {
    // A link is cut at its first separator, so the address ends there.
    const Ref<AControlExpressionAction> link = Expressions().TryGetExpressionAction("OpenWebLink*https://a.org/x*y");
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->InvokeAction());
    // A link leaves the window it was pressed in open, where opening a window asks for the current
    // one to close.
    EXPECT_FALSE(link->ShouldCloseWindowOnInvoke());
    EXPECT_THAT(opened, testing::ElementsAre("https://a.org/x"));

    // An action made for an address that the opener refuses does not count as done.
    EXPECT_FALSE(New<OpenWebLinkControlExpressionAction>("file:///etc/passwd")->InvokeAction());
    // Both actions are made directly, past the handler's check, so the refusal has to come from
    // InvokeAction itself.
    EXPECT_FALSE(New<OpenWebLinkControlExpressionAction>("https://a.org/x y")->InvokeAction());
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ControlExpressionsTest, AWindowOpensByItsIdAndAnUnknownOneOpensNothing) {
    const Ref<AControlExpressionAction> known = Expressions().TryGetExpressionAction("OpenWindow*Notice");
    EXPECT_TRUE(known->InvokeAction());
    EXPECT_TRUE(known->ShouldCloseWindowOnInvoke());
    // The action only requests the window; it takes frames until it counts as opened.
    RunFrames(2);
    EXPECT_TRUE(Windows().IsWindowOpened(*Definition("Notice")));

    // The handler accepts the form without looking the id up, so there is an action to call, and
    // the unknown id shows only in its result.
    EXPECT_FALSE(Expressions().TryGetExpressionAction("OpenWindow*Nowhere")->InvokeAction());
    EXPECT_FALSE(Expressions().TryGetExpressionAction("OpenScreen*Nowhere")->InvokeAction());
}

// The developer's check runs what it finds, and calls valid only an action that did what it stands for: an offer wall
// never does, even when it shows.
TEST_F(ControlExpressionsTest, TheValidityCheckRunsTheActionAndJudgesByItsResult) {
    // The first two have the same valid form and differ only in whether the window exists. The
    // third fails already for want of an id, and the fourth is accepted but its action reports
    // false.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"OpenWindow*Notice", "Valid expression!"},
        {"OpenWindow*Nowhere", "Invalid or unsupported expression!"},
        {"OpenScreen", "Invalid or unsupported expression!"},
        {"OpenOfferWall", "Invalid or unsupported expression!"},
    };
    for (const auto& [expression, verdict] : cases) {
        // Clears the messages of the previous case, whose verdict could otherwise satisfy this
        // check.
        TakeErrors();
        Expressions().TestExpressionValidity(expression);
        EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr(verdict))) << expression;
    }
    RunFrames(2);
    EXPECT_TRUE(Windows().IsWindowOpened(*Definition("Notice"))) << "the valid one was run";
}

TEST_F(ControlExpressionsTest, TheOfferWallNeverCountsAsDoneAndSaysWhyItDidNotShow) {
    std::vector<std::string> toasts;
    Device::ToastSignal().AddListener(Self(), [&](const std::string& text, bool) { toasts.push_back(text); });
    const Ref<AControlExpressionAction> wall = New<OpenOfferWallControlExpressionAction>(
        LocalizedString("Test/Unavailable"), LocalizedString("Test/Off"), LocalizedString("Test/Disabled"));
    EXPECT_FALSE(wall->InvokeAction());
    EXPECT_EQ(toasts.size(), 2u);  // Before the attempt and after it failed.
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("[Offer wall button] Failed to show on Click")));

    // The toasts of the first action must not count towards the second.
    toasts.clear();
    EXPECT_FALSE(Expressions().TryGetExpressionAction("OpenOfferWall")->InvokeAction());
    EXPECT_THAT(toasts, testing::ElementsAre("Currently unavailable", "Currently unavailable"))
        << "a handler without toast texts of its own";
    TakeErrors();
}

using BareControlExpressionsTest = KorrinTest;

TEST_F(BareControlExpressionsTest, WithoutHandlersNothingIsAccepted) {
    // Added without fields, so its handler list is empty. Asking it gives a null handler and an
    // empty action, and does not throw.
    const ControlExpressionsManager& bare = AddService<ControlExpressionsManager>();
    EXPECT_EQ(bare.CanHandleExpression("OpenWindow*Notice"), nullptr);
    EXPECT_FALSE(bare.TryGetExpressionAction("OpenOfferWall"));
}

}  // namespace
}  // namespace Korrin
