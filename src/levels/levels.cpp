#include "levels/level_rows.h"

namespace quadrivo {

const std::vector<LevelSpec>& allLevels() {
    static const std::vector<LevelSpec> levels = {
        makeLevel1(),
        makeLevel2(),
        makeLevel3(),
        makeLevel4(),
        makeLevel5(),
        makeLevel6(),
        makeLevel7(),
        makeLevel8(),
        makeLevel9(),
        makeLevel10(),
        makeLevel11(),
        makeLevel12(),
        makeLevel13(),
        makeLevel14(),
        makeLevel15(),
        makeLevel16(),
        makeLevel17(),
        makeLevel18(),
        makeLevel19(),
        makeLevel20(),
        makeLevel21(),
        makeLevel22(),
        makeLevel23(),
        makeLevel24(),
        makeLevel25(),
        makeLevel26(),
        makeLevel27(),
        makeLevel28(),
        makeLevel29(),
        makeLevel30(),
    };
    return levels;
}

LevelSceneNames sceneNamesOf(int levelNumber) {
    const auto level = [](int n) { return "level" + std::to_string(n); };
    return {.levelScene = level(levelNumber),
            .replayScene = level(levelNumber) + "replay",
            .loadingScene = levelNumber == 1 ? "loadingscene" : "loadingscene" + std::to_string(levelNumber),
            .nextScene = findLevel(levelNumber + 1) ? level(levelNumber + 1) : "",
            .previousLevelScene = findLevel(levelNumber - 1) ? level(levelNumber - 1) : ""};
}

const LevelSpec* findLevel(int levelNumber) {
    const auto& levels = allLevels();
    if (levelNumber < 1 || levelNumber > static_cast<int>(levels.size())) {
        return nullptr;
    }
    return &levels[levelNumber - 1];
}

}  // namespace quadrivo
