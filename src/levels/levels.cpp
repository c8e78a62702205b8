// The rows of the levels, in order, and what follows from them. Adding a
// level is adding its row here. A row names only what differs from the
// defaults of LevelSpec (level_spec.h), and its values are exact: none is
// rounded, and walls that overlap each other or the frame, and blocks that
// start partly inside a wall, are meant so.
//
// The comment above each mover says where its obstacle comes among the walls in
// the level's creation order. The row does not carry that place: every wall and
// obstacle is filled alike, so the order among them has no visible effect.
#include <optional>

#include "levels/level_spec.h"

namespace quadrivo {

namespace {

// A mover step's absent target coordinate: that coordinate is left as it is.
constexpr std::nullopt_t unchanged = std::nullopt;

std::vector<LevelSpec> levelRows() {
    using enum BodyKind;
    return {
        {
            .levelNumber = 1,
            .blueStart = {80, 150},
            .redStart = {200, 310},
            .starThresholds = {4, 10, 15},
            .controlsLockMs = 2000,
            .showsTutorial = true,
            .restartBackgroundY = 180,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {65,  359, 100, 20,  Static},  // 1: obstacle; its left edge meets the left frame at x 15
                {10,  250, 10,  300, Static},  // 2: left frame
                {310, 250, 10,  300, Static},  // 3: right frame
                {160, 105, 310, 10,  Static},  // 4: top frame
                {160, 395, 310, 10,  Static},  // 5: bottom frame
            },
        },
        {
            .levelNumber = 2,
            .blueStart = {195, 200},
            .redStart = {130, 300},
            .starThresholds = {5, 10, 15},
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {117.5, 125, 50,  50,  Static},  // 1: obstacle, overlaps the top frame
                {212.5, 375, 50,  50,  Static},  // 2: obstacle, overlaps the bottom frame
                {240,   215, 50,  50,  Static},  // 3: obstacle
                {80,    285, 50,  50,  Static},  // 4: obstacle (a square turned by 90 degrees)
                {10,    250, 10,  300, Static},  // 5: left frame
                {310,   250, 10,  300, Static},  // 6: right frame
                {160,   105, 310, 10,  Static},  // 7: top frame
                {160,   395, 310, 10,  Static},  // 8: bottom frame
            },
        },
        {
            .levelNumber = 3,
            .blueStart = {295, 385},
            .redStart = {25, 115},
            .starThresholds = {16, 30, 40},
            .parSeconds = 35,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {110, 266, 80,  20,  Static},  // 1: obstacle, with wall 2 an L
                {80,  296, 20,  40,  Static},  // 2: obstacle
                {30,  385, 30,  20,  Static},  // 3: bottom-left corner
                {120, 385, 18,  20,  Static},  // 4: obstacle, 18 wide
                {270, 246, 80,  20,  Static},  // 5: obstacle, reaches into the right frame
                {270, 205, 80,  20,  Static},  // 6: obstacle, reaches into the right frame
                {85,  205, 80,  20,  Static},  // 7: obstacle
                {295, 115, 20,  20,  Static},  // 8: top-right corner
                {10,  250, 10,  300, Static},  // 9: left frame
                {310, 250, 10,  300, Static},  // 10: right frame
                {160, 100, 310, 10,  Static},  // 11: top frame
                {160, 400, 310, 10,  Static},  // 12: bottom frame
            },
        },
        {
            .levelNumber = 4,
            .blueStart = {295, 385},
            .redStart = {25, 115},
            .starThresholds = {14, 30, 50},
            .parSeconds = 35,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {158, 252, 110, 110, Static},  // 1: central square
                {156, 125, 20,  42,  Static},  // 2: hangs from the top frame
                {35,  257, 42,  20,  Static},  // 3: juts from the left frame
                {46,  238, 20,  22,  Static},  // 4: on top of wall 3
                {285, 253, 42,  20,  Static},  // 5: juts from the right frame
                {274, 272, 20,  22,  Static},  // 6: below wall 5
                {154, 375, 20,  42,  Static},  // 7: stands on the bottom frame
                {135, 364, 22,  20,  Static},  // 8: left of wall 7
                {10,  250, 10,  300, Static},  // 9: left frame
                {310, 250, 10,  300, Static},  // 10: right frame
                {160, 100, 310, 10,  Static},  // 11: top frame
                {160, 400, 310, 10,  Static},  // 12: bottom frame
            },
        },
        {
            .levelNumber = 5,
            .blueStart = {92, 205},
            .redStart = {295, 297},
            .starThresholds = {14, 30, 40},
            .parSeconds = 35,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {40,    115,    60,  30,  Static},  // 1: obstacle
                {195,   110,    50,  40,  Static},  // 2: obstacle
                {164,   120,    20,  60,  Static},  // 3: obstacle
                {264,   115,    90,  30,  Static},  // 4: obstacle
                {285,   128,    40,  50,  Static},  // 5: obstacle
                {100,   184.5,  60,  20,  Static},  // 6: obstacle
                {25,    255,    20,  20,  Static},  // 7: obstacle
                {70,    195,    20,  40,  Static},  // 8: obstacle
                {75,    320,    30,  20,  Static},  // 9: obstacle
                {75,    340,    30,  24,  Static},  // 10: obstacle
                {70,    320,    20,  60,  Static},  // 11: obstacle
                {100,   361,    80,  18,  Static},  // 12: obstacle, 18 high
                {150,   340,    130, 60,  Static},  // 13: obstacle
                {285,   355,    40,  90,  Static},  // 14: obstacle
                {295,   255,    20,  20,  Static},  // 15: obstacle
                {173.9, 205.01, 40,  20,  Static},  // 16: obstacle, at (173.9, 205.01) exactly
                {10,    250,    10,  300, Static},  // 17: left frame
                {310,   250,    10,  300, Static},  // 18: right frame
                {160,   95,     310, 10,  Static},  // 19: top frame
                {160,   400,    310, 10,  Static},  // 20: bottom frame
            },
        },
        {
            .levelNumber = 6,
            .blueStart = {45, 365},
            .redStart = {70, 285},  // starts 2.5 inside wall 11
            .starThresholds = {17, 30, 40},
            .parSeconds = 35,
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
        },
        {
            .levelNumber = 7,
            .blueStart = {25, 385},
            .redStart = {59, 115.5},
            .impulse = 139000,
            .starThresholds = {17, 30, 50},
            .parSeconds = 35,
            .restartBackgroundY = 180,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {250,   115,   20,  20,  Static},  // 1: hangs from the top frame
                {245,   385.2, 120, 20,  Static},  // 2: stands on the bottom frame, 0.2 into it
                {185,   345,   20,  100, Static},  // 3: stands on the bottom frame
                {60,    325,   100, 20,  Static},  // 4: juts from the left frame
                {70,    345,   20,  20,  Static},  // 5: under wall 4
                {250,   215.5, 20,  80,  Static},  // 6: T with wall 7
                {251.1, 185,   65,  20,  Static},  // 7: T with wall 6
                {100,   166.5, 20,  40,  Static},  // 8: obstacle
                {100,   115,   60,  20,  Static},  // 9: hangs from the top frame
                {100,   226.1, 60,  20,  Static},  // 10: obstacle
                {10,    250,   10,  300, Static},  // 11: left frame
                {310,   250,   10,  300, Static},  // 12: right frame
                {160,   100,   310, 10,  Static},  // 13: top frame
                {160,   400,   310, 10,  Static},  // 14: bottom frame
            },
        },
        {
            .levelNumber = 8,
            .blueStart = {260, 220},
            .redStart = {70, 365},
            .starThresholds = {21, 35, 50},
            .parSeconds = 40,
            .restartBackgroundY = 180,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {75,    110,   130,  30,  Static},  // 1: lines the top frame
                {220,   115,   170,  20,  Static},  // 2: lines the top frame
                {249.5, 135,   120,  20,  Static},  // 3: under wall 2
                {246,   325,   68,   50,  Static},  // 4: obstacle
                {25,    160,   20,   130, Static},  // 5: left strip
                {25,    340,   20,   100, Static},  // 6: left strip
                {25,    265,   20,   90,  Static},  // 7: left strip
                {44,    220,   30,   20,  Static},  // 8: obstacle
                {56,    297,   50,   20,  Static},  // 9: obstacle
                {75,    317,   90,   20,  Static},  // 10: obstacle
                {55,    385,   90,   20,  Static},  // 11: bottom-left corner
                {90.5,  135,   20,   20,  Static},  // 12: under wall 1
                {283,   161,   55,   55,  Static},  // 13: obstacle
                {235,   255,   90,   20,  Static},  // 14: obstacle
                {260,   275,   40,   30,  Static},  // 15: obstacle
                {235,   297,   90,   20,  Static},  // 16: obstacle
                {212,   227.5, 44.5, 75,  Static},  // 17: obstacle
                {10,    250,   10,   300, Static},  // 18: left frame
                {310,   250,   10,   300, Static},  // 19: right frame
                {160,   100,   310,  10,  Static},  // 20: top frame
                {160,   400,   310,  10,  Static},  // 21: bottom frame
            },
        },
        {
            .levelNumber = 9,
            .blueStart = {295, 167},
            .redStart = {295, 115},
            .impulse = 135000,
            .starThresholds = {30, 45, 60},
            .parSeconds = 42,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {68.5, 363.5, 46,  20,  Static},  // 1: obstacle
                {280,  142,   50,  30,  Static},  // 2: obstacle between the blocks
                {210,  115,   10,  25,  Static},  // 3: obstacle, reaches into the top frame
                {110,  130,   10,  70,  Static},  // 4: obstacle, reaches into the top frame
                {250,  170,   10,  30,  Static},  // 5: obstacle, wholly inside wall 14
                {75,   160,   70,  10,  Static},  // 6: obstacle
                {210,  360,   10,  80,  Static},  // 7: obstacle, reaches into the bottom frame
                {118,  380,   10,  30,  Static},  // 8: obstacle
                {185,  175,   10,  40,  Static},  // 9: obstacle
                {175,  195,   30,  10,  Static},  // 10: obstacle
                {180,  290,   60,  10,  Static},  // 11: obstacle
                {149,  310,   10,  30,  Static},  // 12: obstacle
                {115,  260,   40,  70,  Static},  // 13: obstacle
                {245,  205,   20,  100, Static},  // 14: obstacle
                {235,  255,   40,  18,  Static},  // 15: obstacle, 18 high
                {81.5, 340,   20,  30,  Static},  // 16: obstacle
                {25,   256,   20,  20,  Static},  // 17: obstacle
                {215,  160,   50,  10,  Static},  // 18: obstacle
                {135,  290,   70,  10,  Static},  // 19: obstacle
                {86.5, 325,   30,  10,  Static},  // 20: obstacle
                {109,  310,   28,  40,  Static},  // 21: obstacle
                {10,   250,   10,  300, Static},  // 22: left frame
                {310,  250,   10,  300, Static},  // 23: right frame
                {160,  100,   310, 10,  Static},  // 24: top frame
                {160,  400,   310, 10,  Static},  // 25: bottom frame
            },
        },
        {
            .levelNumber = 10,
            .blueStart = {295, 236},
            .redStart = {25, 258},
            .starThresholds = {18, 30, 50},
            .parSeconds = 35,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {87,  115,   20,  20,  Static},  // 1: hangs from the top frame
                {25,  385,   20,  26,  Static},  // 2: bottom-left corner, 3 into the bottom frame
                {210, 385,   20,  20,  Static},  // 3: stands on the bottom frame
                {220, 114.8, 80,  20,  Static},  // 4: hangs from the top frame, 0.2 into it
                {295, 340,   20,  20,  Static},  // 5: against the right frame
                {295, 217,   20,  18,  Static},  // 6: against the right frame, 18 high
                {25,  278,   20,  20,  Static},  // 7: against the left frame
                {10,  250,   10,  300, Static},  // 8: left frame
                {310, 250,   10,  300, Static},  // 9: right frame
                {160, 100,   310, 10,  Static},  // 10: top frame
                {160, 400,   310, 10,  Static},  // 11: bottom frame
            },
        },
        {
            .levelNumber = 11,
            .blueStart = {246, 305},
            .redStart = {274, 145},  // starts half inside the top frame
            .blockDensity = 1000,
            .impulse = 12525.93,
            .starThresholds = {14, 30, 50},
            .parSeconds = 35,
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
        },
        {
            .levelNumber = 12,
            .blueStart = {120, 350},  // starts inside walls 4 and 5
            .redStart = {294, 136},
            .starThresholds = {13, 30, 50},
            .parSeconds = 32,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {65,    115,   100, 20,  Static},  // 1: obstacle
                {231.5, 115,   150, 20,  Static},  // 2: obstacle
                {45,    185,   70,  120, Static},  // 3: obstacle
                {87.5,  363.5, 95,  20,  Static},  // 4: obstacle; the blue block starts 6.5 inside it
                {77.5,  343.5, 75,  20,  Static},  // 5: obstacle; the blue block starts 5 inside it
                {60,    314,   40,  42,  Static},  // 6: obstacle
                {231.5, 376,   150, 45,  Static},  // 7: obstacle
                {295,   300,   20,  110, Static},  // 8: obstacle
                {200,   322,   40,  20,  Static},  // 9: obstacle
                {125,   235,   20,  20,  Static},  // 10: obstacle
                {189.9, 135,   20,  20,  Static},  // 11: obstacle, at x 189.9 exactly
                {10,    250,   10,  300, Static},  // 12: left frame
                {310,   250,   10,  300, Static},  // 13: right frame
                {160,   100,   310, 10,  Static},  // 14: top frame
                {160,   400,   310, 10,  Static},  // 15: bottom frame
            },
        },
        {
            .levelNumber = 13,
            .blueStart = {25, 225},  // starts inside wall 2
            .redStart = {185, 385},  // starts inside wall 13
            .starThresholds = {24, 35, 50},
            .parSeconds = 40,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {112,   120.8, 20,  50,  Static},  // 1: obstacle
                {36,    214,   45,  20,  Static},  // 2: obstacle; the blue block starts 9 inside it
                {295,   144,   20,  80,  Static},  // 3: obstacle
                {295,   321,   20,  150, Static},  // 4: obstacle
                {202.5, 193.9, 40,  20,  Static},  // 5: obstacle
                {180,   136,   40,  20,  Static},  // 6: obstacle
                {67.5,  245,   20,  40,  Static},  // 7: obstacle
                {87.5,  244.9, 30,  40,  Static},  // 8: obstacle, 0.1 higher than wall 7
                {121,   275,   38,  60,  Static},  // 9: obstacle
                {192.5, 235,   20,  20,  Static},  // 10: obstacle
                {36,    374,   45,  42,  Static},  // 11: obstacle
                {181,   343,   158, 20,  Static},  // 12: obstacle
                {192.5, 385,   20,  20,  Static},  // 13: obstacle; the red block starts 12.5 inside it
                {10,    250,   10,  300, Static},  // 14: left frame
                {310,   250,   10,  300, Static},  // 15: right frame
                {160,   100,   310, 10,  Static},  // 16: top frame
                {160,   400,   310, 10,  Static},  // 17: bottom frame
            },
        },
        {
            .levelNumber = 14,
            .blueStart = {26, 111},
            .redStart = {27, 303},
            .starThresholds = {16, 30, 50},
            .parSeconds = 35,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {21,     235,   30,  50,  Static},  // 1: obstacle, reaches into the left frame
                {140,    160,   60,  20,  Static},  // 2: obstacle
                {220,    160,   120, 20,  Static},  // 3: obstacle
                {230,    110,   20,  20,  Static},  // 4: hangs from the top frame
                {263.5,  252,   40,  80,  Static},  // 5: obstacle
                {110,    190,   20,  80,  Static},  // 6: obstacle
                {160.5,  343.5, 206, 20,  Static},  // 7: obstacle
                {253.51, 323.5, 20,  20,  Static},  // 8: stands on wall 7, at x 253.51 exactly
                {21,     333.5, 30,  40,  Static},  // 9: obstacle, reaches into the left frame
                {295,    385,   20,  20,  Static},  // 10: bottom-right corner
                {295,    343.5, 20,  20,  Static},  // 11: against the right frame
                {160.5,  385,   206, 20,  Static},  // 12: lies on the bottom frame
                {10,     250,   10,  300, Static},  // 13: left frame
                {310,    250,   10,  300, Static},  // 14: right frame
                {160,    95,    310, 10,  Static},  // 15: top frame
                {160,    400,   310, 10,  Static},  // 16: bottom frame
            },
        },
        {
            .levelNumber = 15,
            .blueStart = {264.5, 163.5},
            .redStart = {200, 310},  // starts inside walls 8 and 10
            .starThresholds = {19, 30, 50},
            .parSeconds = 35,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {90,    329.9, 80,  40,  Static},  // 1: obstacle
                {53,    309,   30,  80,  Static},  // 2: obstacle, reaches into the left frame
                {78,    195.5, 20,  50,  Static},  // 3: obstacle
                {98,    225.5, 60,  20,  Static},  // 4: obstacle
                {220.5, 199,   20,  50,  Static},  // 5: obstacle
                {180,   184,   100, 20,  Static},  // 6: obstacle
                {220.5, 300,   20,  60,  Static},  // 7: obstacle
                {200,   320,   60,  20,  Static},  // 8: obstacle; the red block starts 10 inside it
                {231,   279,   40,  20,  Static},  // 9: obstacle
                {210.5, 335,   40,  40,  Static},  // 10: obstacle; the red block's corner starts inside it
                {266.9, 375,   30,  30,  Static},  // 11: obstacle, reaches into the right and bottom frame
                {264,   184,   22,  20,  Static},  // 12: obstacle
                {140,   172,   20,  40,  Static},  // 13: obstacle
                {160,   390,   310, 20,  Static},  // 14: bottom frame, 20 thick
                {25,    250,   40,  300, Static},  // 15: left frame, 40 thick
                {295,   250,   40,  300, Static},  // 16: right frame, 40 thick
                {160,   110,   310, 20,  Static},  // 17: top frame, 20 thick
                {80,    350,   100, 60,  Static},  // 18: obstacle, reaches into the left frame
            },
        },
        {
            .levelNumber = 16,
            .blueStart = {154, 116},
            .redStart = {250.5, 384},
            .blockFriction = -1e18,
            .starThresholds = {6, 15, 30},
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {117.5, 115,   50,  20,  Static},  // 1: touches the top frame
                {212.5, 385,   50,  20,  Static},  // 2: touches the bottom frame
                {80,    277.5, 55,  30,  Heavy},   // 3: heavy, never moves
                {10,    250,   10,  300, Static},  // 4: left frame
                {310,   250,   10,  300, Static},  // 5: right frame
                {160,   100,   310, 10,  Static},  // 6: top frame
                {160,   400,   310, 10,  Static},  // 7: bottom frame
            },
            .movers = {
                // mover 1, after wall 2 in creation order; up and down above the red block's start
                {.obstacle = {240, 226.5, 55, 30, Heavy},
                 .steps = {
                     // delayMs, targetX, targetY
                     {1000, unchanged, 165},
                     {1000, unchanged, 226.5},
                 }},
            },
        },
        {
            .levelNumber = 17,
            .blueStart = {214, 111},  // starts 4 inside the top frame
            .redStart = {295, 189},
            .blockFriction = -1e18,
            .impulse = 139000,
            .starThresholds = {8, 15, 30},
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {162.5, 115, 80,  20,  Static},  // 1: obstacle
                {25,    200, 20,  40,  Static},  // 2: obstacle
                {280,   210, 50,  20,  Static},  // 3: obstacle
                {80,    310, 40,  50,  Heavy},   // 4: heavy, never moves
                {10,    250, 10,  300, Static},  // 5: left frame
                {310,   250, 10,  300, Static},  // 6: right frame
                {160,   100, 310, 10,  Static},  // 7: top frame
                {160,   400, 310, 10,  Static},  // 8: bottom frame
            },
            .movers = {
                // mover 1, after wall 3 in creation order; up and down in the lower right
                {.obstacle = {277, 335, 55, 30, Heavy},
                 .steps = {
                     // delayMs, targetX, targetY
                     {1250, unchanged, 285},
                     {1250, unchanged, 335},
                 }},
            },
        },
        {
            .levelNumber = 18,
            .blueStart = {26, 116},
            .redStart = {89, 116},
            .impulse = 142000,
            .starThresholds = {9, 15, 30},
            .swipeRearmMs = 275,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {67,  115, 20,  20,  Static},  // 1: touches the top frame
                {25,  175, 20,  20,  Static},  // 2: touches the left frame
                {10,  250, 10,  300, Static},  // 3: left frame
                {310, 250, 10,  300, Static},  // 4: right frame
                {160, 100, 310, 10,  Static},  // 5: top frame
                {160, 400, 310, 10,  Static},  // 6: bottom frame
            },
            .movers = {
                // mover 1, after wall 1 in creation order; along the top frame, starts at x 231, not 230
                {.obstacle = {231, 115, 20, 20, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {1000, 169, unchanged},
                     {1000, 230, unchanged},
                 }},
                // mover 2, after mover 3 in creation order; its first jump is in place
                {.obstacle = {295, 216, 20, 20, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {1000, 295, unchanged},
                     {1000, 230, unchanged},
                 }},
                // mover 3, after mover 1 in creation order; along the right frame, starts at y 340, not 341
                {.obstacle = {295, 340, 20, 20, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {1000, unchanged, 279.1},
                     {2000, unchanged, 341},
                 }},
                // mover 4, after wall 2 in creation order; along the left frame, its first jump is in place
                {.obstacle = {25, 279, 20, 20, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {1000, unchanged, 279},
                     {1000, unchanged, 341},
                 }},
            },
        },
        {
            .levelNumber = 19,
            .blueStart = {294.5, 384},
            .redStart = {25.5, 115.5},
            .blockDensity = 10000000000000,
            .impulse = 149250000000000.94,
            .starThresholds = {14, 20, 30},
            .parSeconds = 35,
            .swipeRearmMs = 275,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {25,    157,   22,  20,  Static},  // 1: obstacle
                {105.1, 368.1, 94,  70,  Static},  // 2: obstacle, at (105.1, 368.1) exactly
                {184,   323,   20,  20,  Static},  // 3: obstacle
                {240.5, 385,   45,  20,  Static},  // 4: obstacle
                {68,    219,   20,  184, Static},  // 5: long upright beside the left channel
                {80,    137,   40,  20,  Static},  // 6: obstacle
                {10,    250,   10,  300, Static},  // 7: left frame
                {310,   250,   10,  300, Static},  // 8: right frame
                {160,   100,   310, 10,  Static},  // 9: top frame
                {160,   400,   310, 10,  Static},  // 10: bottom frame
            },
            .movers = {
                // mover 1, after wall 4 in creation order; never returns to x 181
                {.obstacle = {181, 148, 22, 42, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {1000, 110, unchanged},
                     {1000, 206, unchanged},
                     {1000, 251, unchanged},
                 }},
                // mover 2, after wall 6 in creation order; in the channel along the left frame
                {.obstacle = {37, 198, 45, 20, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {1000, unchanged, 238},
                     {1000, unchanged, 278},
                     {1000, unchanged, 342.9},
                     {1000, unchanged, 198},
                 }},
            },
        },
        {
            .levelNumber = 20,
            .blueStart = {294.5, 115.5},
            .redStart = {25.1, 201},  // starts 4 inside wall 2
            .blockDensity = 1000,
            .impulse = 13025.93,
            .starThresholds = {10, 20, 30},
            .parSeconds = 45,
            .swipeRearmMs = 275,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {237.5, 140,   40,  70,  Static},  // 1: obstacle
                {40,    160,   50,  70,  Static},  // 2: obstacle; the red block starts 4 inside it
                {55,    115,   80,  20,  Static},  // 3: obstacle
                {237.5, 305,   40,  60,  Static},  // 4: obstacle
                {90,    364.9, 50,  60,  Static},  // 5: obstacle, 0.1 above the bottom frame
                {10,    250,   10,  300, Static},  // 6: left frame
                {310,   250,   10,  300, Static},  // 7: right frame
                {160,   100,   310, 10,  Static},  // 8: top frame
                {160,   400,   310, 10,  Static},  // 9: bottom frame
            },
            .movers = {
                // mover 1, after wall 3 in creation order
                {.obstacle = {100, 184.9, 70, 20, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {1000, 222.5, unchanged},
                     {1000, 100,   unchanged},
                 }},
                // mover 2, after wall 4 in creation order
                {.obstacle = {207.5, 303.5, 20, 20, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {2000, 126,   unchanged},
                     {2000, 25,    unchanged},
                     {2000, 126,   unchanged},
                     {2000, 207.5, unchanged},
                 }},
            },
        },
        {
            .levelNumber = 21,
            .blueStart = {212, 234.5},
            .redStart = {25.5, 115.5},
            .blockDensity = 1000,
            .impulse = 13025.93,
            .starThresholds = {10, 20, 30},
            .parSeconds = 40,
            .swipeRearmMs = 275,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {272.5, 220,   22,  139.5,  Static},  // 1: upright on the right
                {150,   250,   20,  199.99, Static},  // 2: central column
                {130,   250,   24,  162,    Static},  // 3: central column
                {194.5, 255,   140, 20,     Static},  // 4: long bar
                {233,   115,   60,  28,     Static},  // 5: hangs from the top frame
                {170,   340.5, 20,  20,     Static},  // 6: at the foot of the column
                {243,   235,   40,  20,     Static},  // 7: short bar on the long bar
                {10,    250,   10,  300,    Static},  // 8: left frame
                {310,   250,   10,  300,    Static},  // 9: right frame
                {160,   100,   310, 10,     Static},  // 10: top frame
                {160,   400,   310, 10,     Static},  // 11: bottom frame
            },
            .movers = {
                // mover 1, after wall 7 in creation order; along the bottom corridor and up under the long bar
                {.obstacle = {67, 385, 18, 20, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {2000, 191, 385},
                     {2000, 191, 275},
                     {2000, 67,  385},
                 }},
                // mover 2, after wall 4 in creation order; down the column's left face, never back to y 159.9999
                {.obstacle = {106.9, 159.9999, 67, 20, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {1000, unchanged, 205},
                     {1000, unchanged, 255},
                     {1000, unchanged, 300},
                     {1000, unchanged, 340.5},
                     {1000, unchanged, 159.9999999},
                 }},
            },
        },
        {
            .levelNumber = 22,
            .blueStart = {224, 384.5},
            .redStart = {25.5, 115.5},
            .blockDensity = 1000,
            .impulse = 13025.93,
            .starThresholds = {7, 15, 30},
            .parSeconds = 45,
            .swipeRearmMs = 275,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {41.5,  166.5, 65,  40,  Static},  // 1: row across the field
                {210,   166.5, 50,  40,  Static},  // 2: row across the field
                {282.5, 166.5, 50,  40,  Static},  // 3: row across the field
                {30,    340,   50,  110, Static},  // 4: left pillar
                {257.5, 380,   45,  30,  Static},  // 5: step
                {295,   340,   30,  110, Static},  // 6: right pillar
                {10,    250,   10,  300, Static},  // 7: left frame
                {310,   250,   10,  300, Static},  // 8: right frame
                {160,   100,   310, 10,  Static},  // 9: top frame
                {160,   400,   310, 10,  Static},  // 10: bottom frame
            },
            .movers = {
                // mover 1, after wall 1 in creation order; upright post in the open middle
                {.obstacle = {109, 257.5, 20, 55, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {1000, 225, unchanged},
                     {1000, 175, unchanged},
                     {1000, 109, unchanged},
                 }},
                // mover 2, after wall 6 in creation order; bar against the top frame
                {.obstacle = {94, 115, 50, 20, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {2000, 210.2, unchanged},
                     {2000, 94,    unchanged},
                 }},
            },
        },
        {
            .levelNumber = 23,
            .blueStart = {212, 234.5},
            .redStart = {192, 275},
            .blockDensity = 1000,
            .impulse = 13025.93,
            .starThresholds = {8, 15, 30},
            .parSeconds = 45,
            .swipeRearmMs = 275,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {272.5, 250, 22,  199.5, Static},  // 1: right post of the H
                {170,   250, 20,  200,   Static},  // 2: left post of the H
                {150,   250, 20,  162,   Static},  // 3: left post of the H
                {212,   255, 105, 20,    Static},  // 4: crossbar
                {243,   115, 40,  20,    Static},  // 5: hangs from the top frame
                {190,   340, 20,  20,    Static},  // 6: lower half's bottom-left corner
                {243,   235, 40,  20,    Static},  // 7: sits on the crossbar
                {10,    250, 10,  300,   Static},  // 8: left frame
                {310,   250, 10,  300,   Static},  // 9: right frame
                {160,   100, 310, 10,    Static},  // 10: top frame
                {160,   400, 310, 10,    Static},  // 11: bottom frame
            },
            .movers = {
                // mover 1, after wall 4 in creation order; bar left of the H, never back to y 340
                {.obstacle = {120, 340, 85, 20, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {1000, unchanged, 299},
                     {1000, unchanged, 340.3},
                     {1000, unchanged, 255},
                 }},
                // mover 2, after wall 7 in creation order; square along the bottom corridor, never back to its start
                {.obstacle = {67, 385, 20, 20, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {1500, 191, 385},
                     {1500, 87,  385},
                     {1500, 25,  340.5},
                     {1500, 87,  385},
                 }},
            },
        },
        {
            .levelNumber = 24,
            .blueStart = {25, 268},  // starts 0.5 inside wall 4
            .redStart = {99.5, 384.5},
            .blockDensity = 1e14,
            .blockFriction = -1e18,
            .impulse = 1290000000000000,
            .starThresholds = {15, 30, 50},
            .parSeconds = 40,
            .swipeRearmMs = 275,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {25,   141,   20,  90,  Static},  // 1: obstacle
                {280,  248.5, 50,  20,  Static},  // 2: obstacle
                {295,  176,   20,  20,  Static},  // 3: obstacle
                {24.9, 248.5, 20,  20,  Static},  // 4: above the blue block, which starts 0.5 inside it
                {295,  349,   20,  80,  Static},  // 5: obstacle
                {210,  385,   200, 20,  Static},  // 6: long low wall
                {100,  305.5, 20,  52,  Static},  // 7: short pillar
                {10,   250,   10,  300, Static},  // 8: left frame
                {310,  250,   10,  300, Static},  // 9: right frame
                {160,  100,   310, 10,  Static},  // 10: top frame
                {160,  400,   310, 10,  Static},  // 11: bottom frame
            },
            .movers = {
                // mover 1, after wall 1 in creation order; never back to x 100
                {.obstacle = {100, 177, 30, 80, Heavy},
                 .steps = {
                     // delayMs, targetX, targetY
                     {2000, 240, unchanged},
                     {2000, 95,  unchanged},
                 }},
                // mover 2, after wall 3 in creation order. It also comes with the heavy
                // density and friction -1e17, values that mean nothing to a static body:
                // built as a plain static obstacle
                {.obstacle = {141.8, 299, 21, 21, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {2000, unchanged, 320.6},
                     {2000, unchanged, 299},
                 }},
            },
        },
        {
            .levelNumber = 25,
            .blueStart = {294.5, 278.5},
            .redStart = {113.5, 115.5},
            .blockDensity = 1000,
            .impulse = 12525.93,
            .starThresholds = {8, 15, 30},
            .parSeconds = 35,
            .swipeRearmMs = 275,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {222.5, 250,   45,  200, Static},  // 1: tall pillar
                {105,   196.5, 45,  93,  Static},  // 2: column, upper part
                {105,   308.5, 45,  83,  Static},  // 3: column, lower part
                {295,   300,   20,  20,  Static},  // 4: below the blue block's start
                {92.3,  115,   20,  20,  Static},  // 5: left of the red block's start
                {10,    250,   10,  300, Static},  // 6: left frame
                {310,   250,   10,  300, Static},  // 7: right frame
                {160,   100,   310, 10,  Static},  // 8: top frame
                {160,   400,   310, 10,  Static},  // 9: bottom frame
            },
            .movers = {
                // mover 1, after mover 2 (before wall 4) in creation order; along the bottom frame, never back to x 67
                {.obstacle = {67, 385, 20, 20, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {1500, 168,  unchanged},
                     {1500, 235,  unchanged},
                     {1500, 92.5, unchanged},
                 }},
                // mover 2, after wall 3 in creation order; beside the column, never back to y 159.85
                {.obstacle = {60, 159.85, 45, 20, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {1000, unchanged, 233.5},
                     {1000, unchanged, 276.5},
                     {1000, unchanged, 320.1},
                     {1000, unchanged, 179.85},
                 }},
            },
        },
        {
            .levelNumber = 26,
            .blueStart = {25.5, 177.5},
            .redStart = {25.5, 115.5},
            .blockDensity = 1000,
            .impulse = 12525.93,
            .starThresholds = {10, 20, 30},
            .parSeconds = 40,
            .swipeRearmMs = 275,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {25,  157,   22,  20,  Static},  // 1: between the blocks
                {25,  373.5, 22,  44,  Static},  // 2: bottom-left corner
                {226, 385,   20,  20,  Static},  // 3: on the bottom frame
                {101, 310,   46,  40,  Static},  // 4: block
                {64,  320.5, 55,  20,  Static},  // 5: bar left of wall 4
                {68,  182,   20,  70,  Static},  // 6: upright bar
                {251, 330,   22,  42,  Static},  // 7: post on wall 8
                {249, 342,   66,  20,  Static},  // 8: bar under wall 7
                {10,  250,   10,  300, Static},  // 9: left frame
                {310, 250,   10,  300, Static},  // 10: right frame
                {160, 100,   310, 10,  Static},  // 11: top frame
                {160, 400,   310, 10,  Static},  // 12: bottom frame
            },
            .movers = {
                // mover 1, after wall 3 in creation order; along y 160, never back to x 181
                {.obstacle = {181, 160, 22, 22, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {1000, 205, unchanged},
                     {1000, 251, unchanged},
                     {1000, 161, unchanged},
                 }},
                // mover 2, after wall 6 in creation order; against the right frame
                {.obstacle = {284, 205, 42, 24, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {2000, unchanged, 257},
                     {2000, unchanged, 205},
                 }},
            },
        },
        {
            .levelNumber = 27,
            .blueStart = {294.5, 301},
            .redStart = {25.5, 115.5},
            .blockDensity = 1000,
            .impulse = 12525.93,
            .starThresholds = {10, 20, 30},
            .parSeconds = 35,
            .swipeRearmMs = 275,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {80,  365,   40,  65,  Static},  // 1: block at the bottom
                {80,  186,   40,  118, Static},  // 2: tall block in the upper half
                {250, 380,   120, 30,  Static},  // 3: bottom-right corner
                {280, 352.5, 55,  80,  Static},  // 4: bottom-right corner
                {290, 165,   30,  60,  Static},  // 5: top-right corner
                {250, 125,   120, 40,  Static},  // 6: top-right corner
                {10,  250,   10,  300, Static},  // 7: left frame
                {310, 250,   10,  300, Static},  // 8: right frame
                {160, 100,   310, 10,  Static},  // 9: top frame
                {160, 400,   310, 10,  Static},  // 10: bottom frame
            },
            .movers = {
                // mover 1, after wall 1 in creation order; bar in the middle
                {.obstacle = {156.5, 256, 70, 20, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {2000, unchanged, 205},
                     {2000, unchanged, 256},
                 }},
                // mover 2, after wall 6 in creation order; against the left frame
                {.obstacle = {25, 205, 20, 20, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {2000, unchanged, 342},
                     {2000, unchanged, 205},
                 }},
            },
        },
        {
            .levelNumber = 28,
            .blueStart = {25.5, 135.5},
            .redStart = {68, 340.5},
            .blockDensity = 1000,
            .impulse = 12525.93,
            .starThresholds = {10, 20, 30},
            .parSeconds = 35,
            .swipeRearmMs = 275,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {25,  115,   22,  20,  Static},  // 1: above the blue block
                {89,  320,   22,  60,  Static},  // 2: right of the red block
                {64,  320.5, 55,  20,  Static},  // 3: above the red block
                {68,  168.5, 20,  83,  Static},  // 4: obstacle
                {80,  137,   40,  20,  Static},  // 5: obstacle
                {25,  385,   22,  20,  Static},  // 6: on the bottom frame
                {295, 125,   24,  44,  Static},  // 7: top-right corner
                {250, 342,   24,  62,  Static},  // 8: obstacle
                {249, 363,   67,  20,  Static},  // 9: obstacle
                {270, 344,   25,  22,  Static},  // 10: obstacle
                {10,  250,   10,  300, Static},  // 11: left frame
                {310, 250,   10,  300, Static},  // 12: right frame
                {160, 100,   310, 10,  Static},  // 13: top frame
                {160, 400,   310, 10,  Static},  // 14: bottom frame
            },
            .movers = {
                // mover 1, after wall 1 in creation order; along the top frame, never back to x 134
                {.obstacle = {134, 115, 22, 22, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {2000, 205.5, unchanged},
                     {2000, 132.5, unchanged},
                 }},
                // mover 2, after wall 6 in creation order; against the right frame
                {.obstacle = {285, 205, 44, 10, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {2000, unchanged, 242},
                     {2000, unchanged, 205},
                 }},
            },
        },
        {
            .levelNumber = 29,
            .blueStart = {46.3, 300},
            .redStart = {148, 384.5},
            .blockDensity = 1e14,
            .blockFriction = -1e18,
            .impulse = 1290000000000000,
            .starThresholds = {10, 20, 30},
            .swipeRearmMs = 275,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {295,   167,   20,  130, Static},  // 1: tall post on the right
                {25,    140,   20,  80,  Static},  // 2: post on the left
                {285,   310,   40,  20,  Static},  // 3: short ledge
                {295,   350,   20,  80,  Static},  // 4: post down to the bottom bars
                {250.1, 385,   100, 20,  Static},  // 5: bottom bar
                {255.1, 385,   100, 20,  Static},  // 6: bottom bar
                {210,   315,   20,  75,  Static},  // 7: free-standing post
                {106.5, 242.5, 100, 22,  Static},  // 8: long bar
                {127.5, 115,   20,  20,  Static},  // 9: under the top frame
                {10,    250,   10,  300, Static},  // 10: left frame
                {310,   250,   10,  300, Static},  // 11: right frame
                {160,   100,   310, 10,  Static},  // 12: top frame
                {160,   400,   310, 10,  Static},  // 13: bottom frame
            },
            .movers = {
                // mover 1, after wall 2 in creation order; sideways across the upper field
                {.obstacle = {76.5, 190, 40, 40, Heavy},
                 .steps = {
                     // delayMs, targetX, targetY
                     {2000, 240,  unchanged},
                     {2000, 76.5, unchanged},
                 }},
            },
        },
        {
            .levelNumber = 30,
            .blueStart = {294.5, 360.5},
            .redStart = {25.5, 201},
            .blockDensity = 1000,
            .impulse = 12025.93,
            .starThresholds = {9, 15, 30},
            .parSeconds = 45,
            .swipeRearmMs = 275,
            .resultsDelayMs = 2000,
            .showsClosingScreen = true,
            .walls = {
                // centreX, centreY, width, height, bodyKind
                {45,    170, 65,  40,  Static},  // 1: uppermost on the left
                {57.5,  330, 40,  40,  Static},  // 2: on the left
                {63.5,  250, 28,  70,  Static},  // 3: on the left
                {210,   170, 50,  40,  Static},  // 4: upper half, right of centre
                {281.1, 330, 50,  40,  Static},  // 5: juts from the right frame
                {10,    250, 10,  300, Static},  // 6: left frame
                {310,   250, 10,  300, Static},  // 7: right frame
                {160,   100, 310, 10,  Static},  // 8: top frame
                {160,   400, 310, 10,  Static},  // 9: bottom frame
            },
            .movers = {
                // mover 1, after wall 4 in creation order; along the lower middle
                {.obstacle = {174, 305, 20, 50, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {1500, 225, unchanged},
                     {1500, 174, unchanged},
                     {1500, 113, unchanged},
                 }},
                // mover 2, after wall 5 in creation order; tours the top of the field
                {.obstacle = {93, 115, 20, 20, Static},
                 .steps = {
                     // delayMs, targetX, targetY
                     {1500, 225.2, 115},
                     {1500, 245,   159.9},
                     {1500, 295,   159.9},
                     {1500, 245,   159.9},
                     {1500, 225.2, 115},
                     {1500, 93,    115},
                 }},
            },
        },
    };
}

}  // namespace

const std::vector<LevelSpec>& allLevels() {
    static const std::vector<LevelSpec> levels = levelRows();
    return levels;
}

LevelSceneNames sceneNamesOf(int levelNumber) {
    const auto level = [](int n) { return "level" + std::to_string(n); };
    return {.levelScene = level(levelNumber),
            .replayScene = level(levelNumber) + "replay",
            .loadingScene = levelNumber == 1 ? "loadingscene" : "loadingscene" + std::to_string(levelNumber),
            .nextScene = findLevel(levelNumber + 1) ? level(levelNumber + 1) : "",
            .previousLevelScene = findLevel(levelNumber - 1) ? level(levelNumber - 1) : ""};
}

const LevelSpec* findLevel(int levelNumber) {
    const auto& levels = allLevels();
    if (levelNumber < 1 || levelNumber > static_cast<int>(levels.size())) {
        return nullptr;
    }
    // Level 20 is element 19. The pointer stays valid until program exit, as the static const
    // vector never reallocates.
    return &levels[levelNumber - 1];
}

}  // namespace quadrivo
