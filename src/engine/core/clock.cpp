/*
 * Reads std::chrono's steady_clock in fractional milliseconds and subtracts the reading taken at
 * construction, so each SteadyClock starts near zero.
 */
#include "engine/core/clock.h"

#include <chrono>

namespace engine {

namespace {
double steadyMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SteadyClock::SteadyClock() : origin_(steadyMs()) {}

double SteadyClock::nowMs() const { return steadyMs() - origin_; }

}  // namespace engine
