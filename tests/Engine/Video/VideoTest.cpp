/*
 * Decodes one known clip and plays it through the on-screen player, from content and from a local
 * web server, and checks pictures, times and warnings. The decoder tests pull frames one by one
 * without a canvas; the player tests set an address, call Play and let frames run, counting the
 * started signal. Failures differ by level: the decoder throws, while the player stops and leaves
 * a warning.
 */
#include "Engine/Core/BuildInfo.h"
#include "Engine/Rendering/Graphics.h"
#include "Engine/Storage/Files.h"
#include "Engine/UI/CanvasFixture.h"
#include "Engine/UI/VideoPlayer.h"
#include "Engine/Video/VideoClip.h"
#include "Support/LoopbackServer.h"

namespace Engine {
namespace {

using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;

// Four seconds of a battle at 12 pictures a second, 400 x 200: the news video of the game.
constexpr std::string_view CLIP = "News/Video/Battle";

std::string ClipBytes() {
    // Reads from the source tree, where the clip has to exist since the result is dereferenced at
    // once.
    return *Files::Read(BuildInfo::SourceDirectory() / "content" / (std::string(CLIP) + ".webm"));
}

TEST(VideoDecoderTest, ReadsEveryPictureInOrderAndAgainAfterRewinding) {
    VideoDecoder decoder(ClipBytes(), VideoClip::MAX_SIDE);
    EXPECT_EQ(decoder.Size(), Vector2Int(400, 200));
    std::vector<double> seconds;
    Bitmap first;
    while (std::optional<VideoDecoder::Frame> frame = decoder.Next()) {
        if (seconds.empty()) first = frame->Pixels;
        EXPECT_EQ(frame->Pixels.Size, Vector2Int(400, 200));
        seconds.push_back(frame->Seconds);
    }
    // 4 s at 12 a second. An assert, because front and back below need at least one entry.
    ASSERT_EQ(seconds.size(), 48u);
    // Upright, with the bottom row first as in every bitmap: pines at the top left, the purple wall at the bottom.
    const Color pines = first.At(10, 189), wall = first.At(10, 9);
    EXPECT_GT(pines.g, pines.r + 0.1f);
    EXPECT_GT(wall.b, wall.g + 0.1f);
    EXPECT_DOUBLE_EQ(seconds.front(), 0);
    EXPECT_NEAR(seconds.back(), 47 / 12.0, 0.002);
    EXPECT_TRUE(std::ranges::is_sorted(seconds));
    EXPECT_FALSE(decoder.Next());

    decoder.Rewind();
    const std::optional<VideoDecoder::Frame> again = decoder.Next();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Seconds, 0);
    EXPECT_EQ(again->Pixels.Bytes, first.Bytes);
}

TEST(VideoDecoderTest, RefusesWhatIsNoVideoOrTooLarge) {
    EXPECT_THROW(VideoDecoder("", 100), Exception);
    EXPECT_THROW(VideoDecoder("#EXTM3U\n#EXTINF:1,\nfile:///etc/passwd\n", 100), Exception);
    EXPECT_THROW(VideoDecoder(ClipBytes().substr(0, 40), 1000), Exception);
    // The clip is 400 wide, one more than this limit; the refusals above are no data, a playlist
    // that only points to another file, and a clip cut off after 40 bytes.
    EXPECT_THROW(VideoDecoder(ClipBytes(), 399), Exception);
}

struct VideoPlayerTest : CanvasFixture, LoopbackServer {
    VideoPlayerTest() : CanvasFixture(true) { AddContent("Settings", "!Settings {}"); }

    VideoPlayer& ShowPlayer(const std::string& fields = "") {
        VideoPlayer& player = *Show("components: [!RectTransform {Size: [400, 200]}, !VideoPlayer {" + fields + "}]")
                                   .GetComponent<VideoPlayer>();
        // Attached before Play, so the first start is counted.
        player.StartedSignal.AddListener(Self(), [this] { ++started; });
        return player;
    }

    int started = 0;
};

TEST_F(VideoPlayerTest, PlaysAVideoOfTheContentUprightOverItsRectangleAndLoops) {
    VideoPlayer& player = ShowPlayer();
    player.SetUrl(std::string(CLIP));
    player.Play();
    RunFrames(2);
    EXPECT_EQ(started, 1);
    ASSERT_EQ(player.Picture().Size, Vector2Int(400, 200));

    // The rectangle is in the middle of a screen of 540 x 960; both count rows from the bottom.
    const Bitmap screen = Graphics::Capture();
    for (const Vector2Int& at : {Vector2Int(20, 20), Vector2Int(200, 180), Vector2Int(380, 100)}) {
        // A picture of 400 x 200 in the middle starts at (540 - 400) / 2 = 70 and (960 - 200) / 2
        // = 380. Points at different heights would catch a picture that is upside down.
        const Color off = screen.At(at.x + 70, at.y + 380) - player.Picture().At(at.x, at.y);
        EXPECT_LT(Magnitude(Vector3(off.r, off.g, off.b)), 0.05f) << "at " << at.x << ", " << at.y;
    }

    const std::vector<uint8_t> opening = player.Picture().Bytes;
    RunSeconds(2);
    EXPECT_NE(player.Picture().Bytes, opening) << "it moves on";
    // Together with the frames above this is just past one round of 4 s, and the first picture
    // stands for 1/12 s, about 0.083, so the loop is back on it.
    RunSeconds(2.05);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.Picture().Bytes, opening) << "and comes round again";
    EXPECT_EQ(started, 1);

    player.Owner().SetActive(false);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(player.Picture().Bytes.empty());
}

TEST_F(VideoPlayerTest, OneThatDoesNotLoopStopsOnItsLastPicture) {
    VideoPlayer& player = ShowPlayer("Looping: false");
    player.SetUrl(std::string(CLIP));
    player.Play();
    RunSeconds(5);
    // The clip ends after 4 of the 5 s; the player stops but keeps a picture, unlike when its
    // object is switched off.
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Picture().Size, Vector2Int(400, 200));
    EXPECT_EQ(started, 1);
}

TEST_F(VideoPlayerTest, PlaysTheVideoAtAWebAddress) {
    VideoPlayer& player = ShowPlayer();
    player.SetUrl(url);
    player.Play();
    Serve(*this, [&] { return started > 0; }, Answer(200, ClipBytes()));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_THAT(TakeWarnings(), IsEmpty());
}

TEST_F(VideoPlayerTest, AVideoThatCannotBeHadWarnsAndShowsNothing) {
    VideoPlayer& player = ShowPlayer();
    for (const std::string source : {"", "News/Art/Frost", "No/Such/Video"}) {
        player.SetUrl(source);
        player.Play();
        RunFrames(2);
        EXPECT_FALSE(player.IsPlaying()) << source;
        EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("'" + source + "' cannot be played"))) << source;
    }
    for (const std::string& answer : {Answer(404, ""), Answer(200, "not a video")}) {
        player.SetUrl(url);
        player.Play();
        // IsPlaying holds while the answer is awaited, so its turning false marks the end of the
        // failed attempt.
        Serve(*this, [&] { return !player.IsPlaying(); }, answer);
        EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr(url))) << answer;
    }
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(player.Picture().Bytes.empty());
}

}  // namespace
}  // namespace Engine
