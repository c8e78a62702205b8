// Quadrivo: the windowed game, or with --headless the same game on a virtual
// clock, driven by a script.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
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
    // The window's size, or the display's the game believes it has when
    // headless. None: the window fits the screen; headless plays 640x960.
    std::optional<engine::WindowSize> display;
};

int usage(const std::string& why) {
    std::cerr << "quadrivo: " << why << "\n"
              << "usage: quadrivo [--documents DIR] [--temp DIR] [--display WxH] [--assets DIR]\n"
              << "       quadrivo --headless [--documents DIR] [--temp DIR] [--display WxH] [--assets DIR] "
                 "--script FILE|-\n"
              << "--display WxH opens the window at W by H pixels; without it the window fits the screen.\n";
    return 2;
}

std::optional<engine::WindowSize> parseSize(const std::string& s) {
    auto x = s.find('x');
    if (x == std::string::npos) return std::nullopt;
    try {
        std::size_t a, b;
        int w = std::stoi(s.substr(0, x), &a);
        int h = std::stoi(s.substr(x + 1), &b);
        if (a == x && b == s.size() - x - 1 && w > 0 && h > 0 && w <= 16384 && h <= 16384)
            return engine::WindowSize{w, h};
    } catch (...) {
    }
    return std::nullopt;
}

int runHeadless(const Options& o) {
    quadrivo::SessionOptions so;
    so.documents = o.documents;
    so.temporary = o.temp;
    if (o.display) {
        so.displayWidth = o.display->width;
        so.displayHeight = o.display->height;
    }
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
    engine::setAssetDir(o.assets.empty() ? quadrivo::findGameData() : std::filesystem::path(o.assets));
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
    // The window's pixel size at launch plays the display.
    quadrivo::ContentSettings content;
    engine::Window window(o.display, [&content](int width, int height) {
        content = quadrivo::contentSettingsFor(width, height);
        return content.engineConfig();
    });
    engine::SteadyClock clock;
    auto audio = engine::makeAudio();
    engine::DesktopSystem system(clock, engine::Environment::Device);
    engine::Storage storage(
        o.documents.empty() ? engine::Storage::defaultDocuments() : std::filesystem::path(o.documents),
        o.temp.empty() ? engine::Storage::makePrivateTemporary() : std::filesystem::path(o.temp));
    if (o.temp.empty()) storage.removeTemporaryAtEnd();
    auto log = [](const std::string& line) { std::cout << line << std::endl; };
    engine::Ads ads(log);
    engine::RuntimeParts parts{&clock, audio.get(), &system, &storage, &ads, log};
    quadrivo::Game game(parts, content);
    game.start();
    auto& rt = game.rt();
    while (!system.exitRequested()) {
        if (!window.pump([&](engine::Runtime::InputEvent e) { rt.queueInput(std::move(e)); })) break;
        game.frame();
        window.present(rt.scenes().layers(), rt.overlay());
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
            if (!value(v) || !(o.display = parseSize(v))) return usage("--display needs WxH");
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
