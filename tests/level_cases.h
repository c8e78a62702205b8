// What each level is expected to do, as plain tables for the tests of the level
// scene, the physics and the moving obstacles. No test framework here: a test
// walks a table and checks each row against the running game.
#pragma once

#include <optional>

namespace quadrivo::cases {

// ---------------------------------------------------------------------------
// First moves and rest positions
// ---------------------------------------------------------------------------

enum class Rest {
    // First in the list, so a value-initialised Rest is also Unchecked, the same as the default
    // that BlockRest names.
    Unchecked,  // nothing is expected of this block
    // Level 6 "up" leaves x absent for the red block: it has to end at y 365, while its sideways
    // position as it drops off wall 11 is left open.
    At,         // comes to rest with its centre at (x, y); an absent coordinate is not checked
    // Takes the same two numbers as At but claims more: the block must not have moved at all, so
    // (x, y) also records where the level places it.
    Stays,      // does not move: it rests at (x, y), its start centre
    // Bounds one axis only. In level 6 "down" the red block has a limit of 0 up or down, yet it
    // may still shift sideways as it leaves wall 11.
    AtMost,     // moves `travel` units at most along the swipe's axis (left-right or up-down)
};

// The expected end of one block after all swipes of a row. `kind` decides which of the other
// members count: x and y for At and Stays, travel for AtMost. Use the helpers below to build one,
// so that the members a kind does not use stay empty or 0.
struct BlockRest {
    Rest kind = Rest::Unchecked;
    // Optional, because every number is a possible coordinate and 0 could not stand for "not
    // checked". Test that it holds a value before reading it.
    std::optional<double> x;
    std::optional<double> y;
    // Units, and only meaningful with AtMost, where 0 is a real limit and not a missing one. For
    // the other kinds it is 0 and says nothing.
    double travel = 0;
};

// For a block the row makes no claim about. It equals a default BlockRest, but spelling it out
// keeps the blue and red columns of a row in their places.
inline constexpr BlockRest unchecked{};
// Coordinates are centres, with y growing downwards. A block reaches 10 units to each side of its
// centre: in level 4 "up" the blue block rests at y 273 with its upper edge at 263, and the red
// one at y 237 with its lower edge at 247.
constexpr BlockRest at(double x, double y) { return {Rest::At, x, y, 0}; }
// Fixes the height alone, for a block whose x is not part of the expectation, such as the red
// block sliding between two obstacles in level 14 "left".
constexpr BlockRest atY(double y) { return {Rest::At, std::nullopt, y, 0}; }
// Pass the block's start centre, not a place it is meant to reach; for a block that travels and
// then stops, use at().
constexpr BlockRest stays(double x, double y) { return {Rest::Stays, x, y, 0}; }
// Leaves x and y empty, so a row built with it says how far the block may get but not where it
// stands. Suits a block that is nudged by a fraction of a unit against or out of a wall.
constexpr BlockRest atMost(double travel) { return {Rest::AtMost, std::nullopt, std::nullopt, travel}; }

// What the two blocks do to each other on the way, which their rest positions alone cannot show:
// blocks that end far apart may still have touched while moving.
enum class Meeting {
    Unchecked,
    // Level 26 "up" shows the gap: the centres rest at y 177 and y 137, 40 apart, and taking off
    // 10 for each block leaves 20. A gap of 0 means the distance is not stated, not that the boxes
    // are in contact.
    Apart,      // the blocks never touch; `gap`, where above 0, is the distance between their boxes at rest
    // Here the gap is measured as they pass, not at rest. In level 10 "left" they end on opposite
    // sides, at x 25 and x 295, but their heights 236 and 258 differ by 22, which leaves 2 between
    // the boxes.
    PassApart,  // they slide past each other without touching, `gap` units apart where above 0
};

// One row of kMoveCases. Blue travels the way of the swipe and red the opposite way, so on "down"
// blue sinks while red rises. Rows are filled by position, so the order of the members is part of
// the table's format.
struct MoveCase {
    int level;
    // The rest positions hold after the last swipe of the list, not after each one. Level 9 has
    // both "up" and "up,up" with the same positions, to show that the second swipe changes nothing
    // but the move count.
    const char* swipes;  // from the start, comma-separated: "down", "up,up"; a tap counts as "down"
    BlockRest blue;
    BlockRest red;
    Meeting meeting = Meeting::Unchecked;
    double gap = 0;
    // Explains the row to a reader. It comes last, so a row that needs a note must also write out
    // meeting and gap, as in "Meeting::Unchecked, 0".
    const char* note = "";
};

// Shared by rows where the swipe leads nowhere. Some of them, such as level 24 "left", use
// atMost(0.5) instead of stays(), so "moves neither" there still allows a shift of up to half a
// unit.
inline constexpr const char* kStillAMove = "moves neither block; still counts as a move";

inline constexpr MoveCase kMoveCases[] = {
    {1, "down", at(80, 339), at(200, 120)},
    {1, "right", at(295, 150), at(25, 310)},

    {2, "right", at(205, 200), at(115, 300)},
    {2, "down", at(195, 340), at(130, 160)},
    {2, "left", at(25, 200), at(295, 300)},
    {2, "up", at(195, 120), at(130, 380)},

    {3, "right", stays(295, 385), stays(25, 115), Meeting::Unchecked, 0, kStillAMove},
    {3, "down", stays(295, 385), stays(25, 115), Meeting::Unchecked, 0, kStillAMove},
    {3, "up", at(295, 266), at(25, 365)},

    {4, "up", at(295, 273), at(25, 237), Meeting::Unchecked, 0,
     "blue's upper edge at y 263 under wall 5, red's lower edge at y 247 on wall 3"},

    {5, "left", at(90, 205), stays(295, 297), Meeting::Apart},
    {5, "right", at(143.9, 205), at(90, 297), Meeting::Apart},
    {5, "up", at(92, 204.5), at(295, 300), Meeting::Apart},
    {5, "down", at(92, 300), at(295, 275), Meeting::Apart},

    {6, "down", stays(45, 365), atMost(0), Meeting::Unchecked, 0,
     "the red block only leaves wall 11, sideways to the left; still counts as a move"},
    {6, "left", stays(45, 365), atMost(2.5), Meeting::Unchecked, 0,
     "the red block is held by wall 11 and only leaves it, to the left; still counts as a move"},
    {6, "right", at(195, 365), at(25, 285)},
    {6, "up", at(45, 285), atY(365), Meeting::PassApart, 0,
     "the red block leaves wall 11 and drops onto walls 12 and 15"},

    {7, "left", stays(25, 385), at(60, 115.5), Meeting::Apart},
    {7, "right", at(165, 385), at(25, 115.5), Meeting::Apart},
    {7, "up", at(25, 345), at(59, 305), Meeting::Apart},
    {7, "down", stays(25, 385), at(59, 115), Meeting::Apart},

    {8, "left", at(244.25, 220), at(295, 365), Meeting::Apart},
    {8, "right", at(295, 220), at(45, 365), Meeting::Apart},
    {8, "up", at(260, 198.5), stays(70, 365), Meeting::Apart},
    {8, "down", at(260, 235), at(70, 337), Meeting::Apart},

    {9, "down", at(295, 385), stays(295, 115), Meeting::Apart},
    {9, "right", stays(295, 167), at(225, 115), Meeting::Apart},
    {9, "left", at(265, 167), stays(295, 115), Meeting::Apart},
    {9, "up", stays(295, 167), at(295, 117), Meeting::Apart, 0, "the red block drops 2 units onto obstacle 2"},
    {9, "up,up", stays(295, 167), at(295, 117), Meeting::Apart, 0,
     "the second swipe moves neither block; the move count is 2"},

    {10, "right", stays(295, 236), stays(25, 258), Meeting::Unchecked, 0, kStillAMove},
    {10, "up", stays(295, 236), stays(25, 258), Meeting::Unchecked, 0, kStillAMove},
    {10, "left", at(25, 236), at(295, 258), Meeting::PassApart, 2, "the level goes on"},

    {11, "down", stays(246, 305), at(274, 155), Meeting::Unchecked, 0,
     "the red block starts half inside the top frame and comes to rest against its inner edge"},
    {11, "left", unchecked, atMost(1), Meeting::Unchecked, 0,
     "the red block's right edge starts 1 unit short of the right frame"},

    {12, "left", unchecked, at(295, 136), Meeting::Unchecked, 0, "the red block stops after 1 unit; still a move"},
    {12, "down", unchecked, at(294, 135), Meeting::Unchecked, 0, "the red block stops after 1 unit; still a move"},

    {14, "left", unchecked, atY(303), Meeting::Unchecked, 0,
     "the red block slides right between obstacles 5 and 8, 1 and 0.5 clear of them"},

    {15, "right", atMost(0.5), unchecked},
    {15, "down", atMost(0.5), unchecked},
    {15, "up", at(264.5, 130), unchecked},
    {15, "left", at(160, 163.5), unchecked, Meeting::Unchecked, 0,
     "the blue block slides 0.5 clear above obstacles 5 and 6"},

    {16, "down", unchecked, at(250.5, 251.5), Meeting::Unchecked, 0,
     "made while mover 1 stands low (y 226.5): the red block stops under it"},
    {16, "down", unchecked, at(250.5, 190), Meeting::Unchecked, 0,
     "made while mover 1 stands high (y 165): the red block stops under it"},

    {22, "down", atMost(0.5), atMost(0.5), Meeting::Unchecked, 0,
     "each block is pushed against the frame wall it starts next to; still counts as a move"},

    {23, "down", atMost(0.5), stays(192, 275), Meeting::Apart, 0,
     "both blocks are driven against the crossbar from either side; the level is not completed"},

    {24, "up", atMost(0.5), at(99.5, 385), Meeting::Apart, 0,
     "the blue block starts 0.5 inside wall 4 and is only pushed out of it"},
    {24, "down", at(25, 385), at(99.5, 341.5), Meeting::Apart, 0, "the red block rises until wall 7 stops it"},
    {24, "right", at(295, 268.5), at(25, 384.5), Meeting::Apart, 0,
     "the blue block slides along the lower face of wall 2"},
    {24, "left", atMost(0.5), atMost(0.5), Meeting::Unchecked, 0, kStillAMove},

    {25, "down", atMost(1.5), atMost(1.5), Meeting::Unchecked, 0, "still counts as a move"},
    {25, "right", atMost(1.5), atMost(1.5), Meeting::Unchecked, 0, "still counts as a move"},

    {26, "up", at(25.5, 177), at(25.5, 137), Meeting::Apart, 20,
     "both blocks come against wall 1 from either side; the level is not completed"},
    {26, "down", at(25.5, 341.5), at(25.5, 115), Meeting::Unchecked, 0,
     "the blue block goes down the lane past wall 5, without touching it, onto wall 2"},

    {27, "down", at(294.5, 302.5), at(25.5, 115), Meeting::Unchecked, 0, "still counts as a move"},
    {27, "right", at(295, 301), at(25, 115.5), Meeting::Unchecked, 0, "still counts as a move"},

    {28, "down", at(25.5, 365), stays(68, 340.5), Meeting::Unchecked, 0,
     "the blue block slides down until wall 6 stops it"},
    {28, "left", at(25, 135.5), stays(68, 340.5), Meeting::Unchecked, 0, "still counts as a move"},

    {29, "up", at(46.3, 115), unchecked, Meeting::Unchecked, 0,
     "the blue block rises past wall 2, wall 8 and the moving obstacle's start to the top frame"},
    {29, "down", at(46.3, 385), at(148, 263.5), Meeting::Apart, 0, "the red block rises until wall 8 stops it"},
    {29, "left", at(25, 300), at(190.1, 384.5), Meeting::Apart, 0, "the red block slides until walls 5 and 6 stop it"},
    {29, "right", at(190, 300), at(25, 384.5), Meeting::Apart, 0, "the blue block slides until wall 7 stops it"},

    {30, "up", atMost(0.5), at(25.5, 385), Meeting::Apart, 0, "the blue block is tucked under wall 5"},
    {30, "down", at(294.5, 385), at(25.5, 200), Meeting::Apart, 0, "the red block rises 1 unit onto wall 1"},
    {30, "left", at(25, 360.5), at(295, 201), Meeting::PassApart, 0,
     "the red block passes 1 below wall 4 and 4 above wall 3"},
    {30, "right", atMost(0.5), atMost(0.5), Meeting::Unchecked, 0, kStillAMove},
};

// ---------------------------------------------------------------------------
// Stars, par time, time bonus and final score
// ---------------------------------------------------------------------------

// The most moves that keep three, two and one star: the row's thresholds t1 < t2 < t3.
// threeStarsUpTo is the level's three-star move count: no level gives the
// length of its own solution.
struct StarCase {
    int level;
    // Inclusive, like the two limits after it. In level 17 the limits are 8, 15 and 30, so 8 moves
    // still keep three stars and the 9th leaves two.
    int threeStarsUpTo;
    int twoStarsUpTo;
    int oneStarUpTo;
    // The clock reading, in seconds, from which the time bonus is 0; it matches the zero rows of
    // kTimeBonusCases. A change here needs the same change there, and in kScoreCases where the
    // level has a row.
    int parSeconds;
};

// One row for each level from 1 to 30, in order. The members are all int, so two swapped numbers
// in a row would still compile.
inline constexpr StarCase kStarCases[] = {
    {1, 4, 10, 15, 30},   {2, 5, 10, 15, 30},   {3, 16, 30, 40, 35},  {4, 14, 30, 50, 35},
    {5, 14, 30, 40, 35},  {6, 17, 30, 40, 35},  {7, 17, 30, 50, 35},  {8, 21, 35, 50, 40},
    {9, 30, 45, 60, 42},  {10, 18, 30, 50, 35}, {11, 14, 30, 50, 35}, {12, 13, 30, 50, 32},
    {13, 24, 35, 50, 40}, {14, 16, 30, 50, 35}, {15, 19, 30, 50, 35}, {16, 6, 15, 30, 30},
    {17, 8, 15, 30, 30},  {18, 9, 15, 30, 30},  {19, 14, 20, 30, 35}, {20, 10, 20, 30, 45},
    {21, 10, 20, 30, 40}, {22, 7, 15, 30, 45},  {23, 8, 15, 30, 45},  {24, 15, 30, 50, 40},
    {25, 8, 15, 30, 35},  {26, 10, 20, 30, 40}, {27, 10, 20, 30, 35}, {28, 10, 20, 30, 35},
    {29, 10, 20, 30, 30}, {30, 9, 15, 30, 45},
};

// The time bonus when the blocks touch with the level clock at clockSeconds.
struct TimeBonusCase {
    int level;
    // Whole seconds on the level clock, which counts up: a smaller number is a faster win and
    // earns more.
    int clockSeconds;
    int timeBonus;
};

// The rows fit 98.9 points for each second short of the level's parSeconds, rounded to the nearest
// whole number. Level 9 with par 42 and the clock at 33 has 9 seconds left: 890.1 becomes 890. At
// par the bonus is 0, and no row goes beyond par.
inline constexpr TimeBonusCase kTimeBonusCases[] = {
    {1, 29, 99},   {1, 30, 0},    {1, 25, 495},  // 494.5 rounds up
    {2, 29, 99},   {2, 30, 0},    {2, 20, 989},
    {3, 34, 99},   {3, 35, 0},    {3, 25, 989},
    {4, 35, 0},    {4, 34, 99},   {4, 33, 198},
    {5, 34, 99},   {5, 35, 0},    {5, 25, 989},
    {6, 34, 99},   {6, 35, 0},    {6, 25, 989},
    {7, 35, 0},    {7, 34, 99},   {7, 33, 198},
    {8, 40, 0},    {8, 39, 99},   {8, 38, 198},
    {9, 42, 0},    {9, 41, 99},   {9, 33, 890},  {9, 32, 989},
    {10, 25, 989}, {10, 34, 99},  {10, 35, 0},
    {11, 28, 692}, {11, 34, 99},  {11, 35, 0},
    {12, 25, 692}, {12, 31, 99},  {12, 32, 0},
    {13, 30, 989}, {13, 39, 99},  {13, 40, 0},
    {14, 35, 0},   {14, 34, 99},  {14, 25, 989},
    {15, 35, 0},   {15, 34, 99},  {15, 25, 989},
    {16, 20, 989}, {16, 29, 99},  {16, 30, 0},
    {17, 20, 989}, {17, 23, 692}, {17, 29, 99},  {17, 30, 0},
    {18, 21, 890}, {18, 29, 99},  {18, 30, 0},
    {19, 26, 890}, {19, 34, 99},  {19, 35, 0},
    {20, 36, 890}, {20, 44, 99},  {20, 45, 0},
    {21, 40, 0},   {21, 39, 99},  {21, 30, 989},
    {22, 45, 0},   {22, 44, 99},  {22, 35, 989},
    {23, 45, 0},   {23, 44, 99},  {23, 35, 989},
    {24, 39, 99},  {24, 40, 0},
    {25, 34, 99},  {25, 25, 989}, {25, 35, 0},
    {26, 39, 99},  {26, 30, 989}, {26, 40, 0},
    {27, 35, 0},   {27, 34, 99},  {27, 25, 989},
    {28, 35, 0},   {28, 34, 99},  {28, 25, 989},
    {29, 30, 0},   {29, 29, 99},  {29, 20, 989},
    {30, 45, 0},   {30, 44, 99},
};

// A completion in fewestMoves to mostMoves moves with the level clock at
// clockSeconds: the final score is starBonus plus timeBonus.
struct ScoreCase {
    int level;
    // Both ends of the range count, and every number of moves within it is expected to give the
    // same score.
    int fewestMoves;
    int mostMoves;
    int clockSeconds;
    // Follows from the move range and the level's row in kStarCases: 3000 within the three-star
    // limit, 2000 within the two-star limit. No row covers a one-star finish.
    int starBonus;
    int timeBonus;
};

// Level 17 is the only two-star row: its range 9 to 15 starts just past the three-star limit of 8
// and ends on the two-star limit, for a final score of 2000 + 989 = 2989. The other ranges run
// from 1 move to the level's three-star limit, so a changed limit in kStarCases must be carried
// over here.
inline constexpr ScoreCase kScoreCases[] = {
    {12, 1, 13, 25, 3000, 692}, {13, 1, 24, 30, 3000, 989}, {14, 1, 16, 25, 3000, 989},
    {15, 1, 19, 25, 3000, 989}, {16, 1, 6, 20, 3000, 989},  {17, 9, 15, 20, 2000, 989},
    {18, 1, 9, 21, 3000, 890},  {19, 1, 14, 26, 3000, 890}, {20, 1, 10, 36, 3000, 890},
};

// ---------------------------------------------------------------------------
// Moving obstacles
// ---------------------------------------------------------------------------

// From fromMs after the level has shown (the movers' first start) on, the
// obstacle of mover `mover` (1 for the first of the level's list) stands with
// its centre at (x, y), until the next row of the same mover.
struct MoverTiming {
    int level;
    int mover;
    // Milliseconds, rising within one mover and starting at 0. The times are absolute, not steps
    // from the row before.
    int fromMs;
    double x;
    double y;
};

// In level 16 the mover stands at y 165 from 1000 ms until it jumps back to 226.5 at 2000 ms, so
// at 1500 ms it is still at 165. A jump that changes nothing gets no row, and a mover need not
// return exactly to its start: level 18's first begins at x 231 and comes back to 230. The last
// row of a mover gives no end time.
inline constexpr MoverTiming kMoverTimings[] = {
    {16, 1, 0, 240, 226.5}, {16, 1, 1000, 240, 165}, {16, 1, 2000, 240, 226.5},

    {17, 1, 0, 277, 335}, {17, 1, 1250, 277, 285}, {17, 1, 2500, 277, 335},

    {18, 1, 0, 231, 115}, {18, 1, 1000, 169, 115}, {18, 1, 2000, 230, 115}, {18, 1, 3000, 169, 115},
    {18, 2, 0, 295, 216}, {18, 2, 2000, 230, 216}, {18, 2, 3000, 295, 216},  // its jump at 1000 is in place
    {18, 3, 0, 295, 340}, {18, 3, 1000, 295, 279.1}, {18, 3, 3000, 295, 341}, {18, 3, 4000, 295, 279.1},
    {18, 3, 6000, 295, 341},
    {18, 4, 0, 25, 279}, {18, 4, 2000, 25, 341}, {18, 4, 3000, 25, 279},  // its jump at 1000 is in place

    {19, 1, 0, 181, 148}, {19, 1, 1000, 110, 148}, {19, 1, 2000, 206, 148}, {19, 1, 3000, 251, 148},
    {19, 1, 4000, 110, 148},
    {19, 2, 0, 37, 198}, {19, 2, 1000, 37, 238}, {19, 2, 2000, 37, 278}, {19, 2, 3000, 37, 342.9},
    {19, 2, 4000, 37, 198},

    {20, 1, 0, 100, 184.9}, {20, 1, 1000, 222.5, 184.9}, {20, 1, 2000, 100, 184.9},
    {20, 2, 0, 207.5, 303.5}, {20, 2, 2000, 126, 303.5}, {20, 2, 4000, 25, 303.5}, {20, 2, 6000, 126, 303.5},
    {20, 2, 8000, 207.5, 303.5},

    {21, 1, 0, 67, 385}, {21, 1, 2000, 191, 385}, {21, 1, 4000, 191, 275}, {21, 1, 6000, 67, 385},
    {21, 2, 0, 106.9, 159.9999}, {21, 2, 1000, 106.9, 205}, {21, 2, 2000, 106.9, 255}, {21, 2, 3000, 106.9, 300},
    {21, 2, 4000, 106.9, 340.5}, {21, 2, 5000, 106.9, 159.9999999},

    {22, 1, 0, 109, 257.5}, {22, 1, 1000, 225, 257.5}, {22, 1, 2000, 175, 257.5}, {22, 1, 3000, 109, 257.5},
    {22, 2, 0, 94, 115}, {22, 2, 2000, 210.2, 115}, {22, 2, 4000, 94, 115},

    {23, 1, 0, 120, 340}, {23, 1, 1000, 120, 299}, {23, 1, 2000, 120, 340.3}, {23, 1, 3000, 120, 255},
    {23, 2, 0, 67, 385}, {23, 2, 1500, 191, 385}, {23, 2, 3000, 87, 385}, {23, 2, 4500, 25, 340.5},
    {23, 2, 6000, 87, 385},

    {24, 1, 0, 100, 177}, {24, 1, 2000, 240, 177}, {24, 1, 4000, 95, 177},
    {24, 2, 0, 141.8, 299}, {24, 2, 2000, 141.8, 320.6}, {24, 2, 4000, 141.8, 299},

    {25, 1, 0, 67, 385}, {25, 1, 1500, 168, 385}, {25, 1, 3000, 235, 385}, {25, 1, 4500, 92.5, 385},
    {25, 2, 0, 60, 159.85}, {25, 2, 1000, 60, 233.5}, {25, 2, 2000, 60, 276.5}, {25, 2, 3000, 60, 320.1},
    {25, 2, 4000, 60, 179.85},

    {26, 1, 0, 181, 160}, {26, 1, 1000, 205, 160}, {26, 1, 2000, 251, 160}, {26, 1, 3000, 161, 160},
    {26, 2, 0, 284, 205}, {26, 2, 2000, 284, 257}, {26, 2, 4000, 284, 205},

    {27, 1, 0, 156.5, 256}, {27, 1, 2000, 156.5, 205}, {27, 1, 4000, 156.5, 256},
    {27, 2, 0, 25, 205}, {27, 2, 2000, 25, 342}, {27, 2, 4000, 25, 205},

    {28, 1, 0, 134, 115}, {28, 1, 2000, 205.5, 115}, {28, 1, 4000, 132.5, 115},
    {28, 2, 0, 285, 205}, {28, 2, 2000, 285, 242}, {28, 2, 4000, 285, 205},

    {29, 1, 0, 76.5, 190}, {29, 1, 2000, 240, 190}, {29, 1, 4000, 76.5, 190},

    {30, 1, 0, 174, 305}, {30, 1, 1500, 225, 305}, {30, 1, 3000, 174, 305}, {30, 1, 4500, 113, 305},
    {30, 1, 6000, 225, 305},
    {30, 2, 0, 93, 115}, {30, 2, 1500, 225.2, 115}, {30, 2, 3000, 245, 159.9}, {30, 2, 4500, 295, 159.9},
    {30, 2, 6000, 245, 159.9}, {30, 2, 7500, 225.2, 115}, {30, 2, 9000, 93, 115},
};

// The pause menu opened while the obstacle stood at (pausedX, pausedY) and
// closed again: from afterResumeMs after the close on, it stands at (x, y),
// until the next row of the same case; before the first row of a case it
// stays where the pause left it. A case is the rows with one level, mover and
// paused position.
struct ResumeTiming {
    int level;
    int mover;
    // With pausedY, level and mover this names the case, so all rows of a case must repeat the
    // same numbers. Each pair is also a position that kMoverTimings lists for that mover.
    double pausedX;
    double pausedY;
    // Counted anew from the close of the menu; the time the level had run before the pause plays
    // no part in it.
    int afterResumeMs;
    double x;
    double y;
    const char* note = "";
};

// Explains a first row that comes one jump late. Level 16's mover jumps every 1000 ms, but paused
// at y 165 it is still there 1000 ms after the resume and only reaches 226.5 at 2000 ms.
inline constexpr const char* kInPlace = "its first jump after the resume is in place";

// Resuming does not simply carry on the cycle of kMoverTimings: level 19's first mover, paused at
// x 206, goes to 110 next and not to 251. Rows of one case stand together in rising time, as the
// four for level 20 paused at x 25 do, but the cases of one mover may be split by another's, so
// group by the whole case and not by mover.
inline constexpr ResumeTiming kResumeTimings[] = {
    {16, 1, 240, 165, 2000, 240, 226.5, kInPlace},
    {17, 1, 277, 285, 2500, 277, 335, kInPlace},

    {18, 1, 169, 115, 2000, 230, 115, kInPlace},
    {18, 2, 295, 216, 2000, 230, 216, kInPlace},
    {18, 3, 295, 279.1, 3000, 295, 341, kInPlace},
    {18, 4, 25, 279, 2000, 25, 341, kInPlace},

    {19, 1, 206, 148, 1000, 110, 148},
    {19, 1, 251, 148, 1000, 110, 148},
    {19, 2, 37, 278, 1000, 37, 238},
    {19, 2, 37, 342.9, 1000, 37, 238},
    {19, 1, 110, 148, 2000, 206, 148, kInPlace},
    {19, 2, 37, 238, 2000, 37, 278, kInPlace},

    {20, 1, 100, 184.9, 1000, 222.5, 184.9},
    {20, 2, 207.5, 303.5, 2000, 126, 303.5},
    {20, 1, 222.5, 184.9, 2000, 100, 184.9, kInPlace},
    {20, 2, 126, 303.5, 4000, 25, 303.5, "even when it stopped on its way back to x 207.5"},
    {20, 2, 25, 303.5, 2000, 126, 303.5},
    {20, 2, 25, 303.5, 4000, 25, 303.5},
    {20, 2, 25, 303.5, 6000, 126, 303.5},
    {20, 2, 25, 303.5, 8000, 207.5, 303.5},

    {21, 1, 67, 385, 2000, 191, 385},
    {21, 2, 106.9, 159.9999, 1000, 106.9, 205},
    {21, 1, 191, 275, 2000, 191, 385, "down, not back to its start"},

    {22, 2, 210.2, 115, 4000, 94, 115, kInPlace},
    {22, 1, 175, 257.5, 1000, 225, 257.5},
    {22, 1, 175, 257.5, 2000, 175, 257.5},
    {22, 1, 175, 257.5, 3000, 109, 257.5},

    {23, 2, 25, 340.5, 1500, 191, 385},
    {23, 1, 120, 255, 1000, 120, 299, "from whichever height it stopped at"},

    {24, 1, 240, 177, 4000, 95, 177, kInPlace},
    {24, 2, 141.8, 320.6, 4000, 141.8, 299, kInPlace},
    {24, 1, 95, 177, 2000, 240, 177},
    {24, 2, 141.8, 299, 2000, 141.8, 320.6},

    {25, 1, 235, 385, 1500, 168, 385},
    {25, 1, 235, 385, 3000, 235, 385},
    {25, 1, 235, 385, 4500, 92.5, 385},
    {25, 1, 168, 385, 3000, 235, 385, kInPlace},
    {25, 2, 60, 233.5, 2000, 60, 276.5, kInPlace},

    {26, 1, 251, 160, 1000, 205, 160},
    {26, 1, 251, 160, 2000, 251, 160},
    {26, 1, 251, 160, 3000, 161, 160},
    {26, 2, 284, 257, 4000, 284, 205, kInPlace},
    {26, 1, 205, 160, 2000, 251, 160, kInPlace},

    {27, 1, 156.5, 205, 4000, 156.5, 256, kInPlace},
    {27, 2, 25, 342, 4000, 25, 205, kInPlace},

    {28, 1, 205.5, 115, 4000, 132.5, 115, kInPlace},
    {28, 2, 285, 242, 4000, 285, 205, kInPlace},

    {29, 1, 76.5, 190, 2000, 240, 190},
    {29, 1, 240, 190, 4000, 76.5, 190, kInPlace},

    {30, 1, 113, 305, 1500, 225, 305},
    {30, 2, 295, 159.9, 1500, 225.2, 115},
};

}  // namespace quadrivo::cases
