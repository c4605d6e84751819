#pragma once

#include <string>

#include "Engine/Signals/Signal.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

class RectTransform;
class Text;

/// One line of text that the player edits while the field is selected. Enter, or a tap elsewhere, ends the editing.
class TextField : public Selectable, public IPointerClickHandler {
    REFLECTED(TextField);

public:
    Signal<std::string> ValueChangedSignal;
    /// Enter was pressed; EndEditSignal follows.
    Signal<std::string> SubmittedSignal;
    Signal<std::string> EndEditSignal;

    const std::string& GetText() const { return _Text; }
    /// Drops control characters and whatever is over the limit.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    /// In code points; 0: no limit.
    int CharacterLimit() const { return _CharacterLimit; }
    void SetCharacterLimit(int limit);

    bool IsEditing() const { return _editing; }
    void BeginEditing();
    void EndEditing();

    void OnPointerClick(const PointerEvent& event) override;
    void OnDeselect(const PointerEvent* cause) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFrameUpdate() override;
    void ReadKeys();
    void Replace(size_t from, size_t to, std::string_view inserted);
    void Show();
    void ShowCaret();

    Weak<Text> _Label;
    Weak<SceneObject> _Placeholder;  ///< Active only while the field is empty.
    Weak<RectTransform> _Caret;      ///< A child of the label.
    std::string _Text;
    int _CharacterLimit = 0;

    bool _editing = false;
    size_t _caret = 0;  ///< In bytes.
    double _blinkStart = 0;
};

}  // namespace Engine
