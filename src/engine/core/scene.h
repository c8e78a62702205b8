// Scenes and the scene manager. A scene is one screen: load steps, create,
// show (will, did), hide (will, did), destroy. Scenes are named; a factory per
// name builds the scene object, so one scene type serves many names. Going to
// a scene is queued and applied between frames.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/world.h"

namespace engine {

class Runtime;

enum class Phase { Will, Did };

class Scene {
public:
    Scene(Runtime& rt, std::string name);
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    virtual void load() {}
    virtual void create() {}
    virtual void show(Phase) {}
    virtual void hide(Phase) {}
    virtual void destroy() {}

    // The scene's named integers, for the driver's dump and tests.
    virtual std::map<std::string, double> state() const { return {}; }

    const std::string& name() const { return name_; }
    Group& view() { return *view_; }
    const std::shared_ptr<Group>& viewPtr() const { return view_; }
    Runtime& rt() { return rt_; }

    // The scene's own world (its physics), stepped by the runtime while the
    // scene is loaded; null until one is set. It ends before the view, whose
    // objects its bodies refer to.
    World* world() { return world_.get(); }
    void setWorld(std::unique_ptr<World> world) { world_ = std::move(world); }

private:
    Runtime& rt_;
    std::string name_;
    std::shared_ptr<Group> view_;
    std::unique_ptr<World> world_;
};

using SceneFactory = std::function<std::unique_ptr<Scene>(Runtime&, const std::string& name)>;

class SceneManager {
public:
    explicit SceneManager(Runtime& rt) : rt_(rt) {}
    ~SceneManager();

    void add(const std::string& name, SceneFactory factory);
    bool known(const std::string& name) const { return factories_.count(name) > 0; }

    // Queues a change to the scene, applied between frames. A fade of N ms
    // fades the old view out over the first half and the new one in over the
    // second; 0 switches at once. A later request in the same frame wins.
    void gotoScene(const std::string& name, double fadeMs = 0);
    // Loads and creates the scene now, its view kept off screen; a later go
    // to shows it without a second create. Nothing when already loaded.
    void preload(const std::string& name);
    // Destroys the scene's group and unloads it; nothing when not loaded.
    // Removing the current scene is refused.
    void remove(const std::string& name);

    Scene* current() const { return current_; }
    std::string currentName() const;
    Scene* find(const std::string& name) const;
    bool loaded(const std::string& name) const { return find(name) != nullptr; }
    bool transitioning() const { return transition_.active; }
    std::vector<Scene*> loadedScenes() const;

    // Applies a queued change and advances a running fade to nowMs.
    void update(double nowMs);

    // The views to draw, bottom first, with the alpha each is drawn at.
    struct Layer {
        Group* view;
        double alpha;
    };
    std::vector<Layer> layers() const;

private:
    Scene* load(const std::string& name);
    void begin(const std::string& name, double fadeMs, double nowMs);
    void finish();

    Runtime& rt_;
    std::map<std::string, SceneFactory> factories_;
    std::map<std::string, std::unique_ptr<Scene>> loaded_;
    Scene* current_ = nullptr;
    struct Request {
        std::string name;
        double fadeMs = 0;
    };
    std::unique_ptr<Request> request_;
    struct Transition {
        bool active = false;
        Scene* from = nullptr;
        Scene* to = nullptr;
        double start = 0, duration = 0;
    } transition_;
    std::vector<std::string> removeAfter_;
};

}  // namespace engine
