// The content area and how it sits in an output of a given pixel size: the
// one place that turns window pixels into content units and back, for the
// drawing and for the touches alike.
#pragma once

#include <string>

#include "engine/core/display.h"

namespace engine {

// The content area, as the launch settings chose it for the display.
struct ContentConfig {
    double width = 320, height = 480;
    bool alignLeft = false;      // flush left, at the launch shape only
    // The display's pixel size at launch; 0 by 0 takes every output for it.
    int launchWidth = 0, launchHeight = 0;
    // What the window shows where nothing is drawn.
    Color backdrop{0, 0, 0, 1};
    // How far down the screens are laid out; the mapping fits the larger of
    // this and the area's height.
    double layoutHeight = 0;
    // The launch view (see ContentMapping::launchView): false, the whole
    // launch window, as under adaptive scaling; true, for a letterboxed
    // launch, what a 2:3 window of the fitted height shows.
    bool letterboxed = false;
};

// One content unit is `scale` pixels and the area's top-left corner is at
// (offsetX, offsetY). The mapping is linear beyond the area too: the whole
// output shows content, `visible` of it.
struct ContentMapping {
    double scale = 1, offsetX = 0, offsetY = 0;
    double areaWidth = 0, areaHeight = 0;  // pixels
    int outputWidth = 0, outputHeight = 0;
    int variantLevel = 0;  // image variant drawn: 0 the file, 1 "@2x", 2 "@4x"
    // The launch view, in content units, fixed at launch: the game's
    // screen, the part of the content that a phone of the launch shape
    // showed. Under adaptive scaling the whole launch window (the visible
    // rectangle at the launch size, or at this output when there is no
    // launch size). For a letterboxed launch what a 2:3 window of the
    // fitted height shows, centred on the area: the fitted height's two
    // thirds wide, y 0 to the fitted height (-6.7..326.7 by 0..500), so that
    // what the screens show at a 2:3 launch, down to their bottom rows laid
    // out to y 500, belongs to it.
    Rect launchView;

    void toOutput(double cx, double cy, double& px, double& py) const {
        px = offsetX + cx * scale;
        py = offsetY + cy * scale;
    }
    void toContent(double px, double py, double& cx, double& cy) const {
        cx = (px - offsetX) / scale;
        cy = (py - offsetY) / scale;
    }
    // The content rectangle that the whole output shows.
    Rect visible() const;
};

// At the launch shape of an adaptive launch (height to width as at launch),
// or with no launch size: the largest scale at which the area's width and
// the fitted height (max(area height, layout height)) fit; the area is
// centred vertically, but never so low that the fitted height's bottom
// leaves the output (where the height sets the scale and the layout is
// taller than the area, y 0 is at the output's top), and flush left when
// the settings ask for it. The launch view is then the whole output.
// Otherwise (a letterboxed launch, or another shape than at launch) the
// launch view, as large as it goes, centred in the output: wide windows
// have a margin left and right of it, tall ones above and below.
ContentMapping mapContent(const ContentConfig& content, int outputWidth, int outputHeight);

// The height the mapping fits: max(area height, layout height).
double fittedHeight(const ContentConfig& content);

// 2 ("@4x") from a scale of 3, 1 ("@2x") from 1.5, else 0.
int variantLevelFor(double scale);

// "name.png" with a suffix before its extension: "name@2x.png".
std::string withVariantSuffix(const std::string& file, int level);

}  // namespace engine
