// Reads a real window back from an X display and checks it, in one of three
// ways:
//
// - its picture (--launch, --reference): the window shows the game's screen
//   where the README's rule puts it, the 2:3 view as large as it fits and
//   centred (compared, point by point of the screen, with the screen of a
//   frame the headless driver drew at the launch size, where the same rule
//   places it), and has no column or row of pure black. Polls until both hold or the time is up;
//   with --still, also until two looks in a row show the same pixels (the
//   picture has come to rest).
// - its place (--placement): once the window is shown, at --size if given
//   (a height of 0 takes any), and still, prints where it is ("client X,Y WxH
//   frame L,R,T,B": the frame's extents as the window manager tells them)
//   and fails when its
//   frame's top-left corner lies outside the usable area (the window
//   manager's work area, or else the screen). With --largest it also fails
//   unless the whole frame lies inside that area, centred in it within a
//   pixel, and the window is the largest of exactly 2:3 that does (at most
//   640x960).
// - its icon (--icon FILE): the icon the window gives the window manager
//   (_NET_WM_ICON) is FILE's picture, at FILE's size.
//
// quadrivo_window_check --window ID --launch WxH --reference FILE
//                       [--size WxH] [--still] [--timeout SECONDS] [--save FILE]
// quadrivo_window_check --window ID --placement [--largest] [--size WxH] [--timeout SECONDS]
// quadrivo_window_check --window ID --icon FILE
#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row (0xAARRGGBB from a file)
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
        for (int x = 0; x < s->w; ++x) out.rgb[static_cast<std::size_t>(y) * s->w + x] = row[x];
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
// screen: the mean of the largest channel difference, and the share of
// points that differ by more than a quarter of the range.
struct Match {
    double mean = 255, far = 1;
    bool good() const { return mean < 10 && far < 0.04; }
};

// Where a picture shows the game's screen: the 2:3 view, as large as it
// fits, centred.
struct GameScreen {
    double width, height, x, y;
    explicit GameScreen(const Picture& p)
        : width(std::min<double>(p.width, p.height * 2.0 / 3)),
          height(width * 1.5),
          x((p.width - width) / 2),
          y((p.height - height) / 2) {}
    // The pixel at (u, v) of the screen, each from 0 to 1.
    std::uint32_t at(const Picture& p, double u, double v) const {
        return p.at(std::clamp(int(x + u * width), 0, p.width - 1), std::clamp(int(y + v * height), 0, p.height - 1));
    }
};

Match compare(const Picture& ref, const Picture& win) {
    const GameScreen r(ref), w(win);
    constexpr int kAcross = 80, kDown = 120;  // points about 4 units apart
    long points = 0, far = 0;
    double sum = 0;
    for (int j = 0; j < kDown; ++j)
        for (int i = 0; i < kAcross; ++i) {
            const double u = (i + 0.5) / kAcross, v = (j + 0.5) / kDown;
            int d = channelDiff(r.at(ref, u, v), w.at(win, u, v));
            sum += d;
            far += d > 64;
            ++points;
        }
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

// A property of 32-bit values (Xlib hands them over as longs); empty when
// it is not set.
std::vector<unsigned long> cardinals(Display* dpy, Window win, const char* name) {
    const Atom atom = XInternAtom(dpy, name, True);
    if (atom == None) return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(dpy, win, atom, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    if (data) XFree(data);
    return values;
}

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

// Where the window is on the screen, with the frame's extents (none where
// no window manager tells them).
struct Placement {
    Area client;
    int left = 0, right = 0, top = 0, bottom = 0;
    Area frame() const {
        return {client.x - left, client.y - top, client.width + left + right, client.height + top + bottom};
    }
    std::string text() const {
        char line[128];
        std::snprintf(line, sizeof line, "client %d,%d %dx%d frame %d,%d,%d,%d", client.x, client.y, client.width,
                      client.height, left, right, top, bottom);
        return line;
    }
    bool operator==(const Placement& o) const { return text() == o.text(); }
};

bool placementOf(Display* dpy, Window win, Placement& out) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, win, &a) || a.map_state != IsViewable) return false;
    Window child = 0;
    XTranslateCoordinates(dpy, win, a.root, 0, 0, &out.client.x, &out.client.y, &child);
    out.client.width = a.width;
    out.client.height = a.height;
    const std::vector<unsigned long> e = cardinals(dpy, win, "_NET_FRAME_EXTENTS");
    out.left = out.right = out.top = out.bottom = 0;
    if (e.size() >= 4) {
        out.left = static_cast<int>(e[0]);
        out.right = static_cast<int>(e[1]);
        out.top = static_cast<int>(e[2]);
        out.bottom = static_cast<int>(e[3]);
    }
    return true;
}

