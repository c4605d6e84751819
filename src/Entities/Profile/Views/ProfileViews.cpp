/*
 * Fills the profile window, the name label and the level display from their managers. Each view
 * looks up its manager when first shown and keeps a weak reference for later shows. The window and
 * the level display also listen for changes while visible and stop in OnHide; the name label only
 * reads once per show.
 */
#include "Entities/Profile/Views/ProfileViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Entities/Profile/ILevelableProfileManager.h"
#include "Entities/Profile/IProfileManager.h"
#include "Entities/Profile/Views/AvatarSelectorScrollView.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CustomUI/Progress/ProgressBars.h"

namespace Entities {

REFLECT(ProfileWindowController, AWindowController) {
    FIELD(_AvatarSelector).Required();
}

REFLECT(PlayerNameDisplayController, AViewBehaviour) {
    FIELD(_PlayerNameText).Required();
}

REFLECT(ProfileLevelDisplayController, AViewBehaviour) {
    FIELD(_LevelProgressBar);
    FIELD(_LevelText);
    FIELD(_CurrentExpText);
    FIELD(_NextLevelExpText);
}

void ProfileWindowController::OnShow() {
    WindowController::OnShow();
    if (!_avatarManager) _avatarManager = AGame::Service<IAvatarManager>();
    IAvatarManager& avatars = *_avatarManager;
    avatars.OnAvatarChanged.AddListener(this, &ProfileWindowController::ShowAvatars);
    // The selector needs its items before SelectAvatar can jump to one of them.
    ShowAvatars(*avatars.GetAvatar());
    _AvatarSelector->SelectAvatar(avatars.GetAvatar());
    // Connected last, so setting up the carousel doesn't count as a choice by the player.
    _AvatarSelector->OnAvatarSelected.AddListener(this, &ProfileWindowController::Select);
}

void ProfileWindowController::OnHide() {
    if (_AvatarSelector) _AvatarSelector->OnAvatarSelected.RemoveListener(this, &ProfileWindowController::Select);
    if (_avatarManager) _avatarManager->OnAvatarChanged.RemoveListener(this, &ProfileWindowController::ShowAvatars);
    WindowController::OnHide();
}

// Runs at each show and on each avatar change, to move the equipped mark; the selector keeps its
// scroll position.
void ProfileWindowController::ShowAvatars(AvatarDefinition& selected) {
    _AvatarSelector->Initialize(&selected, _avatarManager->GetAllAvatars());
}

void ProfileWindowController::Select(const Ref<AvatarDefinition>& avatar) {
    // The result isn't needed here: a change comes back through OnAvatarChanged, which runs
    // ShowAvatars.
    _avatarManager->TrySetAvatar(avatar);
}

void PlayerNameDisplayController::OnShow() {
    AViewBehaviour::OnShow();
    if (!_profileManager) _profileManager = AGame::TryGetService<IProfileManager>();
    if (_profileManager) _PlayerNameText->SetString(_profileManager->ShownName());
}

void ProfileLevelDisplayController::OnShow() {
    AViewBehaviour::OnShow();
    if (!_levelManager) _levelManager = AGame::TryGetService<ILevelableProfileManager>();
    if (!_levelManager) return;
    _levelManager->OnExperienceChanged.AddListener(this, &ProfileLevelDisplayController::Refresh);
    // The signal only reports later changes, so the present values are drawn at once.
    Refresh();
}

void ProfileLevelDisplayController::OnHide() {
    AViewBehaviour::OnHide();
    if (_levelManager) _levelManager->OnExperienceChanged.RemoveListener(this, &ProfileLevelDisplayController::Refresh);
}

void ProfileLevelDisplayController::Refresh() {
    const ILevelableProfileManager& profile = *_levelManager;
    const int current = profile.CurrentExperience();
    const int required = profile.NextLevelRequiredExperience();
    if (_LevelProgressBar) {
        // 30 of 120 gives 0.25; the casts avoid an integer division, which would give 0. A
        // requirement of 0 shows a full bar instead of dividing by zero.
        _LevelProgressBar->SetProgress(required > 0 ? static_cast<float>(current) / static_cast<float>(required) : 1);
    }
    if (_LevelText) _LevelText->SetText(std::to_string(profile.Level()));
    if (_CurrentExpText) _CurrentExpText->SetText(std::to_string(current));
    if (_NextLevelExpText) _NextLevelExpText->SetText(std::to_string(required));
}

}  // namespace Entities
