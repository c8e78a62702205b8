// What the window would show, reduced to one number: the drawn state of the
// layers and the overlay (each drawn object's kind, transform, alpha,
// colours, size, image, text, sprite frame and button state, in drawing
// order), the layers' alphas and the output's pixel size. The windowed loop
// draws and presents only when it differs from the last presented frame's.
// Objects that draw nothing (hidden, or at alpha 0) do not count.
#pragma once

#include <cstdint>
#include <vector>

#include "scene.h"

namespace engine {

std::uint64_t pictureSignature(const std::vector<SceneManager::Layer>& layers, const Group& overlay,
                               int outputWidth, int outputHeight);

}  // namespace engine