// The window manager's work area on the current desktop, or the screen.
Area usableArea(Display* dpy) {
    const Window root = DefaultRootWindow(dpy);
    const std::vector<unsigned long> desktop = cardinals(dpy, root, "_NET_CURRENT_DESKTOP");
    const std::size_t d = desktop.empty() ? 0 : desktop[0];
    const std::vector<unsigned long> work = cardinals(dpy, root, "_NET_WORKAREA");
    if (work.size() >= 4 * (d + 1))
        return {static_cast<int>(work[4 * d]), static_cast<int>(work[4 * d + 1]), static_cast<int>(work[4 * d + 2]),
                static_cast<int>(work[4 * d + 3])};
    Screen* s = DefaultScreenOfDisplay(dpy);
    return {0, 0, WidthOfScreen(s), HeightOfScreen(s)};
}

bool inside(int x, int y, const Area& a) { return x >= a.x && y >= a.y && x < a.x + a.width && y < a.y + a.height; }

// What is wrong with the placement, or nothing.
std::string placementFault(const Placement& p, const Area& usable, bool largest) {
    const Area f = p.frame();
    char why[256] = "";
    if (!inside(f.x, f.y, usable))
        std::snprintf(why, sizeof why, "the frame's corner %d,%d lies outside the usable area %d,%d %dx%d", f.x, f.y,
                      usable.x, usable.y, usable.width, usable.height);
    else if (largest && !inside(f.x + f.width - 1, f.y + f.height - 1, usable))
        std::snprintf(why, sizeof why, "the frame %d,%d %dx%d leaves the usable area %d,%d %dx%d", f.x, f.y, f.width,
                      f.height, usable.x, usable.y, usable.width, usable.height);
    else if (largest && p.client.width * 3 != p.client.height * 2)
        std::snprintf(why, sizeof why, "the window %dx%d is not 2:3", p.client.width, p.client.height);
    else if (largest && p.client.width < 640 && f.width + 2 <= usable.width && f.height + 3 <= usable.height)
        std::snprintf(why, sizeof why, "a window of %dx%d would fit as well", p.client.width + 2, p.client.height + 3);
    else if (const int dx = (f.x - usable.x) - (usable.x + usable.width - f.x - f.width),
                       dy = (f.y - usable.y) - (usable.y + usable.height - f.y - f.height);
             largest && (std::abs(dx) > 1 || std::abs(dy) > 1))
        std::snprintf(why, sizeof why, "the frame %d,%d %dx%d is not centred in the usable area %d,%d %dx%d", f.x, f.y,
                      f.width, f.height, usable.x, usable.y, usable.width, usable.height);
    return why;
}

int placement(Display* dpy, Window win, bool largest, int wantW, int wantH, double timeout) {
    // Shown, at the size asked for, and the same at three looks in a row:
    // still for longer than the game waits before it corrects a frame that
    // landed elsewhere than asked.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    Placement last, now;
    bool sized = false;
    int same = 0;
    while (same < 3 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (!placementOf(dpy, win, now)) continue;
        sized = (wantW <= 0 || now.client.width == wantW) && (wantH <= 0 || now.client.height == wantH);
        same = !sized ? 0 : now == last ? same + 1 : 1;
        last = now;
    }
    if (!sized) {
        std::fprintf(stderr, "window check: the window never showed at %dx%d (%s)\n", wantW, wantH,
                     last.text().c_str());
        return 1;
    }
    std::printf("%s\n", last.text().c_str());
    const std::string fault = placementFault(last, usableArea(dpy), largest);
    if (fault.empty()) return 0;
    std::fprintf(stderr, "window check: %s\n", fault.c_str());
    return 1;
}

