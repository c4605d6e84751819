/*
 * Builds one toast from YAML and checks how its view splits a line between a plain label and a
 * localize label. The info line has both and the title has just the plain one, so the test covers
 * a line that switches between two labels and a line that cannot.
 */
#include "Engine/Text/Text.h"
#include "Engine/UI/Image.h"
#include "Korrin/CustomUI/InGameNotifications/InGameNotifications.h"
#include "Korrin/KorrinTest.h"

using namespace Korrin;

namespace {

class InGameNotificationViewTest : public KorrinTest {};

}  // namespace

// A line may keep its localize label apart from the label that shows plain texts; a line may also have none.
TEST_F(InGameNotificationViewTest, APlainTextSwitchesOffTheLinesOwnLocalizeLabelAndATermSwitchesItOn) {
    AddContent("Locales/en", "!Locale {EnglishName: English, NativeName: English}");
    AddContent("Strings/en/Toasts", R"(!StringTable {Entries: {Hello: Hello}})");
    SceneObject& toast = Spawn(R"(
components:
  - !InGameNotificationView {Icon: "#Icon", TitleText: "#Title", DescriptionText: "#Description",
                             InfoText: "#Info", InfoLocalize: "#InfoTerm"}
children:
  - {name: Icon, components: [!Image {}]}
  - {name: Title, components: [!Text {}]}
  - {name: Description, components: [!Text {}]}
  - {name: Info, components: [!Text {}]}
  - {name: InfoTerm, components: [!Text {}]}
)");
    auto& view = *toast.GetComponent<InGameNotificationView>();
    Text& term = *toast.Find("InfoTerm")->GetComponent<Text>();
    // The term is a path of string table and entry, so "Toasts/Hello" reads Hello from the table
    // added above.
    view.SetInfoTerm("Toasts/Hello");
    EXPECT_TRUE(term.Enabled());
    EXPECT_EQ(term.GetText(), "Hello");
    view.SetInfoText("Plain");
    EXPECT_EQ(toast.Find("Info")->GetComponent<Text>()->GetText(), "Plain");
    EXPECT_FALSE(term.Enabled()) << "the term would show over the plain text";
    // This is the same term as before, so the label has to be switched on again even though its
    // term has not changed.
    view.SetInfoTerm("Toasts/Hello");
    EXPECT_TRUE(term.Enabled());

    Text& title = *toast.Find("Title")->GetComponent<Text>();
    view.SetTitleText("Title");
    view.SetTitleTerm("Toasts/Hello");
    EXPECT_EQ(title.GetText(), "Title") << "a line without a localize label takes no terms";
}
