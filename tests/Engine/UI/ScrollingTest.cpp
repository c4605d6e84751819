/*
 * Swipes, flings and jumps through scroll views, recycled lists and carousels and checks where
 * they come to rest. Scroll views are read by their offset and lists by the data indexes of their
 * active cells; the carousel works through a scroller whose value signal moves the cells. Small
 * test classes play the game's side: a data source with a count that can be changed, and a cell
 * that remembers what it was last given.
 */
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CarouselScroller.h"
#include "Engine/UI/CarouselView.h"
#include "Engine/UI/ListView.h"
#include "Engine/UI/RectTransform.h"
#include "TouchTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class ScrollViewTest : public TouchTest {
protected:
    /// A button of 1000 behind a viewport of 400, inside a page that scrolls sideways.
    ScrollView& ShowView() {
        // The button lies under the finger, so a drag that also counted as a click would show in
        // _clicks.
        Show(R"(
  - name: Page
    components: [!ScrollView {Content: "#Wide", Horizontal: true}]
    children:
      - name: Wide
        components: [!RectTransform {Anchor: StretchLeft, Size: [2000, 0]}]
        children:
          - name: View
            components: [!RectTransform {Anchor: Left, Size: [540, 400]}, !RectMask {}, !ScrollView {Content: "#Tall"}]
            children:
              - {name: Tall, components: [!RectTransform {Anchor: StretchTop, Size: [0, 1000]}, !Graphic {}, !Button {}]})");
        Get<Button>("Page/Wide/View/Tall").ClickedSignal.AddListener(Self(), [this] { ++_clicks; });
        return Get<ScrollView>("Page/Wide/View");
    }

    int _clicks = 0;
};

TEST_F(ScrollViewTest, AFlingCoastsAndARestingFingerDoesNot) {
    ScrollView& view = ShowView();
    Press(MIDDLE);
    MoveBy({0, 120});
    // The finger rests for half a second, so no speed is left at the release and the view stays
    // put; the second drag, let go while moving, coasts on.
    RunFrames(30);
    Release();
    RunSeconds(1);
    EXPECT_NEAR(view.Offset().y, 108, 1);

    Press(MIDDLE);
    MoveBy({0, 60}, 5);
    Release();
    RunSeconds(4);
    EXPECT_GT(view.Offset().y, 350);
    EXPECT_EQ(view.Velocity(), Vector2{});
    EXPECT_EQ(_clicks, 0);
    Tap();
    EXPECT_EQ(_clicks, 1);
}

TEST_F(ScrollViewTest, TheEndsGiveAndSpringBackButStopTheWheel) {
    ScrollView& view = ShowView();
    Press(MIDDLE);
    MoveBy({0, -300});
    // Past the end the content follows at less than half the finger's way: 300 of drag give under
    // 150.
    EXPECT_THAT(view.Offset().y, testing::AllOf(testing::Lt(-50), testing::Gt(-150)));
    Release();
    RunSeconds(1);
    EXPECT_NEAR(view.NormalizedPosition().y, 1, 1e-4);

    Input::Driver::Move(Input::MOUSE_FINGER, MIDDLE);
    // The wheel acts on what lies under the mouse, hence the move before it. The furthest offset
    // is 1000 - 400 = 600, and the wheel stops there within a frame instead of overshooting.
    Input::Driver::TurnWheel({0, -100});
    RunFrames();
    EXPECT_NEAR(view.Offset().y, 600, 0.01);
}

TEST_F(ScrollViewTest, ADragGoesToTheViewThatScrollsThatWay) {
    ScrollView& view = ShowView();
    Press(MIDDLE);
    MoveBy({-150, 40});
    EXPECT_GT(Get<ScrollView>("Page").Offset().x, 100);
    EXPECT_EQ(view.Offset().y, 0);
}

class Rows final : public IListDataSource {
public:
    int Count = 1000;
    Ref<ListCell> Template;

    int GetNumberOfCells(ListView&) override { return Count; }
    float GetCellViewSize(ListView&, int) override { return Template->Size().y; }
    // The list hands out a cell for the template, which may be one recycled from another row, so
    // the row's index is not needed here.
    ListCell* GetCellView(ListView& list, int) override { return &list.GetCellView(*Template); }
};

class ListViewTest : public TouchTest {
protected:
    /// Rows of 90 with gaps of 10, in a viewport of 400.
    ListView& ShowList() {
        Show(R"(
  - name: List
    components: [!RectTransform {Size: [300, 400]}, !Graphic {}, !ListView {Content: "#Rows", Spacing: 10}]
    children: [{name: Rows, components: [!RectTransform {}]}])");
        _rows->Template = LoadText<ListCell>("components: [!RectTransform {Size: [0, 90]}, !ListCell {}]");
        Get<ListView>("List").SetDataSource(_rows.Get());
        RunFrames();
        return Get<ListView>("List");
    }
    std::vector<int> Shown() {
        std::vector<int> shown;
        for (const ListCell* cell : Get<ListView>("List").ActiveCells()) shown.push_back(cell->DataIndex());
        return shown;
    }

    Ref<Rows> _rows = New<Rows>();
};

