// Quadrivo: the windowed game, or with --headless the same game on a virtual
// clock, driven by a script.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "app/game.h"
#include "driver/script.h"
#include "driver/session.h"
#include "engine/assets.h"
#include "engine/audio_mixer.h"
#include "engine/render.h"
#include "engine/window.h"

namespace {

struct Options {
    bool headless = false;
    std::string documents, temp, script, assets;
    int width = 640, height = 960;
};

int usage(const std::string& why) {
    std::cerr << "quadrivo: " << why << "\n"
              << "usage: quadrivo [--documents DIR] [--temp DIR] [--display WxH] [--assets DIR]\n"
              << "       quadrivo --headless [--documents DIR] [--temp DIR] [--display WxH] --script FILE|-\n";
    return 2;
}

bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    try {
        std::size_t a, b;
        w = std::stoi(s.substr(0, x), &a);
        h = std::stoi(s.substr(x + 1), &b);
        return a == x && b == s.size() - x - 1 && w > 0 && h > 0 && w <= 16384 && h <= 16384;
    } catch (...) {
        return false;
    }
}

int runHeadless(const Options& o) {
    quadrivo::SessionOptions so;
    so.documents = o.documents;
    so.temporary = o.temp;
    so.displayWidth = o.width;
    so.displayHeight = o.height;
    so.assets = o.assets;
    std::ifstream file;
    std::istream* in = &std::cin;
    if (o.script.empty()) return usage("--headless needs --script FILE (or - for standard input)");
    if (o.script != "-") {
        file.open(o.script);
        if (!file) {
            std::cerr << "quadrivo: cannot open script " << o.script << "\n";
            return 2;
        }
        in = &file;
    }
    quadrivo::Session session(so);
    int rc = quadrivo::runScript(*in, session, std::cout, std::cerr);
    for (const auto& line : session.consoleLines()) std::clog << line << "\n";
    return rc;
}

int runWindowed(const Options& o) {
    if (!o.assets.empty()) engine::setAssetDir(o.assets);
    else engine::setAssetDir(QUADRIVO_ASSET_DIR);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "quadrivo: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    // Declared first, so it runs last: the window, the renderer's textures
    // and the mixer are all released while SDL still stands.
    struct SdlQuit {
        ~SdlQuit() { SDL_Quit(); }
    } sdlQuit;
    engine::installTtfTextMeasurer();
    // The window's pixel size plays the display.
    quadrivo::ContentSettings content = quadrivo::contentSettingsFor(o.width, o.height);
    engine::Window window(content.engineConfig(), o.width, o.height);
    engine::SteadyClock clock;
    auto audio = engine::makeAudio();
    engine::DesktopSystem system(clock, engine::Environment::Device);
    engine::Storage storage(
        o.documents.empty() ? engine::Storage::defaultDocuments() : std::filesystem::path(o.documents),
        o.temp.empty() ? engine::Storage::makePrivateTemporary() : std::filesystem::path(o.temp));
    if (o.temp.empty()) storage.removeTemporaryAtEnd();
    auto log = [](const std::string& line) { std::cout << line << std::endl; };
    log("window: " + window.drawing());
    engine::Ads ads(log);
    engine::RuntimeParts parts{&clock, audio.get(), &system, &storage, &ads, log};
    quadrivo::Game game(parts, content);
    game.start();
    auto& rt = game.rt();
    auto input = [&](engine::Runtime::InputEvent e) { rt.queueInput(std::move(e)); };
    // A frame every 1/60 s of the steady clock, as the headless game steps;
    // it is drawn only when its picture changed, and between frames the
    // loop sleeps, waking for input.
    engine::FrameBeat beat(engine::Runtime::kFrameMs, clock.nowMs());
    while (!system.exitRequested()) {
        if (!window.pump(input)) break;
        game.frame();
        window.present(rt.scenes().layers(), rt.overlay());
        if (!window.waitUntil(clock, beat.next(clock.nowMs()), input)) break;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (const char* d = std::getenv("QUADRIVO_DOCUMENTS"); d && *d) o.documents = d;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--documents") { if (!value(o.documents)) return usage("--documents needs a folder"); }
        else if (a == "--temp") { if (!value(o.temp)) return usage("--temp needs a folder"); }
        else if (a == "--script") { if (!value(o.script)) return usage("--script needs a file"); }
        else if (a == "--assets") { if (!value(o.assets)) return usage("--assets needs a folder"); }
        else if (a == "--display") {
            if (!value(v) || !parseSize(v, o.width, o.height)) return usage("--display needs WxH");
        } else if (a == "--help" || a == "-h") { usage("help"); return 0; }
        else return usage("unknown option " + a);
    }
    // A window that cannot open or a folder that cannot be made ends the run
    // with its reason, not with an abort.
    try {
        return o.headless ? runHeadless(o) : runWindowed(o);
    } catch (const std::exception& e) {
        std::cerr << "quadrivo: " << e.what() << "\n";
        return 1;
    }
}
