#include <type_traits>

#include "Entities/Quests/QuestManager.h"
#include "Entities/WorldProgress/WorldProgressSaveData.h"

// Each type is one type under its short name and under its whole path, so a path that is lost fails the build.
static_assert(std::is_same_v<Entities::Quests::Scripts::GameQuestManager, Entities::GameQuestManager>);
static_assert(std::is_same_v<Entities::Halvard::WorldProgressSaveData, Entities::WorldProgressSaveData>);
