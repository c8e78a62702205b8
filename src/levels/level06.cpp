// The row of level 6.
#include "levels/level_rows.h"

namespace quadrivo {

LevelSpec makeLevel6() {
    using enum BodyKind;
    return {
        .levelNumber = 6,
        .blueStart = {45, 365},
        .redStart = {70, 285},  // starts 2.5 inside wall 11
        .blockDensity = 10000,
        .blockFriction = 0,
        .impulse = 128000,
        .starThresholds = {17, 30, 40},
        .parSeconds = 35,
        .swipeRearmMs = 250,
        .resultsDelayMs = 1500,
        .controlsLockMs = 0,
        .showsTutorial = false,
        .showsClosingScreen = false,
        .restartBackgroundY = 180,
        .walls = {
            // centreX, centreY, width, height, bodyKind
            {90,    115,   150, 20,  Static},  // 1: obstacle
            {275,   115,   60,  20,  Static},  // 2: obstacle
            {175,   195,   20,  20,  Static},  // 3: obstacle
            {68,    155,   22,  60,  Static},  // 4: obstacle
            {245.5, 245,   40,  20,  Static},  // 5: bar with wall 6
            {210,   245,   31,  20,  Static},  // 6: bar with wall 5
            {195,   265,   20,  60,  Static},  // 7: hangs below the bar's left end
            {235,   210,   20,  50,  Static},  // 8: stands on the bar; 20 wide, 50 high
            {25,    163.5, 21,  100, Static},  // 9: obstacle
            {55,    265,   80,  20,  Static},  // 10: obstacle
            {88.5,  265,   22,  60,  Static},  // 11: obstacle; the red block starts 2.5 inside it
            {160,   385,   170, 20,  Static},  // 12: obstacle
            {215,   365,   20,  20,  Static},  // 13: obstacle
            {25,    380,   20,  50,  Static},  // 14: obstacle
            {55,    385,   45,  20,  Static},  // 15: obstacle
            {10,    250,   10,  300, Static},  // 16: left frame
            {310,   250,   10,  300, Static},  // 17: right frame
            {160,   100,   310, 10,  Static},  // 18: top frame
            {160,   400,   310, 10,  Static},  // 19: bottom frame
        },
        .movers = {},
    };
}

}  // namespace quadrivo
