/*
 * Runs the game's start-up and checks what it leaves behind: load order, opening counts, saved
 * settings, volume limits, loading text and the retry after a failed screen. The helpers turn a
 * load item into the objects it brings up and walk its sorting dependencies, which lets the first
 * test compare declared needs with the real order. Listener records global events as text, so
 * their order shows in one string. Tests that replace content add it before launching, because the
 * launch reads it.
 */
#include <set>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Localization/Localization.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/GameTest.h"
#include "Entities/Global/Game.h"
#include "Entities/Global/LoaderController.h"
#include "Entities/Global/SoundManager.h"
#include "Entities/Global/Vibrator.h"
#include "Korrin/Loader/LoadItems.h"
#include "Korrin/Loader/LoadSetupDefinition.h"
#include "Korrin/Loader/LoaderDisplay.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/Utils/FrameRateSetting/FrameRateSetter.h"

namespace Entities {
namespace {

using testing::Contains;
using testing::HasSubstr;

/// The components or the object that an item brings up.
std::vector<Object*> PartsOf(ALoadItemDefinition& item) {
    // A serialized item names one existing object, while the other kinds carry a template whose
    // whole tree counts.
    if (const auto* plain = Cast<SerializedLoadItemDefinition>(&item)) return {plain->Target().Get()};
    const auto* direct = Cast<TemplateLoadItemDefinition>(&item);
    // An item that is neither serialized nor a direct template is taken for a template reference,
    // so a further kind of definition needs its own branch before this one.
    const Ref<SceneObject> root =
        direct ? direct->Template() : Cast<TemplateReferenceLoadItemDefinition>(&item)->TemplateReference().Load();
    // Components on inactive children are included, so a service counts as provided even if its
    // object starts switched off.
    return root->GetComponentsInChildren<Object>(Inactive::Include);
}

// A part provides a service by being an instance of its type, or by standing in for it and listing
// that type among those it represents.
bool Provides(ALoadItemDefinition& item, const Type& service) {
    return std::ranges::any_of(PartsOf(item), [&](Object* part) {
        const auto* representative = Cast<IDependencyRepresentative>(part);
        return service.IsInstance(part) || (representative && representative->GetRepresentedTypes().Contains(service));
    });
}

// Searches depth first through direct and indirect dependencies, starting with the item's
// predecessors and not its own parts. The shared set lets each item be examined once, which also
// ends a cycle: if A needs B and C, and both need D, the second visit to D fails the insert and
// returns false.
bool IsProvidedBefore(ALoadItemDefinition& item, const Type& service, std::set<ALoadItemDefinition*>& seen) {
    return std::ranges::any_of(item.GetSortingDependencies(), [&](const Ref<ALoadItemDefinition>& earlier) {
        return seen.insert(earlier.Get()).second &&
               (Provides(*earlier, service) || IsProvidedBefore(*earlier, service, seen));
    });
}

class Listener final : public Object {
public:
    // The trailing space makes both events in order read "first completed", so a swapped order
    // fails the comparison too.
    void OnFirstOpen(const EventFirstAppOpen&) { Heard += "first "; }
    void OnCompleted(const EventLoadCompleted&) { Heard += "completed"; }

