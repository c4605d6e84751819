#pragma once

// What nearly every header of the layers above needs: objects, signals, tasks, components and assets.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Assets/Asset.h"
#include "Engine/Core/Box.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflected.h"
#include "Engine/Scene/Component.h"
#include "Engine/Signals/Signal.h"
#include "Engine/Tasks/Task.h"
