// The content area and how it sits in an output of a given pixel size: the
// one place that turns window pixels into content units and back, for the
// drawing and for the touches alike.
#pragma once

#include <string>

#include "display.h"

namespace engine {

// The content area, as the launch settings chose it for the display.
struct ContentConfig {
    double width = 320, height = 480;
    bool alignLeft = false;      // flush left, at the launch shape only
    bool imageVariants = false;  // "@2x" from a scale of 1.5, "@4x" from 3
    // The display's pixel size at launch; 0 by 0 takes every output for it.
    int launchWidth = 0, launchHeight = 0;
    // What the window shows where nothing is drawn.
    Color backdrop{0, 0, 0, 1};
};

// One content unit is `scale` pixels and the area's top-left corner is at
// (offsetX, offsetY). The mapping is linear beyond the area too: the whole
// output shows content, `visible` of it.
struct ContentMapping {
    double scale = 1, offsetX = 0, offsetY = 0;
    double areaWidth = 0, areaHeight = 0;  // pixels
    int outputWidth = 0, outputHeight = 0;
    int variantLevel = 0;  // image variant drawn: 0 the file, 1 "@2x", 2 "@4x"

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

// The largest scale at which the area fits, vertically centred. Flush left
// when the settings ask for it and the output still has the launch shape
// (height to width as at launch); centred otherwise.
ContentMapping mapContent(const ContentConfig& content, int outputWidth, int outputHeight);

// 2 ("@4x") from a scale of 3, 1 ("@2x") from 1.5, else 0.
int variantLevelFor(double scale);

// "name.png" with a suffix before its extension: "name@2x.png".
std::string withVariantSuffix(const std::string& file, int level);

}  // namespace engine
