/*
 * Turns SDL's performance counter into milliseconds since construction, subtracting as integers
 * first to keep the double precise.
 */
#include "clock.h"

#include <SDL_timer.h>

namespace engine {

SteadyClock::SteadyClock()
    : origin_(SDL_GetPerformanceCounter()),
      ticksPerMs_(static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0) {}

double SteadyClock::nowMs() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - origin_) / ticksPerMs_;
}

}  // namespace engine
