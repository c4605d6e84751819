/*
 * Records the pointer and selection events that an object hears and compares their exact order for
 * taps, drags, cancelled touches, covers and held taps. A recorder turns callbacks into words, and
 * Take hands them over and empties it, so an expectation covers only what happened since the one
 * before. The card is hit through its child Face, whose events reach the recorder on the parent;
 * Cover comes later in the canvas and lies on top once active.
 */
#include "Engine/UI/EventSystem.h"

#include "Engine/Format/Strings.h"
#include "TouchTest.h"

namespace Engine {
namespace {

class EventRecorder final : public Component,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerClickHandler,
                            public IPointerEnterHandler,
                            public IPointerExitHandler,
                            public ISelectHandler,
                            public IDeselectHandler {
public:
    std::string Take() { return Strings::Join(std::exchange(_heard, {}), " "); }

    void OnPointerDown(const PointerEvent&) override { _heard.push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { _heard.push_back("up"); }
    void OnPointerClick(const PointerEvent&) override { _heard.push_back("click"); }
    void OnPointerEnter(const PointerEvent&) override { _heard.push_back("enter"); }
    void OnPointerExit(const PointerEvent&) override { _heard.push_back("exit"); }
    void OnSelect(const PointerEvent*) override { _heard.push_back("select"); }
    // The cause is null when no pointer brought the change, and the two words keep a press
    // elsewhere apart from a deselection by code.
    void OnDeselect(const PointerEvent* cause) override { _heard.push_back(cause ? "deselect(pointer)" : "deselect"); }

private:
    std::vector<std::string> _heard;
};

class EventSystemTest : public TouchTest {
protected:
    EventRecorder& ShowCard() {
        Show(R"(
  - name: Card
    components: [!RectTransform {Size: [100, 100]}]
    children: [{name: Face, components: [!Graphic {}]}]
  - {name: Cover, active: false, components: [!Graphic {}]})");
        return Get<Component>("Card").Owner().AddComponent<EventRecorder>();
    }
};

TEST_F(EventSystemTest, OnlyAPressThatEndsOnItsObjectIsAClick) {
    EventRecorder& card = ShowCard();
    Tap();
    EXPECT_EQ(card.Take(), "enter down up click exit");

    Press(MIDDLE);
    // The card reaches 50 from its middle, so 200 leaves it: exit comes while the finger is down,
    // up still goes to the object that was pressed, and no click follows.
    MoveBy({200, 0});
    Release();
    EXPECT_EQ(card.Take(), "enter down exit up");

    Press(MIDDLE);
    Input::Driver::CancelTouches();
    RunFrames();
    EXPECT_EQ(card.Take(), "enter down up exit");

    Press(MIDDLE);
    Get<Component>("Cover").Owner().SetActive(true);
    Release();
    EXPECT_EQ(card.Take(), "enter down exit up");
}

// A cover that came by itself, as a popup does, lets a tap that began before it land where it began; a tap that begins
// once it is there meets it, as any cover.
TEST_F(EventSystemTest, ACoverThatCameByItselfLetsATapThatBeganBeforeItThrough) {
    EventRecorder& card = ShowCard();
    SceneObject& cover = Get<Component>("Cover").Owner();
    Press(MIDDLE);
    cover.SetActive(true);
    // Without this call the same steps give no click, as in the test before; exit and up stay as
    // they were and only the click is added.
    EventSystem::LetEarlierTapsThrough(cover);
    Release();
    EXPECT_EQ(card.Take(), "enter down exit up click");

    Press(MIDDLE);
    Release();
    EXPECT_EQ(card.Take(), "") << "the cover takes a new tap";

    cover.SetActive(false);
    Press(MIDDLE);
    cover.SetActive(true);
    EventSystem::LetEarlierTapsThrough(cover);
    MoveBy({200, 0});
    Release();
    EXPECT_EQ(card.Take(), "enter down exit up") << "a finger that wandered off is no tap";
}

// Something that has just appeared takes no tap for its first half second: a tap then reaches nothing at all, neither
// the newcomer nor what lies beneath. One that holds only itself leaves the rest of the screen alone.
TEST_F(EventSystemTest, WhatHasJustAppearedTakesNoTapForHalfASecond) {
    EventRecorder& card = ShowCard();
    SceneObject& cover = Get<Component>("Cover").Owner();
    EventRecorder& covering = cover.AddComponent<EventRecorder>();
    cover.SetActive(true);
    // Screen reach holds back down, up and click everywhere, so the card beneath counts as held
    // too; enter and exit are still heard.
    EventSystem::HoldTaps(cover, EventSystem::HoldReach::Screen);
    // A tap takes two frames; ten more make the next come 0.2 s later.
    for (const double at : {0.0, 0.2, 0.4}) {
        if (at > 0) RunFrames(10);
        Tap();
        EXPECT_EQ(covering.Take(), "enter exit") << "a tap at " << at << " s";
        EXPECT_GT(EventSystem::TapsHeldFor(&card.Owner()), 0);
    }
    // Twelve frames a round at 60 a second put the taps at 0, 0.2 and 0.4 s, inside the half
    // second; this wait brings the fourth to 0.6 s.
    RunFrames(10);
    EXPECT_EQ(EventSystem::TapsHeldFor(&cover), 0);
    Tap();
    EXPECT_EQ(covering.Take(), "enter down up click exit") << "at 0.6 s the tap is the player's own";
    EXPECT_EQ(card.Take(), "");

    // A cover that goes at once leaves the screen free.
    cover.SetActive(false);
    EventSystem::HoldTaps(cover, EventSystem::HoldReach::Screen);
    Tap();
    EXPECT_EQ(card.Take(), "enter down up click exit");

    // A held object keeps its own taps only; a tap that began before the hold goes on.
    EventSystem::HoldTaps(card.Owner(), EventSystem::HoldReach::Object);
    Tap();
    EXPECT_EQ(card.Take(), "enter exit");
    EXPECT_EQ(EventSystem::TapsHeldFor(&cover), 0);
    // Thirty frames are the half second, so the earlier hold has run out before the next press.
    RunFrames(30);
    Press(MIDDLE);
    EventSystem::HoldTaps(card.Owner(), EventSystem::HoldReach::Object);
    Release();
    EXPECT_EQ(card.Take(), "enter down up click exit");
}

TEST_F(EventSystemTest, ATapReachesAnObjectAtTheFirstPointThatNothingCovers) {
    Show(R"(
  - name: Card
    components: [!RectTransform {Size: [100, 100]}]
    children: [{name: Face, components: [!Graphic {}]}]
  - {name: Badge, components: [!RectTransform {Size: [20, 20]}, !Graphic {}]})");
    const SceneObject& card = Get<Component>("Card").Owner().AddComponent<EventRecorder>().Owner();
    // The badge reaches 10 from the middle and the card 50, so 30 and 40 to the right are free
    // card. The answer follows the order of the list, not nearness: with 40 put first, 40 is
    // returned.
    const Vector2 outside{20, 20}, uncovered = MIDDLE + Vector2(30, 0), further = MIDDLE + Vector2(40, 0);
    EXPECT_FALSE(EventSystem::TapReaches(card, MIDDLE));
    EXPECT_TRUE(EventSystem::TapReaches(card, uncovered));
    EXPECT_EQ(EventSystem::FirstPointReaching(card, std::vector{outside, MIDDLE, uncovered, further}), uncovered);
    EXPECT_EQ(EventSystem::FirstPointReaching(card, std::vector{further, uncovered}), further);
    EXPECT_EQ(EventSystem::FirstPointReaching(card, std::vector{outside, MIDDLE}), std::nullopt);
}

TEST_F(EventSystemTest, APressOutsideTheSelectedObjectDeselectsIt) {
    EventRecorder& card = ShowCard();
    EventSystem::SetSelectedObject(&card.Owner());
    Tap();
    EXPECT_EQ(EventSystem::SelectedObject(), &card.Owner());
    // A press on the selected object itself leaves it selected; this one, on empty screen,
    // deselects it.
    Tap({10, 10});
    EXPECT_EQ(card.Take(), "select enter down up click exit deselect(pointer)");
}

TEST_F(EventSystemTest, CollidersHearPointersUnlessTheInterfaceCoversThem) {
    ShowCard();
    Spawn("{position: [0, 0, -5], components: [!Camera {}, !PhysicsRaycaster {}]}");
    auto& box = Spawn("components: [!BoxCollider {Size: [2, 2, 2]}]").AddComponent<EventRecorder>();

    Press(MIDDLE);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(FINGER));
    Release();
    EXPECT_EQ(box.Take(), "");

    // 100 to the right is past the card's edge at 50 but still over the box as the camera sees it,
    // so the press goes through to the collider.
    Press(MIDDLE + Vector2(100, 0));
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    Release();
    EXPECT_EQ(box.Take(), "enter down up click exit");
}

}  // namespace
}  // namespace Engine
