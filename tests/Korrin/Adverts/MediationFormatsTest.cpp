#include "Korrin/Adverts/Mediation/MediationFormats.h"
#include "Korrin/Adverts/RecordingMediation.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

class MediationFormatsTest : public KorrinTest {
protected:
    MediationFormatsTest() { IMediationSdk::Installed() = _sdk; }
    ~MediationFormatsTest() override { IMediationSdk::Installed() = nullptr; }

    void Fail(MediationFormat format) { _sdk->Callbacks(format).LoadFailed.Dispatch({MediationErrorCode::NoFill, ""}); }

    Ref<RecordingMediation> _sdk = New<RecordingMediation>();
};

// A failure can arrive while a retry waits, for a load that the service started by itself.
TEST_F(MediationFormatsTest, AFailureWhileARetryWaitsKeepsItForVideosAndReplacesItForTheOthers) {
    struct Case {
        const char* Component;
        MediationFormat Format;
        double SecondRetryAfter;  // Seconds from the first failure.
    };
    for (const Case& c : {Case{"MediationRewardedVideoAds", MediationFormat::Rewarded, 2},
                          Case{"MediationInterstitialAds", MediationFormat::Interstitial, 1 + 4},
                          Case{"MediationAppOpenAds", MediationFormat::AppOpen, 1 + 4}}) {
        SCOPED_TRACE(c.Component);
        SceneObject& object = Spawn(fmt::format("components: [!{} {{}}]", c.Component));
        object.GetComponent<AMediationFormat>()->Initialize();
        const std::string load = fmt::format("load {}", EnumName(c.Format));
        EXPECT_THAT(_sdk->Take(), ElementsAre(load));

        Fail(c.Format);
        RunSeconds(1);
        Fail(c.Format);
        RunSeconds(c.SecondRetryAfter - 1 - 0.1);
        EXPECT_THAT(_sdk->Take(), ElementsAre()) << "not yet";
        RunSeconds(0.2);
        EXPECT_THAT(_sdk->Take(), ElementsAre(load)) << "one retry, not two";
        RunSeconds(10);
        EXPECT_THAT(_sdk->Take(), ElementsAre());
        TakeWarnings();
        object.Destroy();
        RunFrames(1);
    }
}

}  // namespace
}  // namespace Korrin
