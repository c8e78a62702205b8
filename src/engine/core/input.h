// Input events and the ordered handler lists they are delivered to.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/handle.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;  // content units
};

enum class KeyPhase { Down, Up };

// The names of the keys the game acts on. Every other key comes by SDL's
// name for it in lower case.
inline constexpr const char* kKeyBack = "back";  // Escape and the device back key
inline constexpr const char* kKeyLeft = "left";  // the arrow keys
inline constexpr const char* kKeyRight = "right";
inline constexpr const char* kKeyUp = "up";
inline constexpr const char* kKeyDown = "down";

struct KeyEvent {
    std::string keyName;
    KeyPhase phase = KeyPhase::Down;
};

// The back key's release, where every handler of the back key acts.
inline bool isBackRelease(const KeyEvent& e) { return e.keyName == kKeyBack && e.phase == KeyPhase::Up; }

struct SystemEvent {
    std::string name;  // "system"
    std::string type;  // "applicationStart", "applicationSuspend", "applicationResume", "applicationExit"
};

class DisplayObject;

struct CollisionEvent {
    std::string phase;  // "began" or "ended"
    DisplayObject* objectA = nullptr;
    DisplayObject* objectB = nullptr;
};

// Handlers in order of installation. add() with a key that is already
// installed leaves the list as it is, so a handler installed twice is there
// once. A handler removed while the list is being delivered gets nothing more.
template <class Event, class Result = void>
class HandlerList {
public:
    using Fn = std::function<Result(const Event&)>;

    // Installs fn under `key` (usually the owner's address plus a role);
    // returns a handle that removes it.
    Handle add(const void* key, Fn fn) {
        std::uint64_t id = ids_.count(key) ? ids_[key] : 0;
        if (!id) {
            id = next_++;
            ids_[key] = id;
            fns_[id] = std::make_shared<Fn>(std::move(fn));
        }
        std::weak_ptr<bool> alive = alive_;
        return Handle([this, alive, key, id] {
            if (alive.expired()) return;
            auto it = ids_.find(key);
            if (it != ids_.end() && it->second == id) {
                ids_.erase(it);
                fns_.erase(id);
            }
        });
    }
    bool contains(const void* key) const { return ids_.count(key) > 0; }
    std::size_t size() const { return fns_.size(); }

    // Every handler in order of installation; for a bool result, every
    // handler still receives the event and the result tells whether any of
    // them consumed it.
    Result deliver(const Event& e) {
        auto snapshot = fns_;
        if constexpr (std::is_same_v<Result, bool>) {
            bool consumed = false;
            for (auto& [id, fn] : snapshot)
                if (fns_.count(id) && (*fn)(e)) consumed = true;
            return consumed;
        } else {
            for (auto& [id, fn] : snapshot)
                if (fns_.count(id)) (*fn)(e);
        }
    }

private:
    std::map<std::uint64_t, std::shared_ptr<Fn>> fns_;
    std::map<const void*, std::uint64_t> ids_;
    std::uint64_t next_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
