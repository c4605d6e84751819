#include "App/Showcase/Showcase.h"
#include "Engine/Application/FrameStep.h"

namespace {
/// Linked with the game's own main(), this makes a program that opens the showcase instead.
const Engine::FrameStep step{Engine::Phase::Starting, 1000, &App::StartWithShowcase};
}  // namespace