TEST_F(ListViewTest, AFewCellsServeEveryItem) {
    ListView& list = ShowList();
    std::vector<int> recycled;
    list.CellWillRecycleSignal.AddListener(Self(), [&](ListCell& cell) { recycled.push_back(cell.DataIndex()); });
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3));

    // Row 500 runs from 50000 to 50090, and its middle, 50045, goes to the middle of the viewport,
    // which then shows 49845 to 50245: parts of rows 498 and 502 and all between.
    list.JumpToDataIndex(500, {.ViewOffset = 0.5f, .CellOffset = 0.5f});
    EXPECT_THAT(recycled, ElementsAre(0, 1, 2, 3));
    ASSERT_THAT(Shown(), ElementsAre(498, 499, 500, 501, 502));
    const Rect middle = list.ActiveCells()[2]->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_LT(Distance(middle.Center(), MIDDLE) + Distance(middle.Size(), {300, 90}), 0.1f);

    // An index beyond the last is brought back to the end of the list.
    list.JumpToDataIndex(5000);
    EXPECT_EQ(list.LastVisibleIndex(), 999);
    EXPECT_EQ(list.NormalizedScrollPosition(), 1);
    EXPECT_EQ(list.Content().Owner().ChildCount(), 5);
}

TEST_F(ListViewTest, AReloadKeepsThePlaceAndTheCellsAndSurvivesLosingItems) {
    ListView& list = ShowList();
    list.JumpToDataIndex(1);
    const std::vector<ListCell*> before = list.ActiveCells();
    list.ReloadKeepingPosition();
    EXPECT_EQ(list.ActiveCells(), before);
    EXPECT_THAT(Shown(), ElementsAre(1, 2, 3, 4));

    // Two rows no longer fill the viewport, so the old place cannot be kept and both are shown.
    for (const size_t count : {2, 0}) {
        _rows->Count = static_cast<int>(count);
        list.ReloadKeepingPosition();
        RunFrames();
        EXPECT_EQ(Shown().size(), count);
    }
}

TEST_F(ListViewTest, AGlideEitherCompletesOrIsInterrupted) {
    ListView& list = ShowList();
    std::string heard;
    const ListJump glide{.Seconds = 0.3f,
                         .Completed = {Self(), [&] { heard += "completed "; }},
                         .Interrupted = {Self(), [&] { heard += "interrupted "; }}};
    list.JumpToDataIndex(20, glide);
    RunSeconds(0.5);
    EXPECT_EQ(list.FirstVisibleIndex(), 20);

    list.JumpToDataIndex(90, glide);
    RunSeconds(0.1);
    // The touch comes a third of the way into the glide of 0.3 s; the list must stay there, and
    // the half second after would show it gliding on.
    Tap();
    RunSeconds(0.5);
    EXPECT_THAT(list.FirstVisibleIndex(), testing::AllOf(testing::Gt(20), testing::Lt(90)));
    EXPECT_EQ(heard, "completed interrupted ");
}

class LetterCell final : public CarouselCell<char> {
    REFLECTED(LetterCell);

public:
    char Letter = 0;
    float Place = 0;

    void UpdateContent(const char& letter) override { Letter = letter; }
    void UpdatePosition(float position) override { Place = position; }
};
REFLECT(LetterCell, ACarouselCell) {}

class LetterCarousel final : public CarouselView<char> {
    REFLECTED(LetterCarousel);

public:
    using CarouselView::UpdateContents;

private:
    void OnInitialize() override {
        // Ties the cells to the scroller, which must sit on the same object; without it a swipe
        // would move the position and leave the cells where they were.
        GetComponent<CarouselScroller>()->ValueChangedSignal.AddListener(this, &LetterCarousel::UpdatePosition);
    }
};
REFLECT(LetterCarousel, ACarouselView) {}

using CarouselTest = TouchTest;

TEST_F(CarouselTest, ASwipeSettlesOnAnItemAndNeverBeyondTheLast) {
    AddContent("Letter", "components: [!LetterCell {}]");
    Show(R"(
  - name: Letters
    components: [!Graphic {}, !CarouselScroller {DragPerItem: 200}, !LetterCarousel {CellTemplate: Letter, CellInterval: 0.4}])");
    auto& carousel = Get<LetterCarousel>("Letters");
    auto& scroller = Get<CarouselScroller>("Letters");
    carousel.UpdateContents({'a', 'b', 'c', 'd', 'e'});
    scroller.SetTotalCount(5);
    const auto swipe = [&](float distance) {
        Press(MIDDLE);
        MoveBy({distance, 0});
        Release();
        RunSeconds(1.5);
    };

    swipe(-30);
    EXPECT_EQ(scroller.Position(), 0);
    // 90 of 200 is 0.45 of an item, less than half, and still moves on to the next, so the
    // distance is not simply rounded; the 30 before it springs back.
    swipe(-90);
    EXPECT_EQ(scroller.Position(), 1);
    swipe(-2000);
    EXPECT_EQ(scroller.Position(), 4);

    // Item 4 rests at 0.5 and its neighbours lie 0.4 apart: item 3 at 0.1, item 2 at -0.3 and out
    // of view.
    ASSERT_EQ(carousel.VisibleCells().size(), 2);
    EXPECT_EQ(Cast<LetterCell>(carousel.CellAt(4))->Letter, 'e');
    EXPECT_FLOAT_EQ(Cast<LetterCell>(carousel.CellAt(4))->Place, 0.5f);
    EXPECT_NEAR(Cast<LetterCell>(carousel.CellAt(3))->Place, 0.1f, 1e-5);
    EXPECT_LE(carousel.CellContainer().ChildCount(), 3);
}

}  // namespace
}  // namespace Engine
