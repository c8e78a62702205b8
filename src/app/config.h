// The content-area settings, chosen once at launch from the display's pixel
// height divided by its width.
#pragma once

#include "engine/core/runtime.h"

namespace quadrivo {

enum class Scaling { Adaptive, Letterbox };

struct ContentSettings {
    double width = 320;
    double height = 480;
    Scaling scaling = Scaling::Letterbox;
    bool alignLeft = false;
    // "@2x" from a scale of 1.5, "@4x" from 3; the engine draws the variant
    // each output's scale calls for whatever it says (variantLevelFor).
    bool imageVariants = false;
    int frameRateSetting = 5;    // 0: not set
    bool showRuntimeErrors = false;
    int displayWidth = 0, displayHeight = 0;  // the display they were chosen for

    engine::ContentConfig engineConfig() const {
        return engine::ContentConfig{.width = width,
                                     .height = height,
                                     .alignLeft = alignLeft,
                                     .launchWidth = displayWidth,
                                     .launchHeight = displayHeight,
                                     .backdrop = kBackdrop,
                                     .layoutHeight = kLayoutHeight,
                                     .letterboxed = scaling == Scaling::Letterbox};
    }

    // The screens are laid out down to y 500 (the main menu's Exit, the
    // pagers' arrows), below the 480-high area's bottom.
    static constexpr double kLayoutHeight = 500;

    // Around the content, where no scene draws: the colour into which the
    // background image's margins fade.
    static constexpr engine::Color kBackdrop{0xd8 / 255.0f, 0xe4 / 255.0f, 0xf5 / 255.0f, 1};
};

// The quotient is compared exactly, first with 1.5, then with the double
// nearest to 4/3; anything else, however close, gets the 320 by 480 area.
ContentSettings contentSettingsFor(int pixelWidth, int pixelHeight);

}  // namespace quadrivo
