// A 2-D affine map, as the renderer, the picture signature and an object's
// box on screen (display.cpp) walk the display list: each object's own scale,
// rotation and position composed onto its parent's.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/display.h"

namespace engine {

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    void apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }
    bool axisAligned() const { return b == 0 && c == 0; }
    // Neither turned nor flipped: a box stays the same box, the right way round.
    bool upright() const { return axisAligned() && a > 0 && d > 0; }

    // The upright box around a box of the object's own space.
    Rect around(const Rect& local) const {
        Rect r{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        for (double x : {local.xMin, local.xMax}) {
            for (double y : {local.yMin, local.yMax}) {
                double px, py;
                apply(x, y, px, py);
                r.xMin = std::min(r.xMin, px);
                r.xMax = std::max(r.xMax, px);
                r.yMin = std::min(r.yMin, py);
                r.yMax = std::max(r.yMax, py);
            }
        }
        return r;
    }

    // This map followed by an object's own: scale, then rotation (degrees,
    // clockwise on screen), then its position.
    Affine then(const DisplayObject& o) const {
        double cs = 1, sn = 0;
        if (o.rotation != 0) {
            double r = o.rotation * std::numbers::pi / 180.0;
            cs = std::cos(r);
            sn = std::sin(r);
        }
        double la = cs * o.xScale, lb = sn * o.xScale, lc = -sn * o.yScale, ld = cs * o.yScale;
        Affine m;
        m.a = a * la + c * lb;
        m.b = b * la + d * lb;
        m.c = a * lc + c * ld;
        m.d = b * lc + d * ld;
        apply(o.x, o.y, m.tx, m.ty);
        return m;
    }
};

}  // namespace engine
