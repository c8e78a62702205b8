// The renderer's text rules: lines laid out in a block at the output's real
// pixel size, a block moved inside the launch view when it sticks out a
// little and drawn smaller when it is wider than the view, shadows and
// embossed edges, and a button label shrunk to fit its button.
// Also the text measurer the headless game shares with the window.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/affine.h"
#include "engine/core/ui.h"
#include "engine/render/font_cache.h"
#include "engine/render/render.h"
#include "engine/render/render_walk.h"

namespace engine {

namespace {

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char ch : text) {
        if (ch == '\n')
            lines.emplace_back();
        else
            lines.back() += ch;
    }
    return lines;
}

bool isLight(const Color& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b >= 0.6; }

}  // namespace

// How far to move a span [lo, hi] of an output [0, limit] along one axis so
// that it lies inside: by its whole overhang while that is at most half its
// length, so a text the layout lets stick out a little is drawn wholly on
// screen; beyond that less and less, down to nothing once it would be gone
// anyway, so a text that slides out of the screen keeps moving, never jumps.
double nudgeInside(double lo, double hi, double limit) {
    double length = hi - lo;
    if (length <= 0 || length > limit) return 0;
    auto shift = [length](double over) {
        if (over <= 0 || over >= length) return 0.0;
        return over <= length / 2 ? over : length - over;
    };
    if (lo < 0) return shift(-lo);
    if (hi > limit) return -shift(hi - limit);
    return 0;
}

bool Walk::layoutText(const std::string& text, const std::string& fontName, int pixelSize, TextBlock& out) {
    TTF_Font* f = cache_.font(fontName, pixelSize);
    if (!f) return false;
    out.lines.clear();
    out.width = 0;
    int count = 0;
    for (std::string_view rest = text;; ++count) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        const DrawTexture* t = line.empty() ? nullptr : cache_.textLine(fontName, pixelSize, line);
        if (t && !t->texture) t = nullptr;
        if (t) out.width = std::max(out.width, t->width);
        out.lines.push_back(t);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    out.skip = TTF_FontLineSkip(f);
    out.height = count * out.skip + TTF_FontHeight(f);
    return true;
}

void Walk::text(const std::string& text, const std::string& fontName, double size, double cx, double cy,
                const Affine& m, const Color& c, bool emboss) {
    if (size <= 0 || c.a <= 0 || text.empty()) return;
    const double scale = mapping_.scale;
    int px = std::max(1, static_cast<int>(std::lround(size * scale)));
    TextBlock block;
    if (!layoutText(text, fontName, px, block)) return;
    // Where the window is larger than the launch view, a text keeps a pixel
    // off the view's edge, its shadow included, so that none of it touches
    // the edge (at the launch shape, the window's edge, it may, as on a phone).
    const bool light = isLight(c);
    const double shadow = light ? std::max(0.6, size / 24) : 0;  // content units
    Affine at = m;
    if (m.axisAligned()) {
        const bool keepOff = !SDL_RectEquals(&view_, &output_);
        const double pad = keepOff ? 1 : 0, shade = keepOff ? shadow * scale : 0;  // pixels
        const double stretch = std::abs(m.a / scale);  // output pixels per raster pixel, across
        // Wider than the launch view's visible part: the largest whole pixel
        // size that fits it.
        const double room = stretch > 0 ? (view_.w - 2 * pad - shade) / stretch : HUGE_VAL;
        if (block.width > room && room >= 1) {
            const int fits = fittingSize(text, fontName, px, room, block);
            if (!layoutText(text, fontName, fits, block)) return;
        }
        // The block's corners on the output, then moved inside the launch
        // view's visible part.
        double hw = block.width / (2 * scale), hh = block.height / (2 * scale), x0, y0, x1, y1;
        m.apply(cx - hw, cy - hh, x0, y0);
        m.apply(cx + hw, cy + hh, x1, y1);
        at.tx += nudgeInside(std::min(x0, x1) - pad - view_.x, std::max(x0, x1) + shade + pad - view_.x, view_.w);
        at.ty += nudgeInside(std::min(y0, y1) - pad - view_.y, std::max(y0, y1) + shade + pad - view_.y, view_.h);
    }
    if (light) {
        // A soft dark shadow, so that light texts read on the light
        // background as well as on the dark panels.
        textBlock(block, cx + shadow, cy + shadow, at, {0.02f, 0.04f, 0.18f, c.a * 0.7f});
    } else if (emboss) {
        textBlock(block, cx, cy + 1, at, {1, 1, 1, c.a * 0.6f});
    }
    textBlock(block, cx, cy, at, c);
}

void Walk::textBlock(const TextBlock& b, double cx, double cy, const Affine& m, const Color& c) {
    // Lines are left-aligned in a block centred on (cx, cy); in content units.
    const double scale = mapping_.scale;
    double left = cx - b.width / (2 * scale), top = cy - b.height / (2 * scale);
    for (std::size_t i = 0; i < b.lines.size(); ++i) {
        const DrawTexture* t = b.lines[i];
        if (!t) continue;
        double y0 = top + static_cast<double>(i) * b.skip / scale;
        quad(*t, nullptr, left, y0, left + t->width / scale, y0 + t->height / scale, m, c);
    }
}

double Walk::labelSize(const ButtonDef& d) {
    // A label centred on its button and wider than it is drawn at the
    // largest size that fits; one beside its button keeps its size.
    if (d.labelXOffset != 0) return d.fontSize;
    const double scale = mapping_.scale;
    int px = std::max(1, static_cast<int>(std::lround(d.fontSize * scale)));
    const double room = d.width * scale + 0.5;  // pixels, rounding allowed for
    TextBlock block;
    if (d.width <= 0 || !layoutText(d.label, d.font, px, block) || block.width <= room) return d.fontSize;
    return fittingSize(d.label, d.font, px, room, block) / scale;
}

int Walk::fittingSize(const std::string& text, const std::string& fontName, int px, double room, TextBlock& block) {
    // From the size the width scales to, down a pixel at a time.
    int fits = std::max(1, static_cast<int>(px * room / block.width));
    while (fits > 1 && layoutText(text, fontName, fits, block) && block.width > room) --fits;
    return fits;
}

void installTtfTextMeasurer() {
    auto fonts = std::make_shared<FontCache>();
    setTextMeasurer([fonts](const std::string& font, double size, const std::string& text) -> TextMetrics {
        auto lines = splitLines(text);
        int px = std::max(1, static_cast<int>(std::lround(size)));
        TTF_Font* f = fonts->get(font, px);
        if (!f) return estimateText(size, text);  // no font file: as without a measurer
        int widest = 0;
        for (const auto& l : lines) {
            int w = 0, h = 0;
            if (!l.empty() && TTF_SizeUTF8(f, l.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        }
        double k = size / px;
        int height = static_cast<int>(lines.size() - 1) * TTF_FontLineSkip(f) + TTF_FontHeight(f);
        return {widest * k, height * k};
    });
}

}  // namespace engine
