// Helpers of the menu tests: reaching a scene, tapping named objects, and
// counting what was heard.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/ui.h"
#include "support.h"

namespace testing_support {

// Runs frames until `scene` is current and fully on screen; returns the time
// of its show. Gives up after a minute of game time.
inline double runUntilShown(quadrivo::Session& s, const std::string& scene) {
    for (int i = 0; i < 3600; ++i) {
        if (s.sceneName() == scene && !s.rt().scenes().transitioning()) return s.now();
        s.step();
    }
    ADD_FAILURE() << scene << " never showed";
    return s.now();
}

// Taps the centre of a named object of the current scene.
inline void tapObject(quadrivo::Session& s, const std::string& name) {
    engine::DisplayObject* o = s.object(name);
    ASSERT_NE(o, nullptr) << name;
    s.tap(o->x, o->y);
}

inline bool shown(quadrivo::Session& s, const std::string& name) {
    engine::DisplayObject* o = s.object(name);
    return o && o->visible;
}

inline bool enabled(quadrivo::Session& s, const std::string& name) {
    auto* b = dynamic_cast<engine::Button*>(s.object(name));
    return b && b->enabled;
}

inline double stateOf(quadrivo::Session& s, const std::string& key) {
    auto st = s.rt().scenes().current()->state();
    auto it = st.find(key);
    EXPECT_NE(it, st.end()) << key;
    return it == st.end() ? -999 : it->second;
}

// How many times `file` was played among `records`.
inline int playsIn(const std::vector<engine::AudioRecord>& records, const std::string& file) {
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const engine::AudioRecord& a) {
        return a.action == "play" && a.file == file;
    }));
}

// How many times `file` was played in the whole session.
inline int playsOf(quadrivo::Session& s, const std::string& file) { return playsIn(s.audio().records(), file); }

// How many clicks were heard since the last look at the audio
// (RecordingAudio::drain, as the session's dump takes it).
inline int clicksSinceLastLook(quadrivo::Session& s) { return playsIn(s.audio().drain(), "btnclicksound.wav"); }

}  // namespace testing_support
