// The rows of the levels, one function per level (level01.cpp ... level30.cpp),
// gathered by allLevels(). Each row is plain data and its values are exact: none
// is rounded, and walls that overlap each other or the frame, and blocks that
// start partly inside a wall, are meant so.
//
// The comment above each mover says where its obstacle comes among the walls in
// the level's creation order. The row does not carry that place: every wall and
// obstacle is filled alike, so the order among them has no visible effect.
#pragma once

#include <optional>

#include "levels/level_spec.h"

namespace quadrivo {

// A mover step's absent target coordinate: that coordinate is left as it is.
inline constexpr std::nullopt_t unchanged = std::nullopt;

LevelSpec makeLevel1();
LevelSpec makeLevel2();
LevelSpec makeLevel3();
LevelSpec makeLevel4();
LevelSpec makeLevel5();
LevelSpec makeLevel6();
LevelSpec makeLevel7();
LevelSpec makeLevel8();
LevelSpec makeLevel9();
LevelSpec makeLevel10();
LevelSpec makeLevel11();
LevelSpec makeLevel12();
LevelSpec makeLevel13();
LevelSpec makeLevel14();
LevelSpec makeLevel15();
LevelSpec makeLevel16();
LevelSpec makeLevel17();
LevelSpec makeLevel18();
LevelSpec makeLevel19();
LevelSpec makeLevel20();
LevelSpec makeLevel21();
LevelSpec makeLevel22();
LevelSpec makeLevel23();
LevelSpec makeLevel24();
LevelSpec makeLevel25();
LevelSpec makeLevel26();
LevelSpec makeLevel27();
LevelSpec makeLevel28();
LevelSpec makeLevel29();
LevelSpec makeLevel30();

}  // namespace quadrivo
