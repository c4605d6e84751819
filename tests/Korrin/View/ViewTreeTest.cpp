/*
 * A small tree of recording views checks how show, hide, events and links travel between a parent
 * view and its children. Each view appends a sign and its object's name to one shared string, so
 * an expected trace such as "+A+P" states both who reacted and in which order. The fixture builds
 * parent P with the leaves A, B and C, and the tests then show, move, destroy or relink them.
 * Taking the trace also empties it, so a check sees just what happened since the previous one.
 */
#include "Engine/Reflection/Reflect.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Behaviour/DelayToken.h"
#include "Support/EngineTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Shared by the views of this file and by its tests, since a view has no way to reach the fixture.
// It therefore outlives a single test.
std::string trace;

// Writes "+" when shown, "-" when hidden and "?" when asked to handle an event. The base is a
// parameter so that leaves and parents record in the same way; members of that dependent base need
// this-> to be found.
template <class Base>
class Traced : public Base {
public:
    // Runs in the middle of the parent's cascade, after the "+" is written, so the trace keeps the
    // entry even if the callback throws or destroys the view.
    std::function<void()> WhenShown;

    void KeepParentWhenMoved() { this->_RelinkOnParentChange = false; }

protected:
    void OnShow() override {
        trace += "+" + this->Owner().Name();
        if (WhenShown) WhenShown();
    }
    void OnHide() override { trace += "-" + this->Owner().Name(); }
    // An event named after the view's object counts as handled and stops there. Other names return
    // false, which lets the event climb on to the parent.
    bool HandleGameEvent(std::string_view eventID, const Ref<Object>&) override {
        trace += "?" + this->Owner().Name();
        return eventID == this->Owner().Name();
    }
};

using Leaf = Traced<AViewBehaviour>;
using Branch = Traced<ParentViewBehaviour>;

class ViewTreeTest : public EngineTest {
protected:
    // The member initializers below run before this body, so clearing here drops what an earlier
    // test left as well as anything written while the tree was built.
    ViewTreeTest() { trace.clear(); }

    // The object is placed under its parent before the view is added, so the view can find that
    // parent as it arrives. A null parent makes a root object.
    template <class View>
    static View& Add(const std::string& name, Component* parent) {
        return SceneObject::Create(name, parent ? &parent->Owner() : nullptr).AddComponent<View>();
    }
    static std::string Take() { return std::exchange(trace, ""); }

    // Members are initialized in the order of declaration, so P must stay above the leaves that
    // take its address. The references point to components that belong to their scene objects.
    Branch& P = Add<Branch>("P", nullptr);
    Leaf& A = Add<Leaf>("A", &P);
    Leaf& B = Add<Leaf>("B", &P);
    Leaf& C = Add<Leaf>("C", &P);
};

TEST_F(ViewTreeTest, AViewIsShownWhileItsParentWantsItAndItIsActiveAndNotForcedHidden) {
    B.Owner().SetActive(false);
    C.SetForceHidden(true);
    Take();
    P.OnShowView(nullptr);
    // The repeated show must add nothing to the trace. Children come before their parent in it,
    // and B and C are missing because one is inactive and the other forced hidden.
    P.OnShowView(nullptr);
    EXPECT_EQ(Take(), "+A+P");

    B.Owner().SetActive(true);
    C.SetForceHidden(false);
    // Disabling the component does not hide the view: no "-A" appears here, and A still writes its
    // "-" when the tree is destroyed.
    A.SetEnabled(false);
    Add<Leaf>("D", &P);
    EXPECT_EQ(Take(), "+B+C+D");

    P.Owner().DestroyImmediately();
    EXPECT_EQ(Take(), "-A-B-C-D-P");
}

TEST_F(ViewTreeTest, ACascadeSkipsNobodyWhenAChildLeavesOrFails) {
    // A leaves the child list while P is walking it. B must still get its turn, although it moves
    // into A's place.
    A.WhenShown = [&] { A.Owner().DestroyImmediately(); };
    B.WhenShown = [] { throw Exception("Broken"); };
    P.OnShowView(nullptr);

    EXPECT_EQ(Take(), "+A-A+B+C+P");
    // The failure is logged twice, first the exception itself and then the parent's note about it,
    // while C and P are shown regardless.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Broken"), HasSubstr("OnShowInternal Error caught in child")));
}

TEST_F(ViewTreeTest, AChildMayHideItsParentWhileBeingShown) {
    A.WhenShown = [&] { P.OnHideView(nullptr); };
    P.OnShowView(nullptr);
    // P never finished being shown, so it may write neither "+P" nor "-P". What the leaves write
    // on the way is left open; just their final state is fixed.
    EXPECT_THAT(Take(), testing::Not(HasSubstr("P")));
    EXPECT_FALSE(A.IsVisible() || B.IsVisible() || P.IsVisible());
}

