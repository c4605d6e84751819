/*
 * Builds and runs the animations that components hold as fields. Play calls CreateSequence, which
 * has the subclass build the sequence and then sets its speed and clock; the player keeps only a
 * weak reference to the result. Roles live in shared assets, so they are filled just before the
 * steps that need them are applied and emptied straight after.
 */
#include "Korrin/Tweens/TweenAnimationField.h"

#include <cmath>
#include "Engine/Core/ScopeExit.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/Tweens.h"

namespace Korrin {

REFLECT_STRUCT(ATweenAnimationField) {
    FIELD(_References);
    FIELD(_TimeScale);
    FIELD(_UnscaledTime);
}

REFLECT_STRUCT(TweenAnimationField, ATweenAnimationField) {
    FIELD(_Target);
    FIELD(_Preset);
    FIELD(_Sequence);
}

REFLECT_STRUCT(ABaseParentedTweenAnimationField, ATweenAnimationField) {
    FIELD(_AdditiveSequences);
}

namespace {

/// The object whose component is being read; null in an asset.
Weak<SceneObject> ObjectBeingRead(Reader& reader) {
    if (!reader.IsContent()) return nullptr;
    try {
        return Cast<SceneObject>(reader.ReadObject("#", TypeOf<SceneObject>(), nullptr));
    } catch (const JsonException&) {
        // An object that cannot be read counts as none, so the rest of the field is still read.
        return nullptr;
    }
}

}  // namespace

Tween& ATweenAnimationPlayer::Play() {
    // A kill callback may itself have played.
    while (_sequence) Kill();
    SequenceTween& sequence = CreateSequence();
    _sequence = &sequence;
    return sequence;
}

void ATweenAnimationPlayer::Kill(bool complete) {
    // The field is emptied before anything below can run a callback, so a sequence that a callback
    // starts is neither killed nor forgotten here.
    Tween* sequence = std::exchange(_sequence, nullptr).Get();
    if (!sequence) return;
    if (std::isinf(sequence->Duration())) sequence->Rewind();
    if (complete) sequence->Complete(true);
    sequence->Kill();
}

void ATweenAnimationPlayer::Complete() {
    if (_sequence) _sequence->Complete(true);
}

void ATweenAnimationPlayer::SetToEnd() {
    Play();
    Kill(true);
}

void ATweenAnimationPlayer::Rewind() {
    // Only a step that has run knows where it began.
    if (!_sequence) Play().SetAutoKill(false).Complete();
    // When the sequence was built just above, switching off auto-kill is what keeps it to be
    // rewound after completing.
    if (_sequence) _sequence->Rewind();
}

float ATweenAnimationPlayer::TotalDuration() const {
    return _sequence ? _sequence->Duration() : 0;
}

SequenceTween& ATweenAnimationField::CreateSequence() {
    SequenceTween& sequence = BuildSequence();
    // Set here for both kinds of field, since a newly built sequence runs on game time while
    // _UnscaledTime is true by default.
    sequence.SetTimeScale(_TimeScale).SetUnscaled(_UnscaledTime);
    return sequence;
}

SequenceTween& TweenAnimationField::BuildSequence() {
    References().AssignTempReferences();
    // Clears the roles on each way out, an exception included, so that no later user of the same
    // roles finds this one's objects.
    const ScopeExit unbind([this] { References().ClearTempReferences(); });
    SceneObject* target = _Target.Get();
    if (!_Preset) return _Sequence.CreateSequence(target);
    if (_Sequence.IsEmpty()) return _Preset->CreateSequence(target);
    // Inserted at 0, not appended: with 0.5 seconds of own steps, the preset begins at 0 and not
    // at 0.5.
    return _Sequence.CreateSequence(target).Insert(0, _Preset->CreateSequence(target));
}

void TweenAnimationField::ReadFrom(const Json& node, Reader& reader) {
    // Set before the node is read, so the short forms keep this object and the full form can
    // replace it.
    _Target = ObjectBeingRead(reader);
    if (node.IsString()) return CodecOf<decltype(_Preset)>().Read(node, &_Preset, reader);
    if (node.IsArray()) return CodecOf<TweenSequence>().Read(node, &_Sequence, reader);
    reader.ReadFields(node, {&TypeOf<TweenAnimationField>(), this});
}

Json TweenAnimationField::WriteTo(Writer& writer) const {
    return writer.WriteFields({&TypeOf<TweenAnimationField>(), const_cast<TweenAnimationField*>(this)});
}

SequenceTween& ABaseParentedTweenAnimationField::BuildSequence() {
    SequenceTween& sequence = Tweens::Sequence(_parent.Get());
    PopulateSequence(sequence);
    return sequence;
}

void ABaseParentedTweenAnimationField::PopulateSequence(SequenceTween& sequence) {
    PopulateSequenceDynamic(sequence);
    References().AssignTempReferences();
    const ScopeExit unbind([this] { References().ClearTempReferences(); });
    for (const Ref<AdditiveTweenSequence>& additive : _AdditiveSequences) {
        // Empty entries are skipped. Without a parent the target is null, and an additive sequence
        // then has just its own target to go by.
        if (additive) additive->ApplyTo(sequence, _parent ? &_parent->Owner() : nullptr);
    }
}

}  // namespace Korrin
