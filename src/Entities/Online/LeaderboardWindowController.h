#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Entities/Prelude.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Text;
}

namespace Entities {

/// The best players of one leaderboard, and where this player stands. Opening it first hands in the player's own
/// highest stage, which the backend keeps if it is better.
class LeaderboardWindowController final : public WindowController<> {
    REFLECTED(LeaderboardWindowController);

private:
    void OnShow() override;
    Task<> Refresh(CancellationToken token);

    std::string _LeaderboardId = "highest-stage";
    int _Count = 10;
    Weak<Text> _RowsText;
    Weak<Text> _PlayerText;
    LocalizedString _RowLine;  ///< With {rank}, {name} and {score}; the rows are joined by line breaks.
    LocalizedString _YouLine;  ///< With {rank}, {total} and {score}.
    LocalizedString _Loading;
    LocalizedString _Offline;
    LocalizedString _Empty;
    LocalizedString _NoScore;

    CancellationSource _refreshing;
};

}  // namespace Entities
