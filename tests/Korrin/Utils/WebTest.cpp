/*
 * Runs webhook messages, downloads and the sprites that depend on them against a server inside the
 * test. A request is started first, then Serve() answers it and lets time pass until the given
 * condition holds, and after that the result, the received text and the log are checked. The later
 * tests put a promise in place of the server, which lets them choose the very moment at which a
 * sprite arrives, and watch a display change from its fallback to the picture.
 */
#include "Engine/Assets/Settings.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/BuildInfo.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Storage/Files.h"
#include "Engine/UI/Image.h"
#include "Korrin/DynamicSprites/DynamicSprites.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/Utils/Web/DiscordWebhookChannel.h"
#include "Korrin/Utils/Web/WebAssetManager.h"
#include "Korrin/Utils/Web/WebUrlFetchHandlers.h"
#include "Support/LoopbackServer.h"

namespace Korrin {
namespace {

using testing::AllOf, testing::ElementsAre, testing::HasSubstr, testing::Not, testing::StartsWith;

// Brings the framework's fixture and the local server together. The tests use url as the address
// to call and read the request from received.
class WebTest : public KorrinTest, public LoopbackServer {};

TEST_F(WebTest, AWebhookPostsOnlyWithAnAddressAndNeverLogsIt) {
    const auto channel = LoadText<DiscordWebhookChannel>("!DiscordWebhookChannel {UniqueID: Logs}");
    DiscordWebhookChannel::Message message{._Content = "Hi", ._Embed = {{._Title = "T", ._Fields = {{"a", ""}}}}};
    EXPECT_EQ(message.Flags(), 0);
    message.SetSilent();
    EXPECT_EQ(message.Flags(), 4096);
    // With no address set, the result is there at once, without any frame or server.
    EXPECT_EQ(channel->Send(message).Result().Result, HttpResult::ConnectionError);
    const auto ready = New<WebhookChannelReadyCondition>(channel);
    EXPECT_FALSE(ready->Evaluate()) << "nothing to send to";

    // The address is looked up by the channel's UniqueID, here Logs. It ends in a word that the
    // server repeats in its answer, so the last check covers the log against both sources.
    Settings::Get<WebhookSettings>().Addresses["Logs"] = url + "/s3cret";
    EXPECT_TRUE(ready->Evaluate());
    // The first file has no name: it is dropped and an error gives its index, 0. The second is
    // still sent.
    const auto post = channel->Send(message, {{"", "lost"}, {"log.txt", "kept"}});
    // A multipart body closes with its boundary, two hyphens and a line break. Giving that ending
    // to Serve() ties the answer to the end of the form.
    Serve(*this, [&] { return post.IsDone(); }, Answer(404, "no hook s3cret"), "--\r\n");
    EXPECT_THAT(
        received,
        HasSubstr(R"({"content":"Hi","flags":"4096","embeds":[{"title":"T","fields":[{"name":"a","value":""}]}]})"));
    EXPECT_THAT(received, AllOf(HasSubstr("filename=\"log.txt\""), Not(HasSubstr("lost"))));
    // An answer with status 404 is a protocol error but still hands its body to the caller; the
    // body is kept out of the log alone.
    EXPECT_EQ(post.Result().Result, HttpResult::ProtocolError);
    EXPECT_EQ(post.Result().Response, "no hook s3cret");
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("index 0"), AllOf(HasSubstr("] HTTP Error: "), HasSubstr(" Json: vvvvv\n{\n"),
                                                        Not(HasSubstr("s3cret")))));
}

TEST_F(WebTest, AWebhookMessageWritesOnlyWhatIsSetAndSkipsAnEmptyFile) {
    using Channel = DiscordWebhookChannel;
    const Channel::Message message{._UserName = "Keeper",
                                   ._Embed = {{._EmbedAuthor = {._Url = ""},
                                               ._Image = {""},
                                               ._Fields = {{"n", "v", true}, {"m", std::nullopt, false}},
                                               ._Footer = {._Text = "f"}}}};
    // An author with an empty address and an image without one vanish altogether. A field without
    // a value is written by name alone, whereas the empty text in the test above is written as a
    // value. A false inline is left out.
    EXPECT_EQ(message.ToJson().Dump(), R"({"username":"Keeper","embeds":[{"fields":[{"name":"n","value":"v",)"
                                       R"("inline":true},{"name":"m"}],"footer":{"text":"f"}}]})");
    EXPECT_EQ(Channel::TextFile{._Content = Channel::ContentType::xml}.GetContentTypeMIME(), "text/xml");

    const auto channel = LoadText<Channel>("!DiscordWebhookChannel {UniqueID: Logs}");
    Settings::Get<WebhookSettings>().Addresses["Logs"] = url;
    const auto post = channel->Send(message, {{"notes.txt", ""}});
    Serve(*this, [&] { return post.IsDone(); }, Answer(200, "ok"), "--\r\n");
    EXPECT_THAT(received, AllOf(HasSubstr("name=\"payload_json\""), Not(HasSubstr("filename="))))
        << "still a form, of the message alone";
    EXPECT_EQ(post.Result().Result, HttpResult::Success);
    EXPECT_EQ(post.Result().Response, "ok");
    // A file with a name but no data costs a warning, not an error, and the message goes out
    // without it.
    EXPECT_THAT(TakeWarnings(),
                ElementsAre("[DiscordWebhookChannel].Send() - textFile at index 0 has null or empty field '_Data'"));
}