int icon(Display* dpy, Window win, const std::string& file) {
    Picture want;
    if (!load(file, want)) {
        std::fprintf(stderr, "window check: cannot read %s\n", file.c_str());
        return 2;
    }
    const std::vector<unsigned long> v = cardinals(dpy, win, "_NET_WM_ICON");
    if (v.size() < 2) {
        std::fprintf(stderr, "window check: the window has no icon\n");
        return 1;
    }
    const unsigned long w = v[0], h = v[1];
    if (w != static_cast<unsigned long>(want.width) || h != static_cast<unsigned long>(want.height) ||
        v.size() < 2 + w * h) {
        std::fprintf(stderr, "window check: the icon is %lux%lu, not %dx%d as %s\n", w, h, want.width, want.height,
                     file.c_str());
        return 1;
    }
    long off = 0;
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x) {
            const auto got = static_cast<std::uint32_t>(v[2 + static_cast<std::size_t>(y) * w + x]);
            const std::uint32_t expected = want.at(x, y);
            // Where the icon is clear its colour does not count.
            if (channelDiff(got >> 24, expected >> 24) > 2 || (expected >> 24 && channelDiff(got, expected) > 2)) ++off;
        }
    if (off) {
        std::fprintf(stderr, "window check: %ld of the icon's pixels differ from %s\n", off, file.c_str());
        return 1;
    }
    std::printf("icon %lux%lu: %s\n", w, h, file.c_str());
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: quadrivo_window_check --window ID --launch WxH --reference FILE [--size WxH] [--still] "
                 "[--timeout SECONDS] [--save FILE]\n"
                 "       quadrivo_window_check --window ID --placement [--largest] [--size WxH] [--timeout SECONDS]\n"
                 "       quadrivo_window_check --window ID --icon FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Window win = 0;
    int launchW = 0, launchH = 0, wantW = 0, wantH = 0;
    double timeout = 30;
    bool placing = false, largest = false, resting = false;
    std::string reference, saveTo, iconFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--placement") {
            placing = true;
            continue;
        }
        if (a == "--largest") {
            largest = true;
            continue;
        }
        if (a == "--still") {
            resting = true;
            continue;
        }
        if (i + 1 >= argc) return usage();
        std::string v = argv[++i];
        if (a == "--window") win = std::strtoul(v.c_str(), nullptr, 0);
        else if (a == "--launch" && parseSize(v, launchW, launchH)) {}
        else if (a == "--size" && parseSize(v, wantW, wantH)) {}
        else if (a == "--reference") reference = v;
        else if (a == "--timeout") timeout = std::atof(v.c_str());
        else if (a == "--save") saveTo = v;
        else if (a == "--icon") iconFile = v;
        else return usage();
    }
    if (!win || (!placing && iconFile.empty() && (launchW <= 0 || launchH <= 0 || reference.empty())))
        return usage();
    Picture ref;
    if (!placing && iconFile.empty() && !load(reference, ref)) {
        std::fprintf(stderr, "window check: cannot read %s\n", reference.c_str());
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "window check: no X display\n");
        return 2;
    }
    // A window that goes, or lies partly off the screen, cannot be read:
    // that look fails, not the checker.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    if (placing || !iconFile.empty()) {
        const int rc = placing ? placement(dpy, win, largest, wantW, wantH, timeout) : icon(dpy, win, iconFile);
        XCloseDisplay(dpy);
        return rc;
    }
    if (ref.width != launchW || ref.height != launchH) {
        std::fprintf(stderr, "window check: %s is %dx%d, not the launch size %dx%d\n", reference.c_str(), ref.width,
                     ref.height, launchW, launchH);
        return 2;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    Picture pic, before;
    Match match;
    bool grabbed = false, sized = false, still = !resting;
    while (std::chrono::steady_clock::now() < end) {
        before = pic;
        if (grab(dpy, win, pic)) {
            grabbed = true;
            sized = (wantW <= 0 || pic.width == wantW) && (wantH <= 0 || pic.height == wantH);
            still = !resting || (pic.width == before.width && pic.height == before.height && pic.rgb == before.rgb);
            if (sized) {
                match = compare(ref, pic);
                if (match.good() && still) break;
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
    if (!still) {
        std::fprintf(stderr, "window check: the window's picture did not come to rest\n");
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
