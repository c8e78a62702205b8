// What the window would show, reduced to one number: the drawn state of the
// layers and the overlay (each drawn object's kind, transform, alpha,
// colours, size, image, text, sprite frame and button state, in drawing
// order), the layers' alphas and the output's pixel size. The windowed loop
// draws and presents only when it differs from the last presented frame's.
//
// Only what can be seen counts. Objects that draw nothing (hidden, or at
// alpha 0) do not, nor does an object wholly hidden under a cover drawn
// after it, nor one that the renderer clips away beyond the launch view
// (render.h), nor a group of which nothing counts.
// - A cover is a rectangle, or an image whose file and "@2x" and "@4x"
//   variants are all opaque PNGs (imageOpaque), drawn upright (no rotation
//   and no flip, its own nor any group's above it) at full alpha: its colour's
//   or tint's alpha times its own, every group's and its layer's reaches 1.
// - A cover that the renderer draws beyond the launch view (a rectangle
//   stretched to the output's edges, an untinted image drawn whole with the
//   backdrop beyond it) hides everything drawn before it.
// - Any other cover is clipped to the launch view, and hides what is clipped
//   there too: an object whose upright box, clipped to the view, lies inside
//   the cover's box with kCoverSlack content units to spare on every side
//   (a pixel or more for the renderer's rounding to whole pixels wherever a
//   unit is a quarter of a pixel or more). Where the cover reaches past the
//   view, so does what it hides.
// - An object clipped to the view whose box lies kCoverSlack units or more
//   beyond it draws nothing.
// - A text's box, and a button label's, is taken one and a half times its
//   measured size on each side of its centre, plus its shadow: room for a
//   raster up to half as large again at a whole pixel size, moved by up to
//   half its size to lie inside the window, as the renderer draws texts that
//   stick out of it.
// When in doubt an object counts: a frame drawn too many costs little, a
// change left undrawn is a fault.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/mapping.h"
#include "engine/core/scene.h"

namespace engine {

inline constexpr double kCoverSlack = 4;  // content units

// The picture drawn through `mapping`, the renderer's for the output.
std::uint64_t pictureSignature(const std::vector<SceneManager::Layer>& layers, const Group& overlay,
                               const ContentMapping& mapping);

}  // namespace engine
