/*
 * Builds the storage, audio, system and ads, then the game on top of them, and drives it without a
 * window. Time moves only in step(): the clock advances by one frame, then the game runs that
 * frame. The waits, taps, swipes, keys and scene changes all come down to such steps. touch() and
 * keyPhase() merely queue their input, so a caller has to run a frame before it takes effect.
 * dump() and shot() report on the session without advancing time.
 */
#include "driver/session.h"

#include <cmath>
#include <set>

#include "app/identity.h"
#include "driver/json.h"
#include "engine/core/ui.h"
#include "engine/render/render.h"
#include "engine/storage/assets.h"

namespace quadrivo {

Session::Session(SessionOptions options) : options_(std::move(options)) {
    engine::setAssetDir(options_.assets.empty() ? findGameData() : options_.assets);
    engine::installTtfTextMeasurer();
    auto folder = [this](const std::filesystem::path& given) {
        if (!given.empty()) {
            std::filesystem::create_directories(given);
            return given;
        }
        // The lambda returns a copy of the path, so it stays good when a second folder makes the
        // vector grow.
        return ownedFolders_.emplace_back(kPrivateFolderPrefix).path();
    };
    auto documents = folder(options_.documents);
    auto temporary = folder(options_.temporary);
    storage_ = std::make_unique<engine::Storage>(documents, temporary);
    audio_ = std::make_unique<engine::RecordingAudio>(clock_);
    system_ = std::make_unique<engine::DesktopSystem>(clock_, engine::Environment::Simulator);
    // Starts no program: the command is kept for launched() and reported as a success.
    system_->launcher = [this](const std::vector<std::string>& argv) {
        launched_.push_back(argv);
        return true;
    };
    auto log = [this](const std::string& line) { console_.push_back(line); };
    storage_->console = log;
    // Held until the session ends; another game on the same saves stops
    // this one here, before anything is read or written.
    storage_->lockDocuments();
    ads_ = std::make_unique<engine::Ads>(log);
    engine::RuntimeParts parts{&clock_, audio_.get(), system_.get(), storage_.get(), ads_.get(), log};
    game_ = std::make_unique<Game>(parts, contentSettingsFor(options_.displayWidth, options_.displayHeight),
                                   options_.build.value_or(BuildSettings::fromBuild()));
    if (options_.beforeStart) options_.beforeStart(*this);
    game_->start();
}

// console_ and launched_ are declared after game_ and would be destroyed before it. Ending the
// game here keeps them alive for whatever it still logs.
Session::~Session() { game_.reset(); }

void Session::step() {
    clock_.advance(engine::Runtime::kFrameMs);
    // Steps taken outside wait() pull scriptTime_ along, so the next wait counts from the present.
    // Inside wait() scriptTime_ is already ahead and keeps its unspent part of a frame.
    scriptTime_ = std::max(scriptTime_, clock_.nowMs());
    game_->frame();
    if (options_.afterFrame) options_.afterFrame(*this);
}

// Sums the waits in scriptTime_ and runs the whole frames that fit, so short waits add up. With
// the clock at zero, wait(10) runs no frame; a second one makes 20 and runs one, to 16.67. The
// 1e-6 keeps rounding from costing a frame: wait(100) runs six.
void Session::wait(double ms) {
    // Turns away NaN too, which would stay in scriptTime_ and keep later waits from running any
    // frame.
    if (!(ms > 0)) return;
    scriptTime_ += ms;
    while (clock_.nowMs() + engine::Runtime::kFrameMs <= scriptTime_ + 1e-6 && !stopRequested()) step();
}

void Session::touch(engine::TouchPhase phase, double x, double y) {
    game_->rt().queueInput(engine::TouchEvent{phase, x, y});
}

void Session::tap(double x, double y) { swipe(x, y, x, y); }

void Session::swipe(double x1, double y1, double x2, double y2) {
    touch(engine::TouchPhase::Began, x1, y1);
    step();
    touch(engine::TouchPhase::Ended, x2, y2);
    step();
}

void Session::keyPhase(const std::string& name, engine::KeyPhase phase) {
    game_->rt().queueInput(engine::KeyEvent{name, phase});
}

void Session::key(const std::string& name) {
    keyPhase(name, engine::KeyPhase::Down);
    step();
    keyPhase(name, engine::KeyPhase::Up);
    step();
}

void Session::goTo(const std::string& scene) {
    game_->rt().scenes().gotoScene(scene, 0);
    step();
}

std::string Session::sceneName() { return game_->rt().scenes().currentName(); }

// The scene is searched before the overlay, so its object wins when both use the same name, as in
// dump(). Null when neither has it.
engine::DisplayObject* Session::object(const std::string& name) {
    if (engine::Scene* s = game_->rt().scenes().current())
        if (auto* o = s->view().find(name)) return o;
    return game_->rt().overlay().find(name);
}

std::string Session::dump() {
    engine::Runtime& rt = game_->rt();
    std::string out = "{\"t\":" + json::number(std::round(clock_.nowMs()));
    out += ",\"scene\":" + json::quote(sceneName());
    out += ",\"objects\":{";
    std::set<std::string> seen;
    bool first = true;
    auto add = [&](engine::DisplayObject& o) {
        // Unnamed objects are left out, and the first of a repeated name stands, which keeps the
        // JSON keys unique.
        if (o.name.empty() || !seen.insert(o.name).second) return;
        out += first ? "" : ",";
        first = false;
        out += json::quote(o.name) + ":{\"x\":" + json::number(o.x) + ",\"y\":" + json::number(o.y);
        out += std::string(",\"visible\":") + (o.visible ? "true" : "false");
        out += ",\"alpha\":" + json::number(o.alpha) + ",\"rotation\":" + json::number(o.rotation);
        out += ",\"xScale\":" + json::number(o.xScale) + ",\"yScale\":" + json::number(o.yScale);
        if (o.kind() == engine::Kind::Text) out += ",\"text\":" + json::quote(static_cast<engine::Text&>(o).text);
        if (o.kind() == engine::Kind::Button)
            out += std::string(",\"enabled\":") + (static_cast<engine::Button&>(o).enabled ? "true" : "false");
        out += "}";
    };
    engine::Scene* current = rt.scenes().current();
    if (current) current->view().forEach(add);
    rt.overlay().forEach(add);
    out += "},\"state\":{";
    if (current) {
        first = true;
        for (const auto& [k, v] : current->state()) {
            out += (first ? "" : ",") + json::quote(k) + ":" + json::number(v);
            first = false;
        }
    }
    out += "},\"audio\":[";
    first = true;
    // Draining changes the session: a record goes into one dump and is gone from the next.
    for (const engine::AudioRecord& r : audio_->drain()) {
        out += first ? "" : ",";
        first = false;
        out += "{\"t\":" + json::number(std::round(r.t)) + ",\"action\":" + json::quote(r.action);
        if (!r.file.empty()) out += ",\"file\":" + json::quote(r.file);
        out += ",\"voice\":" + json::quote(engine::voiceName(r.voice)) + ",\"volume\":" + json::number(r.volume) + "}";
    }
    out += "]}";
    return out;
}

bool Session::shot(const std::filesystem::path& file) {
    engine::Runtime& rt = game_->rt();
    return engine::renderToPng(rt.content(), options_.displayWidth, options_.displayHeight, rt.scenes().layers(),
                               rt.overlay(), file.string());
}

}  // namespace quadrivo
