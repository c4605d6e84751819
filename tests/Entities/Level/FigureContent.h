#pragma once

namespace Entities {

/// A figure of the level's displays: its value, its change and a state for which way the change went. Added under the
/// key "Figures", it is the asset "Figures/Figure".
inline constexpr const char* FIGURE_CONTENT = R"(
assets:
  Figure:
    components:
      - !MultiStateObjectBehaviour
        CurrentState: Normal
        StatePresets: [{StateID: Normal}, {StateID: PositiveChange}, {StateID: NegativeChange}, {StateID: Merge}]
      - !AttributeDisplayController {CurrentValue: "#Value", ValueChange: "#Change", MultiStateBehaviour: "#"}
    children: [{name: Value, components: [!Text {}]}, {name: Change, components: [!Text {}]}]
)";

}  // namespace Entities
