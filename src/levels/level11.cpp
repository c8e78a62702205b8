// The row of level 11.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel11() {
    using enum BodyKind;
    return {
        .levelNumber = 11,
        .blueStart = {246, 305},
        .redStart = {274, 145},  // starts half inside the top frame
        .blockDensity = 1000,
        .blockFriction = 0,
        .impulse = 12525.93,
        .starThresholds = {14, 30, 50},
        .parSeconds = 35,
        .swipeRearmMs = 250,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {80,   165, 65,  40,  Static},  // 1: upper-left corner
            {80,   335, 65,  40,  Static},  // 2: lower-left corner
            {98.5, 250, 28,  70,  Static},  // 3: obstacle
            {210,  165, 50,  40,  Static},  // 4: hangs from the top frame
            {160,  305, 50,  50,  Static},  // 5: obstacle
            {260,  335, 50,  40,  Static},  // 6: lower-right corner
            {30,   250, 50,  300, Static},  // 7: left frame, 50 thick
            {300,  250, 30,  300, Static},  // 8: right frame, 30 thick
            {160,  120, 310, 50,  Static},  // 9: top frame, 50 thick
            {160,  380, 310, 50,  Static},  // 10: bottom frame, 50 thick
        },
        .movers = {},
    };
}

}  // namespace quadrivo
