/*
 * Puts up a scene for trying lists, buttons and text entry in a real window. StartWithShowcase
 * registers the scene texts and names the first scene; the Showcase component then serves the list
 * its rows, and a row's button calls Open with that row's number. Close, reached from the close
 * button or the Back key, hides the pop-up and saves the typed name under a single key, which the
 * next start reads back.
 */
#include "App/Showcase/Showcase.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/Settings.h"
#include "Engine/Core/BuildInfo.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Graphics.h"
#include "Engine/Rendering/RenderTexture.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/ListView.h"
#include "Engine/UI/TextField.h"
#include "Korrin/Core/AGame.h"

namespace App {
namespace {

using namespace Engine;

constexpr int ROWS = 200;
constexpr std::string_view NAME_KEY = "Name";

/// A soft reboot needs a root to destroy.
class ShowcaseGame final : public Korrin::AGame {
    REFLECTED(ShowcaseGame);

    bool IsFirstOpen() override { return false; }
    bool IsFirstOpenInCurrentVersion() override { return false; }
    bool UseKeepAcrossSceneLoads() const override { return false; }
};

REFLECT(ShowcaseGame, AGame) {}

/// A list whose rows open a pop-up over the blurred scene. It logs what happens, for the test of the real window.
class Showcase final : public Component, public IListDataSource {
    REFLECTED(Showcase);

public:
    int GetNumberOfCells(ListView&) override { return ROWS; }
    float GetCellViewSize(ListView&, int) override { return _Row->Size().y; }

    ListCell* GetCellView(ListView& list, int index) override {
        ListCell& row = list.GetCellView(*_Row);
        // Numbers count from one: index 0 reads Lantern 1 and index 199 reads Lantern 200.
        row.GetComponentInChildren<Text>()->SetText(fmt::format("Lantern {}", index + 1));
        Button& button = *row.GetComponentInChildren<Button>();
        // Lantern 2 cannot be pressed. This is set for each row, because a cell may come back with
        // the state of an earlier index.
        button.SetInteractable(index != 1);
        // A cell that had served another index would otherwise keep that listener too, and one
        // press would open two numbers.
        button.ClickedSignal.RemoveAllListeners();
        button.ClickedSignal.AddListener(this, [this, index] { Open(index + 1); });
        return &row;
    }

private:
    void OnFirstFrame() override {
        _List->SetDataSource(this);
        _Close->ClickedSignal.AddListener(this, &Showcase::Close);
        _Name->SetText(Preferences::GetString(NAME_KEY));
        Log::Info("ready");
    }

    void OnFrameUpdate() override {
        if (Input::WasKeyReleased(Key::Back) && _Popup->ActiveSelf()) Close();
        // Told in the second frame of a change: the window begins to take text between the two.
        const bool editing = _Name->IsEditing();
        // The exchange runs only while the field differs from the state last told. When editing
        // begins, the first frame compares true with the stored false and just stores true; the
        // second finds them equal, logs, and sets _editing in the same expression.
        if (editing != _editing && editing == std::exchange(_wasEditing, editing)) {
            Log::Info("editing {}", _editing = editing);
        }
    }

    void OnApplicationPause(bool paused) override { Log::Info("paused {}", paused); }
    void OnApplicationQuit() override { Log::Info("quit"); }

    void Open(int number) {
        // The picture is taken before the pop-up is activated, so it shows the scene without it.
        // Half the size in each direction leaves a quarter of the pixels to blur.
        const Ref<RenderTexture> picture = New<RenderTexture>(Screen::Size() / 2);
        Graphics::RenderCamera(*Camera::Main(), *picture);
        Graphics::Blur(*picture, 3, 1.5f);
        _Backdrop->SetTexture(picture);
        _Title->SetText(fmt::format("Name lantern {}", number));
        _Popup->SetActive(true);
        Log::Info("opened {}", number);
    }

    void Close() {
        _Popup->SetActive(false);
        Preferences::SetString(NAME_KEY, _Name->GetText());
        Log::Info("closed '{}'", _Name->GetText());
    }

    Weak<ListView> _List;
    Ref<ListCell> _Row;
    Weak<SceneObject> _Popup;
    Weak<RawImage> _Backdrop;
    Weak<Text> _Title;
    Weak<TextField> _Name;
    Weak<Button> _Close;
    bool _editing = false;
    bool _wasEditing = false;
};

REFLECT(Showcase, Component) {
    FIELD(_List);
    FIELD(_Row);
    FIELD(_Popup);
    FIELD(_Backdrop);
    FIELD(_Title);
    FIELD(_Name);
    FIELD(_Close);
}

}  // namespace

void StartWithShowcase() {
    for (const char* folder : {"tests/Engine/Rendering/Showcase", "tests/App/Showcase"}) {
        for (const Files::Path& file : Files::List(BuildInfo::SourceDirectory() / folder, ".yaml")) {
            // Only the stem goes into the key, so files of the same name in the two folders would
            // claim the same one. A file that cannot be read makes value() throw.
            Assets::AddText("Showcase/" + file.stem().string(), Files::Read(file).value());
        }
    }
    Settings::Get<ApplicationSettings>().FirstScene = "Showcase/Touch";
}

}  // namespace App
