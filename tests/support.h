// Helpers shared by the scenario tests: a session on a fresh documents
// folder, where a moving value stands, and (from engine/support.h) small
// readers of what the game left behind.
#pragma once

#include <cmath>
#include <ostream>
#include <string>

#include "driver/session.h"
#include "engine/support.h"

namespace testing_support {

// A driver script that, from a launch, wins level 1 with three stars by the
// arrow keys and waits until its results have saved the scores.
inline constexpr const char* kWinLevelOneScript =
    "wait 4200\ngoto level1\nkey up\nwait 1500\nkey right\nwait 1500\nkey down\nwait 1500\nkey left\n"
    "wait 4000\n";

// A session whose documents folder is `docs` (kept across sessions to model
// a later launch).
inline quadrivo::SessionOptions optionsFor(const TempDir& docs, const TempDir& temp) {
    quadrivo::SessionOptions o;
    o.documents = docs.path();
    o.temporary = temp.path();
    o.assets = QUADRIVO_ASSET_DIR;
    return o;
}

// Where a moving value stands on its way from its start to its end.
enum class Where { Start, Between, End, Outside };

inline void PrintTo(Where w, std::ostream* os) {
    const char* names[] = {"Start", "Between", "End", "Outside"};
    *os << names[static_cast<int>(w)];
}

inline Where where(double value, double start, double end) {
    constexpr double eps = 1e-9;
    if (std::abs(value - start) <= eps) return Where::Start;
    if (std::abs(value - end) <= eps) return Where::End;
    if ((value - start) * (end - value) > 0) return Where::Between;
    return Where::Outside;
}

}  // namespace testing_support