TEST_F(ViewTreeTest, AMovedViewFollowsItsNewParentAndSendsItsEventsThere) {
    Branch& inner = Add<Branch>("Q", &P);
    // Q is the newest child but not a Leaf, so the search by type passes over it and finds C.
    EXPECT_EQ(P.GetLastChildBehaviourOfType<Leaf>(), &C);
    A.Owner().SetParent(&inner.Owner());
    EXPECT_FALSE(P.IsViewBehaviorLinked(A));
    EXPECT_EQ(EventBehaviour::GetLastChildBehaviourOfType<Leaf>(&inner), &A);
    EXPECT_EQ(EventBehaviour::GetLastChildBehaviourOfType<Leaf>(nullptr), nullptr);

    A.SendGameEvent("anything");
    // The last argument makes the event start at the parent, so A is not asked. Q handles its own
    // name and P never hears of it, whereas "anything" climbed through A, Q and P unhandled.
    A.SendGameEvent("Q", nullptr, true);
    EXPECT_EQ(Take(), "?A?Q?P?Q");

    A.Owner().SetParent(nullptr);
    EXPECT_FALSE(A.IsLinked());
}

TEST_F(ViewTreeTest, TheManualListFollowsTheLinkTypes) {
    A.SetLinkType(ViewBehaviourLinkType::Manual);
    // Setting the same type again must not list A twice. Leaving Manual takes it off the list, and
    // refreshing the link keeps B's single entry.
    A.SetLinkType(ViewBehaviourLinkType::Manual);
    B.SetLinkType(ViewBehaviourLinkType::Manual);
    EXPECT_THAT(P.ManualChildViewBehaviours(), ElementsAre(&A, &B));

    A.SetLinkType(ViewBehaviourLinkType::External);
    EXPECT_THAT(P.ManualChildViewBehaviours(), ElementsAre(&B));
    B.RefreshEditorParentLink();
    EXPECT_THAT(P.ManualChildViewBehaviours(), ElementsAre(&B));
}

TEST_F(ViewTreeTest, ADelayedCascadeResumesWhereItsBudgetRanOut) {
    // The two forced executions go to A and B, so the call returns false with C still waiting.
    const auto token = New<DelayToken>(2, 0.0f);
    EXPECT_FALSE(P.OnShowViewDelayed(nullptr, *token));
    EXPECT_EQ(Take(), "+A+B");

    // The refilled token carries on with C instead of starting again at A. One execution is left
    // over, and the result turns true because no child remains. P itself writes no "+" in either
    // call.
    token->RemainingForcedExecutions = 2;
    EXPECT_TRUE(P.OnShowViewDelayed(nullptr, *token));
    EXPECT_EQ(Take(), "+C");
}

// A new child takes its parent's state when it links, unless the parent is still undecided or in the middle of a
// cascade, which reaches the newcomer by itself.
TEST_F(ViewTreeTest, ALinkedChildTakesItsParentsStateAndIsLinkedOnce) {
    Leaf& undecided = Add<Leaf>("D", &P);
    EXPECT_EQ(undecided.GetShowState(), ShowState::Undefined);
    EXPECT_EQ(Take(), "");

    // E links while P is still showing A. It is not shown on the spot, which would put it right
    // after A, but waits at the end of the list behind D, and the link is reported with a warning.
    A.WhenShown = [&] { Add<Leaf>("E", &P); };
    P.OnShowView(nullptr);
    EXPECT_EQ(Take(), "+A+B+C+D+E+P");
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("].LinkViewBehavior - state change in progress (")));

    A.WhenShown = nullptr;
    Add<Leaf>("F", &P);
    EXPECT_EQ(Take(), "+F");
    // Linking again still counts as success, and the warning ends with the path of the parent that
    // already holds the view.
    EXPECT_TRUE(P.LinkViewBehavior(A));
    EXPECT_THAT(TakeWarnings(),
                ElementsAre(testing::AllOf(HasSubstr("].LinkViewBehavior - ViewBehavior already linked ("),
                                           testing::EndsWith(" - /P)"))));

    P.OnHideView(nullptr);
    Take();
    Leaf& late = Add<Leaf>("G", &P);
    EXPECT_EQ(late.GetShowState(), ShowState::Hidden);
    EXPECT_EQ(P.GetLastChildBehaviourOfType<Leaf>(), &late);
}

TEST_F(ViewTreeTest, AViewThatKeepsItsParentStaysLinkedWhenMovedAndAStrangersUnlinkChangesNothing) {
    Branch& other = Add<Branch>("Q", nullptr);
    // Must come before the move, since changing the object's parent is what triggers the
    // relinking.
    A.KeepParentWhenMoved();
    A.Owner().SetParent(&other.Owner());
    EXPECT_TRUE(P.IsViewBehaviorLinked(A));
    EXPECT_FALSE(other.IsViewBehaviorLinked(A));

    Leaf& stranger = Add<Leaf>("S", &other);
    const size_t children = P.ChildEventBehaviors().size();
    // The stranger belongs to Q, so P has to ignore a request to unlink it: P's child count and
    // the stranger's own link both stay as they were.
    P.SendGameEvent(EventBehaviour::UNLINK_REQUEST_EVENT, &stranger);
    EXPECT_EQ(P.ChildEventBehaviors().size(), children);
    EXPECT_TRUE(other.IsViewBehaviorLinked(stranger));
}

}  // namespace
}  // namespace Korrin
