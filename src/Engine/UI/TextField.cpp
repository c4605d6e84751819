/*
 * Edits one line of UTF-8 text from each frame's typed text and keys. While editing, OnFrameUpdate
 * has ReadKeys change the text or the caret, then places the blinking caret. Key edits and SetText
 * go through Replace, which filters, stores, redraws and signals. The caret is a byte offset that
 * must stay at the start of a character or at the end of the text. Enter, deselection, disabling
 * and loss of input all finish in EndEditing.
 */
#include "Engine/UI/TextField.h"

#include <cmath>

#include "Engine/Format/Strings.h"
#include "Engine/Input/Clipboard.h"
#include "Engine/Input/Input.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/EventSystem.h"

namespace Engine {

namespace {

constexpr double BLINK_PERIOD = 1;

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character.
bool ContinuesCharacter(char byte) {
    return (byte & 0xC0) == 0x80;
}

// Steps over a whole character: a two-byte one at 0 leads to 2. At the end it stays put.
size_t NextCharacter(std::string_view text, size_t at) {
    if (at < text.size()) ++at;
    while (at < text.size() && ContinuesCharacter(text[at])) ++at;
    return at;
}

size_t PreviousCharacter(std::string_view text, size_t at) {
    if (at > 0) --at;
    while (at > 0 && ContinuesCharacter(text[at])) --at;
    return at;
}

/// As much of `text` as may be added to a line that has `used` characters.
std::string Acceptable(std::string_view text, size_t used, int limit) {
    std::string accepted(text);
    // The byte is taken as unsigned because a signed char would make the bytes of non-ASCII
    // characters negative, and so erase them. Line breaks and tabs go too.
    std::erase_if(accepted, [](unsigned char byte) { return byte < ' ' || byte == 0x7F; });
    if (limit <= 0) return accepted;
    size_t end = 0;
    // One step for each character still free: with 3 used of 5, two are kept. A full line accepts
    // none.
    for (; used < static_cast<size_t>(limit); ++used) end = NextCharacter(accepted, end);
    return accepted.substr(0, end);
}

}  // namespace

REFLECT(TextField, Selectable) {
    FIELD(_Label).Required();
    FIELD(_Placeholder);
    FIELD(_Caret);
    FIELD(_Text);
    FIELD(_CharacterLimit);
}

void TextField::SetText(std::string_view text) {
    Replace(0, _Text.size(), text);
}

void TextField::SetTextWithoutNotify(std::string_view text) {
    _Text = Acceptable(text, 0, _CharacterLimit);
    _caret = _Text.size();
    Show();
}

void TextField::SetCharacterLimit(int limit) {
    _CharacterLimit = limit;
    // A lower limit cuts the end of the text and signals it. Replace copies the view before it
    // assigns _Text, so passing _Text itself works.
    SetText(_Text);
}

void TextField::BeginEditing() {
    if (_editing || !IsInteractable()) return;
    // If this deselects another field, that field's EndEditing turns text entry off, so it has to
    // come before turning it on below.
    EventSystem::SetSelectedObject(&Owner());
    _editing = true;
    _caret = _Text.size();
    Input::SetTextEntryActive(true);
    Show();
}

void TextField::EndEditing() {
    // The flag falls before the signal, so a nested or repeated call returns here and each editing
    // ends once.
    if (!std::exchange(_editing, false)) return;
    Input::SetTextEntryActive(false);
    Show();
    EndEditSignal.Dispatch(std::string(_Text));
}

void TextField::OnPointerClick(const PointerEvent&) {
    BeginEditing();
}

void TextField::OnDeselect(const PointerEvent* cause) {
    Selectable::OnDeselect(cause);
    EndEditing();
}

void TextField::OnEnable() {
    Selectable::OnEnable();
    _Label->SetRichText(false);
    _Label->SetWrap(false);
    Show();
}

void TextField::OnDisable() {
    EndEditing();
    Selectable::OnDisable();
}

void TextField::OnFrameUpdate() {
    if (!_editing) return;
    if (!IsInteractable()) return EndEditing();
    ReadKeys();
    ShowCaret();
}

void TextField::ReadKeys() {
    using Input::WasKeyPressed;
    // Typed text goes in before the keys act, so a backspace in the same frame removes the last
    // character typed.
    if (!Input::TypedText().empty()) Replace(_caret, _caret, Input::TypedText());
    if (WasKeyPressed(Key::Paste)) Replace(_caret, _caret, Clipboard::Text());
    if (WasKeyPressed(Key::Copy)) Clipboard::SetText(_Text);
    if (WasKeyPressed(Key::Backspace)) Replace(PreviousCharacter(_Text, _caret), _caret, {});
    if (WasKeyPressed(Key::Delete)) Replace(_caret, NextCharacter(_Text, _caret), {});
    if (WasKeyPressed(Key::Left)) _caret = PreviousCharacter(_Text, _caret);
    if (WasKeyPressed(Key::Right)) _caret = NextCharacter(_Text, _caret);
    if (WasKeyPressed(Key::Home)) _caret = 0;
    if (WasKeyPressed(Key::End)) _caret = _Text.size();
    if (WasKeyPressed(Key::Enter)) {
        SubmittedSignal.Dispatch(std::string(_Text));
        EndEditing();
    }
}

void TextField::Replace(size_t from, size_t to, std::string_view inserted) {
    std::string text = _Text;
    text.erase(from, to - from);
    // Counted after the erasure, so the replaced characters free their room under the limit.
    const std::string accepted = Acceptable(inserted, Strings::Length(text), _CharacterLimit);
    text.insert(from, accepted);
    _caret = from + accepted.size();
    if (text == _Text) return;
    _Text = text;
    Show();
    // Sends the local string, which stays unchanged if a listener sets the text again.
    ValueChangedSignal.Dispatch(text);
}

void TextField::Show() {
    _Label->SetText(_Text);
    if (_Placeholder) _Placeholder->SetActive(_Text.empty());
    // Restarts the blink, so the caret is lit right after a change.
    _blinkStart = Time::UnscaledTime();
    ShowCaret();
}

void TextField::ShowCaret() {
    if (!_Caret) return;
    const bool lit = _editing && std::fmod(Time::UnscaledTime() - _blinkStart, BLINK_PERIOD) < BLINK_PERIOD / 2;
    _Caret->Owner().SetActive(lit);
    if (!lit) return;
    const Rect line = _Label->CaretRect(_caret);
    _Caret->SetSize(VERTICAL, line.height);
    _Caret->Owner().SetLocalPosition(Vector3(line.Center(), 0));
}

}  // namespace Engine
