/*
 * Chooses the scale and offsets that place the content area in an output, and picks image variants
 * to suit that scale. mapContent() first settles the launch view, then uses one of two helpers:
 * fit() places the whole area, while fitView() places a given rectangle of it. Both helpers record
 * the output size, which visible() needs to map the output's corners back to content units.
 */
#include "engine/core/mapping.h"

#include <algorithm>

namespace engine {

Rect ContentMapping::visible() const {
    Rect r;
    toContent(0, 0, r.xMin, r.yMin);
    toContent(outputWidth, outputHeight, r.xMax, r.yMax);
    return r;
}

namespace {

ContentMapping fit(const ContentConfig& content, int outputWidth, int outputHeight) {
    ContentMapping m;
    // An empty size yields the default mapping, whose scale of 1 keeps toContent() from dividing
    // by zero.
    if (content.width <= 0 || content.height <= 0 || outputWidth <= 0 || outputHeight <= 0) return m;
    m.outputWidth = outputWidth;
    m.outputHeight = outputHeight;
    const double fitted = fittedHeight(content);
    const double byWidth = outputWidth / content.width, byHeight = outputHeight / fitted;
    m.scale = std::min(byWidth, byHeight);
    m.areaWidth = content.width * m.scale;
    m.areaHeight = content.height * m.scale;
    // Compares the aspect ratios by cross-multiplying in 64 bits, which is exact and free of
    // rounding.
    bool launchShape = content.launchWidth <= 0 || content.launchHeight <= 0 ||
                       static_cast<long long>(outputHeight) * content.launchWidth ==
                           static_cast<long long>(outputWidth) * content.launchHeight;
    m.offsetX = content.alignLeft && launchShape ? 0 : (outputWidth - m.areaWidth) / 2;
    m.offsetY = (outputHeight - m.areaHeight) / 2;
    // For a 320 by 480 area laid out to 500 in a 640 by 1020 output, the scale is 2; centring
    // would give an offset of 30, but 1020 - 1000 limits it to 20, so the bottom row stays in the
    // output.
    if (fitted > content.height)
        m.offsetY = byHeight <= byWidth ? 0 : std::min(m.offsetY, outputHeight - fitted * m.scale);
    m.variantLevel = variantLevelFor(m.scale);
    return m;
}

// The view fitted into the output as large as it goes, centred.
ContentMapping fitView(const ContentConfig& content, const Rect& view, int outputWidth, int outputHeight) {
    ContentMapping m;
    const double vw = view.xMax - view.xMin, vh = view.yMax - view.yMin;
    if (vw <= 0 || vh <= 0 || outputWidth <= 0 || outputHeight <= 0) return fit(content, outputWidth, outputHeight);
    m.outputWidth = outputWidth;
    m.outputHeight = outputHeight;
    m.scale = std::min(outputWidth / vw, outputHeight / vh);
    m.areaWidth = content.width * m.scale;
    m.areaHeight = content.height * m.scale;
    // The offset belongs to content x 0, not to the view's left edge, so the view's own start is
    // taken off. A view from -6.67 to 326.67 in a 1000 by 1500 output has scale 3 and offset 20.
    m.offsetX = (outputWidth - vw * m.scale) / 2 - view.xMin * m.scale;
    m.offsetY = (outputHeight - vh * m.scale) / 2 - view.yMin * m.scale;
    m.variantLevel = variantLevelFor(m.scale);
    return m;
}

}  // namespace

double fittedHeight(const ContentConfig& content) { return std::max(content.height, content.layoutHeight); }

ContentMapping mapContent(const ContentConfig& content, int outputWidth, int outputHeight) {
    ContentMapping m;
    if (content.letterboxed) {
        // What a 2:3 window of the fitted height shows, centred on the area.
        const double height = fittedHeight(content), width = height * 2 / 3;
        const Rect view{(content.width - width) / 2, 0, (content.width + width) / 2, height};
        m = fitView(content, view, outputWidth, outputHeight);
        m.launchView = view;
    } else if (content.launchWidth > 0 && content.launchHeight > 0) {
        // Computed from the launch size, not the current output, so the view stays the same when
        // the window is resized.
        const Rect view = fit(content, content.launchWidth, content.launchHeight).visible();
        const bool launchShape = static_cast<long long>(outputHeight) * content.launchWidth ==
                                 static_cast<long long>(outputWidth) * content.launchHeight;
        // At the launch shape fit() is used directly, which keeps the flush-left setting;
        // fitView() always centres.
        m = launchShape ? fit(content, outputWidth, outputHeight) : fitView(content, view, outputWidth, outputHeight);
        m.launchView = view;
    } else {
        m = fit(content, outputWidth, outputHeight);
        m.launchView = m.visible();
    }
    return m;
}

int variantLevelFor(double scale) { return scale >= 3 ? 2 : scale >= 1.5 ? 1 : 0; }

std::string withVariantSuffix(const std::string& file, int level) {
    if (level <= 0) return file;
    const char* suffix = level >= 2 ? "@4x" : "@2x";
    auto slash = file.find_last_of('/');
    auto dot = file.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + suffix;
    return file.substr(0, dot) + suffix + file.substr(dot);
}

}  // namespace engine
