// Reads a real window's pixels back from an X display and checks them: the
// window shows the game's picture at the scale its mapping gives (compared,
// point by point of the content area, with a frame the headless driver drew
// at the launch size) and has no column or row of pure black. Polls until
// both hold or the time is up.
//
// quadrivo_window_check --window ID --launch WxH --reference FILE
//                       [--size WxH] [--timeout SECONDS] [--save FILE]
#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/config.h"
#include "engine/mapping.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

bool parseSize(const std::string& s, int& w, int& h) { return std::sscanf(s.c_str(), "%dx%d", &w, &h) == 2; }

int shiftOf(unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

bool grab(Display* dpy, Window win, Picture& out) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, win, &a) || a.map_state != IsViewable) return false;
    XImage* img = XGetImage(dpy, win, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!img) return false;
    out.width = a.width;
    out.height = a.height;
    out.rgb.resize(static_cast<std::size_t>(a.width) * a.height);
    const int rs = shiftOf(img->red_mask), gs = shiftOf(img->green_mask), bs = shiftOf(img->blue_mask);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            unsigned long p = XGetPixel(img, x, y);
            std::uint32_t r = (p & img->red_mask) >> rs, g = (p & img->green_mask) >> gs, b = (p & img->blue_mask) >> bs;
            out.rgb[static_cast<std::size_t>(y) * a.width + x] = r << 16 | g << 8 | b;
        }
    XDestroyImage(img);
    return true;
}

bool load(const std::string& file, Picture& out) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    out.width = s->w;
    out.height = s->h;
    out.rgb.resize(static_cast<std::size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) out.rgb[static_cast<std::size_t>(y) * s->w + x] = row[x] & 0xFFFFFF;
    }
    SDL_FreeSurface(s);
    return true;
}

void save(const Picture& p, const std::string& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    for (int y = 0; y < p.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < p.width; ++x) row[x] = 0xFF000000u | p.at(x, y);
    }
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

int channelDiff(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    return d;
}

// How far the window's picture is from the reference, over points of the
// content area that both show: the mean of the largest channel difference,
// and the share of points that differ by more than a quarter of the range.
struct Match {
    double mean = 255, far = 1;
    bool good() const { return mean < 10 && far < 0.04; }
};

Match compare(const Picture& ref, const Picture& win, const engine::ContentConfig& content) {
    engine::ContentMapping r = engine::mapContent(content, ref.width, ref.height);
    engine::ContentMapping w = engine::mapContent(content, win.width, win.height);
    long points = 0, far = 0;
    double sum = 0;
    for (double cy = 2; cy < content.height; cy += 4)
        for (double cx = 2; cx < content.width; cx += 4) {
            double rx, ry, wx, wy;
            r.toOutput(cx, cy, rx, ry);
            w.toOutput(cx, cy, wx, wy);
            if (rx < 0 || ry < 0 || rx >= ref.width || ry >= ref.height) continue;
            if (wx < 0 || wy < 0 || wx >= win.width || wy >= win.height) continue;
            int d = channelDiff(ref.at(int(rx), int(ry)), win.at(int(wx), int(wy)));
            sum += d;
            far += d > 64;
            ++points;
        }
    if (!points) return {};
    return {sum / points, static_cast<double>(far) / points};
}

// Every column and row that is black from end to end.
void blackLines(const Picture& p, std::vector<int>& columns, std::vector<int>& rows) {
    std::vector<bool> colLit(p.width, false), rowLit(p.height, false);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y)) colLit[x] = rowLit[y] = true;
    for (int x = 0; x < p.width; ++x)
        if (!colLit[x]) columns.push_back(x);
    for (int y = 0; y < p.height; ++y)
        if (!rowLit[y]) rows.push_back(y);
}

int usage() {
    std::fprintf(stderr,
                 "usage: quadrivo_window_check --window ID --launch WxH --reference FILE [--size WxH] "
                 "[--timeout SECONDS] [--save FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Window win = 0;
    int launchW = 0, launchH = 0, wantW = 0, wantH = 0;
    double timeout = 30;
    std::string reference, saveTo;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--window") win = std::strtoul(v.c_str(), nullptr, 0);
        else if (a == "--launch" && parseSize(v, launchW, launchH)) {}
        else if (a == "--size" && parseSize(v, wantW, wantH)) {}
        else if (a == "--reference") reference = v;
        else if (a == "--timeout") timeout = std::atof(v.c_str());
        else if (a == "--save") saveTo = v;
        else return usage();
    }
    if (!win || launchW <= 0 || launchH <= 0 || reference.empty()) return usage();
    Picture ref;
    if (!load(reference, ref)) {
        std::fprintf(stderr, "window check: cannot read %s\n", reference.c_str());
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "window check: no X display\n");
        return 2;
    }
    const engine::ContentConfig content = quadrivo::contentSettingsFor(launchW, launchH).engineConfig();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    Picture pic;
    Match match;
    bool grabbed = false, sized = false;
    while (std::chrono::steady_clock::now() < end) {
        if (grab(dpy, win, pic)) {
            grabbed = true;
            sized = (wantW <= 0 || pic.width == wantW) && (wantH <= 0 || pic.height == wantH);
            if (sized) {
                match = compare(ref, pic, content);
                if (match.good()) break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    XCloseDisplay(dpy);
    if (!saveTo.empty() && grabbed) save(pic, saveTo);
    if (!grabbed) {
        std::fprintf(stderr, "window check: window 0x%lx never showed\n", win);
        return 1;
    }
    std::printf("window %dx%d: picture %.1f from the reference, %.1f%% of points far off\n", pic.width,
                pic.height, match.mean, 100 * match.far);
    if (!sized) {
        std::fprintf(stderr, "window check: the window is %dx%d, not %dx%d\n", pic.width, pic.height, wantW, wantH);
        return 1;
    }
    if (!match.good()) {
        std::fprintf(stderr, "window check: the window never showed the expected picture at its scale\n");
        return 1;
    }
    std::vector<int> columns, rows;
    blackLines(pic, columns, rows);
    if (!columns.empty() || !rows.empty()) {
        std::fprintf(stderr, "window check: %zu black columns (first %d), %zu black rows (first %d)\n",
                     columns.size(), columns.empty() ? -1 : columns[0], rows.size(), rows.empty() ? -1 : rows[0]);
        return 1;
    }
    return 0;
}
