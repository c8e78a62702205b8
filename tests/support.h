// Helpers shared by the scenario tests: a session on a fresh documents
// folder, and (from engine/support.h) small readers of what the game left
// behind.
#pragma once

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

}  // namespace testing_support