    std::string Heard;
};

using StartUpTest = GameTest;

TEST_F(StartUpTest, EveryManagerLoadsAfterWhatItDeclares) {
    Launch();
    int declared = 0;
    for (const auto& item : Assets::Load<LoadSetupDefinition>("Load/Setup")->GetValidLoadItemsSorted()) {
        for (Object* part : PartsOf(*item)) {
            const auto* owner = Cast<IDependencyOwner>(part);
            // A part that declares no dependencies yields an empty set and is passed over.
            for (const Type* service : owner ? owner->GetDependencies() : TypeSet()) {
                // Each service needs a fresh set, since an item already visited for one service
                // must be looked at again for the next.
                std::set<ALoadItemDefinition*> seen;
                EXPECT_TRUE(IsProvidedBefore(*item, *service, seen))
                    << item->Key() << " needs " << service->Name() << ", and must depend on the item that loads it";
                ++declared;
            }
        }
    }
    // Without this, a setup in which no part declares anything would pass with no check made.
    EXPECT_GT(declared, 0);
}

TEST_F(StartUpTest, CountsOpeningsAndAnnouncesOnlyTheFirst) {
    Launch();
    for (const int opening : {1, 2}) {
        {
            // A new listener per pass starts with empty text. It registers after the launch but
            // before the wait for the menu, to catch events sent while loading.
            const auto listener = New<Listener>();
            AGame::GlobalEventAggregator().Register(listener.Get(), &Listener::OnFirstOpen);
            AGame::GlobalEventAggregator().Register(listener.Get(), &Listener::OnCompleted);
            WaitForMenu();
            EXPECT_EQ(listener->Heard, opening == 1 ? "first completed" : "completed");
        }
        EXPECT_EQ(Game::Instance()->AppOpenCount()->GetValue(), opening);
        EXPECT_EQ(Game::Instance()->IsFirstOpen(), opening == 1);
        EXPECT_EQ(Game::Instance()->IsFirstOpenInCurrentVersion(), opening == 1);
        // The restart turns the next pass into opening 2. The app version is the same there, so
        // both first-open answers become false together.
        Play().Restart();
    }
}

TEST_F(StartUpTest, SettingsSurviveARestart) {
    Boot().Tap("Settings");
    EXPECT_EQ(FrameRateSetter::GetTargetFps(), 60);
    Play().WaitFor("Language");
    // One tap per control moves each setting off its starting value; the checks after the restart
    // expect 30 instead of 60 frames, German, vibration off and music at half.
    for (const char* control : {"Music", "Vibration", "FrameRate", "Language"}) Play().Tap(control);

    Restart();
    EXPECT_EQ(FrameRateSetter::GetTargetFps(), 30);
    EXPECT_EQ(Engine::Localization::SelectedLocale().Code(), "de");
    EXPECT_FALSE(Vibrator::IsEnabled());
    EXPECT_FLOAT_EQ(AGame::Service<ISoundManager>()->MusicVolume(), 0.5f);
    // The mixer holds decibels, so the saved half volume has to be converted before it is
    // compared. Effects were not touched and stay at 1.
    EXPECT_EQ(Assets::Load<AudioMixer>("Audio/Mixer/Main")->GetFloat("MusicVolume"), AudioMixer::ToDecibels(0.5f));
    EXPECT_FLOAT_EQ(AGame::Service<SoundManager>()->EffectsVolume(), 1);
}

// A slider may ask for more than full, or for the volume it already shows: the mixer and the listeners hear only a
// real change, the channel's own signal first.
TEST_F(StartUpTest, AVolumeStaysWithinFullAndSilentAndOnlyAChangeIsHeard) {
    Boot();
    SoundManager& sound = *AGame::Service<SoundManager>();
    const auto mixer = Assets::Load<AudioMixer>("Audio/Mixer/Main");
    std::vector<std::string> heard;
    sound.MusicVolumeChangedSignal.AddListener(&sound, [&](float v) { heard.push_back(fmt::format("music {}", v)); });
    sound.EffectsVolumeChangedSignal.AddListener(&sound,
                                                 [&](float v) { heard.push_back(fmt::format("effects {}", v)); });
    sound.VolumeChangedSignal.AddListener(&sound, [&](VolumeType type, float v) {
        heard.push_back(fmt::format("{} {}", type == VolumeType::Music ? "any music" : "any effects", v));
    });

    sound.SetMusicVolume(0.25f);
    // This differs from 0.25 by about one ten-millionth, too little to count as a change, so
    // nothing is heard.
    sound.SetMusicVolume(0.2500001f);
    // 1.5 is cut to 1 and heard as 1. The next call asks for 1 through the general setter and is
    // silent, since the volume is there already.
    sound.SetMusicVolume(1.5f);
    sound.SetVolume(VolumeType::Music, 1.0f);
    sound.SetEffectsVolume(-2);
    // Five calls give three real changes (0.25, 1 and 0), each heard twice: on the channel's own
    // signal, then on the shared one.
    EXPECT_THAT(heard, testing::ElementsAre("music 0.25", "any music 0.25", "music 1", "any music 1", "effects 0",
                                            "any effects 0"));
    EXPECT_FLOAT_EQ(sound.GetVolume(VolumeType::Music), 1);
    EXPECT_EQ(mixer->GetFloat("MusicVolume"), AudioMixer::ToDecibels(1));
    EXPECT_EQ(mixer->GetFloat("EffectsVolume"), AudioMixer::ToDecibels(0));
    EXPECT_TRUE(sound.IsMuted(VolumeType::Effects));
    EXPECT_FALSE(sound.IsMuted(VolumeType::Music));
    // A value that names no channel throws instead of falling back to one of them.
    EXPECT_THROW(sound.GetVolume(static_cast<VolumeType>(2)), std::out_of_range);
}

TEST_F(StartUpTest, TheLoadingScreenReportsItsItemsAndMakesWay) {
    AddContent("Load/Data/Stuck", "!TemplateLoadItemDefinition {Template: Services/Screens}");  // It waits for windows.
    Launch().Wait(1);
    const auto lineOf = [](const char* key) { return Assets::Load<ALoadItemDefinition>(key)->GetLoadingDetail(); };
    // The two patterns contrast a finished item at 100% with one that has made no progress at 00%;
    // the text between the tags is left open.
    EXPECT_THAT(lineOf("Load/Data/GlobalData"), testing::ContainsRegex(">C<.*>100%<.*>GlobalData<"));
    EXPECT_THAT(lineOf("Load/Framework/Windows"), testing::ContainsRegex(">P<.* 00% - .*>Windows<"));

    for (const bool visible : {false, true}) {
        AGame::Service<LoaderDisplayHider>()->SetVisible(visible);
        Play().Wait(0.5);
        // The bool compares as 0 or 1, so the line must appear exactly once when visible and not
        // at all when hidden.
        EXPECT_EQ(std::ranges::count(App::GameState::VisibleTexts(), "Lighting the lanterns…"), visible);
    }
}

TEST_F(StartUpTest, TellsThePlayerWhenNoScreenOpensAndTriesAgain) {
    // The menu's scene asks for a further scene that has no content yet, which makes opening it
    // fail.
    AddContent("Scenes/MainMenu",
               "scene: [{name: Loader, components: [!AdditionalScenesLoader {AdditionalScenes: [Later/Menu]}]}]");
    Launch().WaitForText("could not start");
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Couldn't load screen [MainMenu]")));

    // The lacking scene is supplied while the game runs, so the retry succeeds without a relaunch.
    Assets::AddText("Later/Menu", "scene: [{name: Menu, components: [!ScreenController {}]}]");
    Play().Tap("Retry");
    Play().WaitFor("MainMenu");
}

}  // namespace
}  // namespace Entities
