/*
 * Chooses the content area from the display's height over its width: 640 by 960 gives 1.5, 768 by
 * 1024 gives 4/3.
 */
#include "app/config.h"

namespace quadrivo {

ContentSettings contentSettingsFor(int pixelWidth, int pixelHeight) {
    ContentSettings s;
    // Returning here keeps the defaults, displayWidth and displayHeight at 0, and avoids dividing
    // by zero.
    if (pixelWidth <= 0 || pixelHeight <= 0) return s;
    s.displayWidth = pixelWidth;
    s.displayHeight = pixelHeight;
    double q = static_cast<double>(pixelHeight) / static_cast<double>(pixelWidth);
    if (q == 1.5) {
        s.height = 500;
        s.scaling = Scaling::Adaptive;
        s.alignLeft = true;
    } else if (q == 4.0 / 3.0) {
        s.height = 500;
        s.scaling = Scaling::Adaptive;
        s.imageVariants = true;
        s.frameRateSetting = 0;
    }
    return s;
}

}  // namespace quadrivo
