// The game on a virtual clock, with recording audio and no window: what the
// headless driver runs, and what the scenario tests drive frame by frame.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/audio/audio_recording.h"
#include "engine/core/clock.h"
#include "engine/storage/private_folder.h"

namespace quadrivo {

struct SessionOptions {
    std::filesystem::path documents;  // empty: a fresh private folder
    std::filesystem::path temporary;  // empty: a fresh private folder
    int displayWidth = 640;
    int displayHeight = 960;
    std::filesystem::path assets;  // empty: the program's own data (findGameData)
    std::optional<BuildSettings> build;  // empty: the build's own settings
    // Runs once everything is in place, just before the start-up sequence.
    std::function<void(class Session&)> beforeStart;
    // Runs after every frame (for the tests that look at each one).
    std::function<void(class Session&)> afterFrame;
    // Asked between frames: true ends every wait at once (the driver's
    // answer to a signal).
    std::function<bool()> stopRequested;
};

class Session {
public:
    // Holds the documents folder's lock for its whole life; throws
    // engine::FolderInUse while another running game holds it.
    explicit Session(SessionOptions options = {});
    ~Session();

    // Advances the virtual clock by ms, one 1/60 s frame at a time, unless a
    // stop is requested.
    void wait(double ms);
    bool stopRequested() const { return options_.stopRequested && options_.stopRequested(); }
    // Runs exactly one frame.
    void step();

    // Input, each running the frames it needs: a touch that begins at the
    // first point and ends one frame later at the second.
    void tap(double x, double y);
    void swipe(double x1, double y1, double x2, double y2);
    void touch(engine::TouchPhase phase, double x, double y);  // delivered at the next frame
    void key(const std::string& name);                        // press, a frame, release, a frame
    void keyPhase(const std::string& name, engine::KeyPhase phase);
    void goTo(const std::string& scene);

    // One line of JSON: time, scene, named objects, state, and the audio
    // since the last look (RecordingAudio::drain).
    std::string dump();
    bool shot(const std::filesystem::path& file);

    double now() const { return clock_.nowMs(); }
    Game& game() { return *game_; }
    engine::Runtime& rt() { return game_->rt(); }
    engine::RecordingAudio& audio() { return *audio_; }
    engine::Storage& storage() { return *storage_; }
    engine::DesktopSystem& system() { return *system_; }
    const std::vector<std::string>& consoleLines() const { return console_; }
    const std::vector<std::vector<std::string>>& launched() const { return launched_; }

    // A scene's object by name, in the current scene (or the overlay).
    engine::DisplayObject* object(const std::string& name);
    std::string sceneName();

private:
    // The private folders the session made, removed when it ends, or when
    // its construction fails half way.
    std::vector<engine::PrivateFolder> ownedFolders_;
    SessionOptions options_;
    engine::VirtualClock clock_;
    std::unique_ptr<engine::RecordingAudio> audio_;
    std::unique_ptr<engine::DesktopSystem> system_;
    std::unique_ptr<engine::Storage> storage_;
    std::unique_ptr<engine::Ads> ads_;
    std::unique_ptr<Game> game_;
    std::vector<std::string> console_;
    std::vector<std::vector<std::string>> launched_;
    double scriptTime_ = 0;
};

}  // namespace quadrivo
