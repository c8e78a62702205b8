/*
 * Checks the effects flag at each call, so a changed setting counts at once.
 */
#include "app/sounds.h"

#include "app/game.h"
#include "engine/audio/audio.h"

namespace quadrivo {

void click(Game& game) {
    if (game.shared().sound.effectsOn()) game.rt().audio().playEvent(sounds::kClick);
}

}  // namespace quadrivo