TEST_F(WebTest, OneAddressIsOneLazyDownloadThatIsNotRetried) {
    auto& manager = AddService<WebAssetManager>();
    // Asked for with false, the sprite is made but nothing is fetched yet.
    const auto sprite = manager.GetWebSprite(url, false);
    EXPECT_EQ(sprite->State(), DynamicSpriteState::InitializedNotLoading);
    // Asking for the picture is what starts the download. The wait below depends on it, since it
    // ends as soon as the state is anything but Loading.
    EXPECT_FALSE(sprite->TryGetCurrentSprite());
    Serve(*this, [&] { return sprite->State() != DynamicSpriteState::Loading; }, Answer(404, ""));
    // The same address gives the same object, even after a failure. Passing true does not start it
    // again, or the state would be Loading here.
    EXPECT_EQ(manager.GetWebSprite(url, true), sprite);
    EXPECT_EQ(sprite->State(), DynamicSpriteState::FailedToLoad);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(url)));
}

TEST_F(WebTest, ADownloadEndsInExactlyOneCallback) {
    std::vector<std::string> heard;
    const Action<std::string> hear(Self(), [&](const std::string& text) { heard.push_back(text); });
    // Empties the record, answers one request and returns whatever was heard. The load must be
    // started before this is called.
    const auto answer = [&](int status, const std::string& body) {
        heard.clear();
        Serve(*this, [&] { return !heard.empty(); }, Answer(status, body));
        return heard;
    };
    // Success is noted as the fixed word "sprite" and failure as its message, so a single list
    // shows which callback ran and how often.
    const auto picture = [&](int status, const std::string& body) {
        SpriteWebUrlFetchHandler::LoadSpriteFromURL(url, {Self(), [&](const Ref<Sprite>&) { hear("sprite"); }}, hear);
        return answer(status, body);
    };
    const auto png = [&](int width) {
        Bitmap({width, 2}).SavePng(SaveDirectory() / "a.png");
        return *Files::Read(SaveDirectory() / "a.png");
    };
    EXPECT_THAT(picture(200, png(3)), ElementsAre("sprite"));
    // The picture 3 pixels wide is accepted, while the one of 5000 is refused and ends in the
    // failure callback, although the download itself succeeded.
    EXPECT_THAT(picture(200, png(5000)), ElementsAre("Downloaded texture is null!"));
    EXPECT_THAT(picture(404, png(3)), ElementsAre(StartsWith("ProtocolError: ")));

    AudioClipWebUrlFetchHandler::LoadAudioClipFromURL(url, AudioType::Wav,
                                                      {Self(), [&](const Ref<AudioClip>&) { hear("clip"); }}, hear);
    EXPECT_THAT(answer(200, "noise"), ElementsAre("Downloaded audio clip is null!"));
    FileContentsWebUrlFetchHandler::LoadFileContentsFromURL(url, hear, {});
    EXPECT_THAT(answer(200, "words"), ElementsAre("words"));

    // Sounds and texts are the root's routines: they end with it, unheard.
    heard.clear();
    FileContentsWebUrlFetchHandler::LoadFileContentsFromURL(url, hear, hear);
    AGame::DestroyInstance();
    // Success here means that nothing is heard, so the wait needs an end of its own: it stops once
    // the count passes 200. The server still answers, so there is a text that could have been
    // delivered.
    int frames = 0;
    Serve(*this, [&] { return !heard.empty() || ++frames > 200; }, Answer(200, "words"));
    EXPECT_THAT(heard, ElementsAre());
}

