/*
 * Builds scenes by name on demand, keeps them until removed, and switches between them with an
 * optional fade. gotoScene only stores a request; update picks it up, begin loads the target, runs
 * the Will hooks and makes it current, and finish runs the Did hooks once the fade is over. The
 * map of loaded scenes owns them, while current_ and the transition hold plain pointers into it.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {

Scene::Scene(Runtime& rt, std::string name)
    : rt_(rt), name_(std::move(name)), view_(std::make_shared<Group>()) {
    view_->name = name_;
}

// The world goes first: its bodies refer to objects of the view.
Scene::~Scene() { world_.reset(); }

SceneManager::~SceneManager() {
    current_ = nullptr;
    loaded_.clear();
}

void SceneManager::add(const std::string& name, SceneFactory factory) {
    factories_[name] = std::move(factory);
}

void SceneManager::gotoScene(const std::string& name, double fadeMs) {
    request_ = std::make_unique<Request>(Request{name, std::max(0.0, fadeMs)});
}

Scene* SceneManager::load(const std::string& name) {
    if (Scene* s = find(name)) return s;
    auto f = factories_.find(name);
    if (f == factories_.end()) return nullptr;
    auto scene = f->second(rt_, name);
    if (!scene) return nullptr;
    Scene* s = scene.get();
    // Stored before its hooks run, so find already returns the scene inside load and create.
    loaded_[name] = std::move(scene);
    s->load();
    s->create();
    return s;
}

void SceneManager::preload(const std::string& name) { load(name); }

void SceneManager::remove(const std::string& name) {
    auto it = loaded_.find(name);
    if (it == loaded_.end()) return;
    Scene* s = it->second.get();
    // A scene fading out stays too, since layers and finish still use its pointer.
    if (s == current_ || (transition_.active && s == transition_.from)) return;
    auto scene = std::move(it->second);
    loaded_.erase(it);
    scene->destroy();
}

std::string SceneManager::currentName() const { return current_ ? current_->name() : std::string(); }

Scene* SceneManager::find(const std::string& name) const {
    auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it->second.get();
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    out.reserve(loaded_.size());
    for (const auto& [n, s] : loaded_) out.push_back(s.get());
    return out;
}

void SceneManager::update(double nowMs) {
    // An ended fade finishes first, so a waiting request can begin in the same call.
    if (transition_.active && nowMs >= transition_.start + transition_.duration) finish();
    if (request_ && !transition_.active) {
        auto req = std::move(request_);
        begin(req->name, req->fadeMs, nowMs);
    }
}

void SceneManager::begin(const std::string& name, double fadeMs, double nowMs) {
    Scene* to = load(name);
    if (!to || to == current_) return;
    Scene* from = current_;
    if (from) from->hide(Phase::Will);
    to->show(Phase::Will);
    current_ = to;
    transition_ = Transition{true, from, to, nowMs, fadeMs};
    if (fadeMs <= 0) finish();
}

void SceneManager::finish() {
    // Cleared before the hooks run, so a Did hook of the new scene can already remove the old one.
    Transition t = transition_;
    transition_ = Transition{};
    if (t.from) t.from->hide(Phase::Did);
    if (t.to && t.to == current_) t.to->show(Phase::Did);
}

std::vector<SceneManager::Layer> SceneManager::layers() const {
    std::vector<Layer> out;
    if (transition_.active && transition_.duration > 0) {
        // With a 400 ms fade, the old view has alpha 0.5 at 100 ms, neither is drawn at 200, and
        // the new one has 0.5 at 300.
        double f = std::clamp((rt_.now() - transition_.start) / transition_.duration, 0.0, 1.0);
        if (transition_.from && f < 0.5) out.push_back({&transition_.from->view(), 1 - 2 * f});
        if (f > 0.5) out.push_back({&transition_.to->view(), 2 * f - 1});
        return out;
    }
    if (current_) out.push_back({&current_->view(), 1});
    return out;
}

}  // namespace engine
