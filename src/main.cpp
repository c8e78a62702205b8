// Quadrivo: the windowed game, or with --headless the same game on a virtual
// clock, driven by a script.
#include <SDL.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <string>

#include "app/game.h"
#include "app/identity.h"
#include "driver/script.h"
#include "driver/session.h"
#include "engine/audio/audio_mixer.h"
#include "engine/render/render.h"
#include "engine/storage/assets.h"
#include "engine/storage/private_folder.h"
#include "engine/window/message_box.h"
#include "engine/window/window.h"

namespace {

struct Options {
    bool headless = false;
    std::string documents, temp, script, assets;
    // The window's size, or the display's the game believes it has when
    // headless. None: the window fits the screen; headless plays 640x960.
    std::optional<engine::WindowSize> display;
};

const char* const kUsage =
    "usage: quadrivo [--documents DIR] [--temp DIR] [--display WxH] [--assets DIR]\n"
    "       quadrivo --headless [--documents DIR] [--temp DIR] [--display WxH] [--assets DIR] --script FILE|-\n"
    "       quadrivo --help | --version\n";

int usage(const std::string& why) {
    std::cerr << "quadrivo: " << why << "\n" << kUsage << "quadrivo --help tells more.\n";
    return 2;
}

// What --help prints: every option, the keys, where the saves live and the
// headless script's lines.
const char* const kHelp =
    "\n"
    "Quadrivo, a puzzle game of 30 walled mazes. A swipe pushes the blue block\n"
    "its way and the red block the opposite way; bring the two together.\n"
    "\n"
    "Options:\n"
    "  --documents DIR  keep the saves in DIR instead of the per-user folder\n"
    "  --temp DIR       the game's temporary folder (default: a fresh private one)\n"
    "  --display WxH    open the window at W by H pixels (default: the largest\n"
    "                   2:3 window the screen holds); headless, the display the\n"
    "                   game believes it has (default 640x960)\n"
    "  --assets DIR     the game's data folder (default: data/ beside the program,\n"
    "                   then ../share/quadrivo)\n"
    "  --headless       no window and no sound: the game on a virtual clock,\n"
    "                   played by a script\n"
    "  --script FILE    the headless script (- for standard input)\n"
    "  -h, --help       print this help and exit\n"
    "  --version        print the version and exit\n"
    "\n"
    "Keys:\n"
    "  mouse or touch   the finger: press, tap and swipe\n"
    "  arrow keys       in a level, a swipe that way\n"
    "  Escape           back\n"
    "  F11              fullscreen, and back to the window\n"
    "\n"
    "Saves: small text files in the per-user data folder,\n"
    "$XDG_DATA_HOME/Quadrivo/quadrivo/ (by default ~/.local/share/Quadrivo/quadrivo/),\n"
    "or in the folder that --documents or the environment's QUADRIVO_DOCUMENTS names.\n"
    "\n"
    "Headless script, a line each (X and Y in content units, 320 wide):\n"
    "  wait MS                      advance the clock MS milliseconds, a frame at a time\n"
    "  tap X Y                      a touch that begins and ends at (X, Y)\n"
    "  swipe X1 Y1 X2 Y2            a touch from the first point to the second\n"
    "  touch began|moved|ended X Y  one phase of a touch\n"
    "  key back|left|right|up|down  a key pressed and released\n"
    "  key KEY down|up              one phase of a key\n"
    "  goto SCENE                   go to a scene by name, without a fade\n"
    "  dump                         the scene, its named objects, state and sounds: one JSON line\n"
    "  shot FILE                    the current frame as a PNG at the display size\n"
    "  # ...                        a comment\n";

// --help and --version answer on standard output; one that cannot be
// written (a closed or full output) fails.
int answer(const std::string& text) {
    std::cout << text;
    if (std::cout.flush()) return 0;
    std::cerr << "quadrivo: cannot write the output\n";
    return 1;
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

// The signal that asked a run to stop, or 0. A handler may only set such a
// flag; the run looks at it between frames (and, headless, between lines),
// and ends the normal way, removing its private folders, and then by that
// signal.
volatile std::sig_atomic_t stopSignal = 0;

void requestStop(int signal) { stopSignal = signal; }

bool stopRequested() { return stopSignal != 0; }

// A signal that was ignored when the program started (a hangup under nohup)
// stays ignored.
void catchStopSignals(std::initializer_list<int> signals) {
    struct sigaction sa {};
    sa.sa_handler = requestStop;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: a read of the script from a pipe returns
    for (int signal : signals) {
        struct sigaction was {};
        if (sigaction(signal, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) continue;
        sigaction(signal, &sa, nullptr);
    }
}

// Ends the process by the signal that stopped it, as its caller expects.
[[noreturn]] void endBySignal(int signal) {
    std::cout.flush();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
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
    so.stopRequested = stopRequested;
    std::ifstream file;
    std::istream* in = &std::cin;
    if (o.script.empty()) return usage("--headless needs --script FILE (or - for standard input)");
    if (o.script != "-") {
        // A folder opens as a stream that reads nothing; a pipe goes by "-".
        struct stat st {};
        if (::stat(o.script.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            std::cerr << "quadrivo: script " << o.script << " is not a readable file\n";
            return 2;
        }
        file.open(o.script);
        if (!file) {
            std::cerr << "quadrivo: cannot open script " << o.script << "\n";
            return 2;
        }
        in = &file;
    }
    int rc = 0;
    {
        quadrivo::Session session(so);
        rc = quadrivo::runScript(*in, session, std::cout, std::cerr);
        session.game().end();
        for (const auto& line : session.consoleLines()) std::clog << line << "\n";
    }
    if (stopSignal) return rc;
    if (rc == 0 && in->bad()) {
        std::cerr << "quadrivo: cannot read script " << o.script << "\n";
        return 2;
    }
    if (rc == 0 && !std::cout.flush()) {
        std::cerr << "quadrivo: cannot write the output\n";
        return 2;
    }
    return rc;
}

int runWindowed(const Options& o) {
    // The console is standard output, which may be a pipe whose reader has
    // gone (a launcher that ended): a line that cannot be written is
    // dropped, the next one tries again, and the game plays on.
    std::signal(SIGPIPE, SIG_IGN);
    auto log = [](const std::string& line) {
        if (!(std::cout << line << std::endl)) std::cout.clear();
    };
    engine::setAssetDir(o.assets.empty() ? quadrivo::findGameData() : std::filesystem::path(o.assets));
    // Made before the storage, so that it goes after it.
    std::optional<engine::PrivateFolder> own;
    if (o.temp.empty()) own.emplace(quadrivo::kPrivateFolderPrefix);
    const std::filesystem::path temporary = own ? own->path() : std::filesystem::path(o.temp);
    engine::Storage storage(o.documents.empty() ? engine::Storage::defaultDocuments(quadrivo::kSavesFolder)
                                                : std::filesystem::path(o.documents),
                            temporary);
    storage.console = log;
    storage.player = [](const std::string& text) {
        engine::showMessageBox(SDL_MESSAGEBOX_WARNING, quadrivo::kGameTitle, text, stopRequested);
    };
    // A lost X display (a logout, the server ended) ends the game at once,
    // a message box's too, with its own exit code; only the private
    // temporary folder is left to remove then.
    engine::endWhenDisplayLost([temporary = own ? temporary : std::filesystem::path()] {
        std::cerr << "quadrivo: the connection to the display is lost; the game ends\n";
        std::error_code ec;
        if (!temporary.empty()) std::filesystem::remove_all(temporary, ec);
    });
    engine::tellDisplayErrors(log);
    // One game per saves folder, told before SDL starts: the message box
    // needs no SDL_Init, and a stop signal takes it down and ends the game.
    try {
        storage.lockDocuments();
    } catch (const engine::FolderInUse& e) {
        std::cerr << "quadrivo: " << e.what() << "\n";
        const std::string text = "Quadrivo is already running with the saves in " + storage.documents().string() +
                                 ".\nOnly one game at a time can use them.";
        engine::showMessageBox(SDL_MESSAGEBOX_ERROR, quadrivo::kGameTitle, text, stopRequested);
        return 1;
    }
    // Nowhere to save: the console hears of it at start-up; the player here.
    if (storage.documents().empty())
        engine::showMessageBox(SDL_MESSAGEBOX_WARNING, quadrivo::kGameTitle,
                               "There is no folder to keep the saves in (HOME is not set).\n"
                               "The game can be played, but progress will not be saved.",
                               stopRequested);
    if (stopRequested()) return 0;  // nothing more starts: main ends by the signal
    // The game catches the stop signals itself (main): SDL would turn
    // SIGTERM and SIGINT into a quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
    engine::Window window(
        o.display,
        [&content](int width, int height) {
            content = quadrivo::contentSettingsFor(width, height);
            return content.engineConfig();
        },
        quadrivo::kGameTitle);
    engine::SteadyClock clock;
    auto audio = engine::makeAudio();
    engine::DesktopSystem system(clock, engine::Environment::Device);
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
    while (!system.exitRequested() && !stopSignal) {
        if (!window.pump(input)) break;
        game.frame();
        window.present(rt.scenes().layers(), rt.overlay());
        if (!window.waitUntil(clock, beat.next(clock.nowMs()), input)) break;
    }
    // A stop signal ends the game without waiting for anyone (nobody is
    // there to answer after a hangup): no message box then.
    if (stopSignal) storage.player = nullptr;
    game.end();
    return 0;
}

int run(int argc, char** argv) {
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
        } else if (a == "--help" || a == "-h") return answer(std::string(kUsage) + kHelp);
        else if (a == "--version") return answer("quadrivo " QUADRIVO_VERSION "\n");
        else return usage("unknown option " + a);
    }
    // A file size limit makes a write fail, as a full disk does, rather
    // than end the game.
    std::signal(SIGXFSZ, SIG_IGN);
    // A closed output ends a headless run as a stop signal does.
    if (o.headless) catchStopSignals({SIGPIPE});
    // A window that cannot open or a folder that cannot be made ends the run
    // with its reason, not with an abort.
    try {
        return o.headless ? runHeadless(o) : runWindowed(o);
    } catch (const std::exception& e) {
        std::cerr << "quadrivo: " << e.what() << "\n";
    }
    return 1;
}

}  // namespace

// SIGTERM, SIGINT and SIGHUP are caught from the very start, before the
// game makes anything it would leave behind: whenever one comes, the run
// ends its own way, and then by that signal.
int main(int argc, char** argv) {
    catchStopSignals({SIGTERM, SIGINT, SIGHUP});
    const int rc = run(argc, argv);
    if (stopSignal) endBySignal(stopSignal);
    return rc;
}
