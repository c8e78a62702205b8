// Sessions for the benchmarks: a fresh one finds the game's data in the
// build tree, since the benchmark runs from build/bench, away from the program.
#pragma once

#include "driver/session.h"

inline quadrivo::SessionOptions benchSessionOptions() {
    quadrivo::SessionOptions o;
    o.assets = QUADRIVO_ASSET_DIR;
    return o;
}
