#pragma once

namespace App {

/// Adds the showcase to the content and makes it the first scene.
void StartWithShowcase();

}  // namespace App
