// The banner: requested at every load of a level on a device, answered on
// the console, hidden only by Level Select. The level's system events go to
// the console too.
#include <memory>

#include "app/game.h"
#include "engine/core/runtime.h"
#include "level/level_scene.h"

namespace quadrivo {

namespace {

constexpr const char* kAdProvider = "admob";
constexpr const char* kBanner = "banner";

// Far below the bottom edge of the content area.
void showAd(engine::Runtime& rt, const std::string& adUnitId) {
    rt.ads().show(kBanner, 0, rt.content().height + 10000, adUnitId, false);
}

}  // namespace

void LevelScene::setUpBanner() {
    engine::Runtime& rt = this->rt();
    const std::string adUnitId = game_.build().adUnitId;
    // The listener outlives the scene at the provider: it holds nothing of
    // the scene, only the runtime and this load's retry allowance.
    auto retried = std::make_shared<bool>(false);
    engine::Runtime* runtime = &rt;
    rt.ads().init(kAdProvider, adUnitId, [runtime, adUnitId, retried](const engine::AdEvent& e) {
        const std::string dump = engine::printR(e);
        for (std::size_t start = 0, end; (end = dump.find('\n', start)) != std::string::npos; start = end + 1)
            runtime->console(dump.substr(start, end - start));
        runtime->console("Message received from the ads library: \t" + e.response);
        // One more try per load, and only with an identifier to ask under.
        if (e.isError && !adUnitId.empty() && !*retried) {
            *retried = true;
            showAd(*runtime, adUnitId);
        }
    });
    if (rt.system().environment() == engine::Environment::Simulator) return;
    showAd(rt, adUnitId);
}

void LevelScene::onSystemEvent(const engine::SystemEvent& e) {
    rt().console("System event name and type: " + e.name + "\t" + e.type);
}

}  // namespace quadrivo