TEST_F(WebTest, ALookWithAnAddressShowsItsFallbackUntilThePictureHasCome) {
    AddService<WebAssetManager>();
    AddContent("Visuals/Photo", "!DynamicSpriteVisualID {}");
    AddContent("Blank", "!Sprite {}");
    // Each "#" leads to a component of the view itself, so the picture and the loading toggle can
    // be read from this one object.
    SceneObject& view = Spawn(R"(components: [!Image {}, !ToggleObject {},
        !DynamicSpriteDisplay {Image: "#", LoadingToggle: "#", FallbackSprite: Blank},
        !VisualPresetDisplay {Switchers: [!DynamicSpriteVisualSwitcher [{Target: "#", VisualId: Visuals/Photo}]]}])");
    const auto& loading = *view.GetComponent<AToggleableBehaviour>();
    // The view is shown before the look is applied, because a hidden display would not take up the
    // sprite yet.
    view.GetComponent<DynamicSpriteDisplay>()->OnShowView(nullptr);
    // The address is given as the value of Photo. The switcher passes the resulting sprite to the
    // display, which turns loading on and shows Blank meanwhile.
    view.GetComponent<VisualPresetDisplay>()->ApplyPresets(
        LoadText<VisualPresetDefinition>("!VisualPresetDefinition {Bundle: {Photo: '" + url + "'}}"));
    EXPECT_TRUE(loading.State());
    EXPECT_EQ(view.GetComponent<Image>()->GetSprite(), Assets::Load<Sprite>("Blank"));

    const std::string jpeg = *Files::Read(BuildInfo::SourceDirectory() / "tests/Korrin/Utils/Red.jpg");
    Serve(*this, [&] { return !loading.State(); }, Answer(200, jpeg));
    EXPECT_EQ(view.GetComponent<Image>()->GetSprite()->Size(), Vector2(8, 8));
    // The same bytes, just seen to be a picture of 8 by 8, are refused when 7 is given, one less
    // than its side.
    EXPECT_THROW(Bitmap::FromDownload(jpeg, 7), Exception);
}

TEST_F(WebTest, APromisedSpriteLoadsUntilItComesAndHasFailedWhenItComesEmpty) {
    AddContent("Blank", "!Sprite {}");
    const auto empty = New<Promise<Ref<Sprite>>>();
    const auto early = New<Promise<Ref<Sprite>>>();
    // Kept before any sprite is built on it, for the check on a promise that is already fulfilled.
    early->Dispatch(Assets::Load<Sprite>("Blank"));
    const auto waiting = New<PromiseDynamicSpriteAsset>(*empty);
    int updates = 0;
    waiting->OnSpriteUpdated.AddListener(Self(), [&] { ++updates; });
    EXPECT_EQ(waiting->State(), DynamicSpriteState::Loading);
    // A promise may be kept with nothing. The sprite then counts as failed, and its listeners hear
    // of it once, as they must to stop waiting.
    empty->Dispatch(nullptr);
    EXPECT_EQ(std::tuple(waiting->State(), waiting->TryGetCurrentSprite(), updates),
              std::tuple(DynamicSpriteState::FailedToLoad, Ref<Sprite>(), 1));
    EXPECT_EQ(New<PromiseDynamicSpriteAsset>(*early)->State(), DynamicSpriteState::LoadedSuccesfully)
        << "a promise kept already";
    EXPECT_EQ(New<ClassicDynamicSpriteAssetController>(nullptr)->State(), DynamicSpriteState::FailedToLoad);
}

// The display follows its sprite only while it is shown; one set while hidden shows at the next showing.
TEST_F(WebTest, ASpriteDisplayFollowsItsSpriteOnlyWhileShown) {
    AddContent("Blank", "!Sprite {}");
    AddContent("Photo", "!Sprite {}");
    AddContent("Later", "!Sprite {}");
    SceneObject& view = Spawn(R"(components: [!Image {}, !ToggleObject {},
        !DynamicSpriteDisplay {Image: "#", LoadingToggle: "#", FallbackSprite: Blank}])");
    auto& display = *view.GetComponent<DynamicSpriteDisplay>();
    const auto& loading = *view.GetComponent<AToggleableBehaviour>();
    // Reads the picture afresh on each call, so it can be compared before and after every step.
    const auto shown = [&] { return view.GetComponent<Image>()->GetSprite(); };
    display.OnShowView(nullptr);
    const auto pending = New<Promise<Ref<Sprite>>>();
    // The promise is still open, so the display shows its loading toggle and the fallback until
    // the dispatch below replaces both.
    display.SetDynamicSprite(New<PromiseDynamicSpriteAsset>(*pending));
    EXPECT_TRUE(loading.State());
    EXPECT_EQ(shown(), Assets::Load<Sprite>("Blank"));
    pending->Dispatch(Assets::Load<Sprite>("Photo"));
    EXPECT_FALSE(loading.State());
    EXPECT_EQ(shown(), Assets::Load<Sprite>("Photo"));

    display.OnHideView(nullptr);
    const auto later = New<Promise<Ref<Sprite>>>();
    // Set and then fulfilled while hidden: the old picture must stay, which shows that the display
    // neither applies the new sprite nor listens to it.
    display.SetDynamicSprite(New<PromiseDynamicSpriteAsset>(*later));
    later->Dispatch(Assets::Load<Sprite>("Later"));
    EXPECT_EQ(shown(), Assets::Load<Sprite>("Photo")) << "hidden, it neither shows nor hears the new one";
    // Showing again reads the state as it is now. The sprite has already loaded, so it appears at
    // once and the loading toggle stays off.
    display.OnShowView(nullptr);
    EXPECT_EQ(shown(), Assets::Load<Sprite>("Later"));
    EXPECT_FALSE(loading.State());
}

}  // namespace
}  // namespace Korrin
