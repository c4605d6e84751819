#include "App/Playtest/AutoPlayer.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Entities/GameTest.h"
#include "Korrin/Tutorials/TutorialOverlay.h"

namespace Entities {
namespace {

/// A new player's tutorials, on each shape of screen.
class SkipButtonTest : public GameTest, public testing::WithParamInterface<Vector2Int> {
public:
    static SceneObject& Overlay() { return Scene::FindComponents<TutorialOverlay>().at(0)->Owner(); }
    static SceneObject& SkipButton() { return *Overlay().Find("Content/SafeArea/SkipTutorial"); }
    static bool OffersSkip() { return SkipButton().ActiveInHierarchy(); }
    static std::string Says() { return Overlay().Find("Content/Speech")->GetComponentInChildren<Text>()->PlainText(); }

    /// What the button hides of the screen: the words that it shows anywhere, and the speech.
    static std::vector<std::string> WhatSkipHides() {
        const Rect button = RectTransform::Of(SkipButton()).ScreenRect();
        std::vector<std::string> hidden;
        const std::string says = Says();
        SceneObject& speech = *Overlay().Find("Content/Speech");
        if (speech.ActiveInHierarchy() && RectTransform::Of(speech).ScreenRect().Overlaps(button))
            hidden.push_back("the speech");
        for (Text* text : Canvases::VisibleTexts()) {
            if (text->Owner().IsChildOf(SkipButton()) || Canvas::RootOf(text->Owner())->Mode() == CanvasMode::World)
                continue;
            const std::optional<Rect> ink = text->InkScreenRect();
            if (ink && ink->Overlaps(button)) hidden.push_back(text->PlainText());
        }
        for (std::string& what : hidden) what = fmt::format("{} (while it says '{}')", what, says);
        return hidden;
    }
};

TEST_P(SkipButtonTest, HidesNoWordsNorTheSpeechOnAnyStep) {
    Launch({.Size = GetParam(), .NewPlayer = true});
    std::set<std::string> looked;
    std::vector<std::string> hidden;
    // The player waits for the button on each step before following the hand.
    App::AutoPlayer::PlayRuns(Play(), 3, App::AutoPlayer::Upgrades::Buy, [&] {
        if (!Play().RunUntil(&OffersSkip, 5) || !looked.insert(Says()).second) return;
        Play().Wait(0.5);
        for (std::string& what : WhatSkipHides()) hidden.push_back(std::move(what));
    });
    EXPECT_THAT(hidden, testing::IsEmpty());
    // The battle's welcome, the first choice of skills and the boost; the menu's chest, upgrade and next stage, and the
    // hero's and the quests' places on the bar; the second battle's aiming, and the daily gifts.
    EXPECT_GE(looked.size(), 10u) << fmt::format("{}", fmt::join(looked, " | "));
}

INSTANTIATE_TEST_SUITE_P(Shapes, SkipButtonTest,
                         testing::Values(Vector2Int(540, 960), Vector2Int(540, 1260), Vector2Int(720, 960)),
                         [](const testing::TestParamInfo<Vector2Int>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}  // namespace
}  // namespace Entities
