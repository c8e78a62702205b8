// The results screen: built hidden with the level, brought in by the win's
// timers, counted up by the results sequence, which also saves the scores.
#include "app/game.h"
#include "app/sounds.h"
#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "level/level_scene.h"
#include "levels/closing_screen.h"

namespace quadrivo {

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kResultsButtonTint{0, 0, 0.7f, 1};

std::shared_ptr<engine::Text> hiddenText(engine::Group& into, const std::string& name, const std::string& text,
                                         double x, double y, double size, engine::Color fill) {
    auto t = engine::newText(&into, text, x, y, engine::kSystemBoldFont, size);
    t->name = name;
    t->fill = fill;
    t->visible = false;
    return t;
}

std::shared_ptr<engine::Image> hiddenImage(engine::Group& into, const std::string& name, const std::string& file,
                                           double w, double h, double x, double y) {
    auto i = engine::newImage(&into, file, w, h);
    i->name = name;
    i->x = x;
    i->y = y;
    i->visible = false;
    return i;
}

}  // namespace

void LevelScene::createResultsBackdrop() {
    scorebgfirsthalf = hiddenImage(view(), "scorebgfirsthalf", "scorebgfirsthalf.png", 442, 700, -54, 240);
    scorebgsecondhalf = hiddenImage(view(), "scorebgsecondhalf", "scorebgsecondhalf.png", 342, 600, 374, 240);
}

void LevelScene::createResultsObjects() {
    const double xs[3] = {80, 160, 240};
    for (int i = 0; i < 3; ++i) {
        displaystars_[i] =
            hiddenImage(view(), "displaystar" + std::to_string(i + 1), "star.png", 70, 70, xs[i], 140);
        displaystars_[i]->alpha = 0;
    }
    starscore = 0;
    timescore = 0;
    finalscore = 0;
    starscoretext1 = hiddenText(view(), "starscoretext1", "Star Bonus:", 80, 200, 15, kWhite);
    starscoretext2 = hiddenText(view(), "starscoretext2", "0", 250, 200, 15, kWhite);
    timescoretext1 = hiddenText(view(), "timescoretext1", "Time Bonus:", 82.5, 220, 15, kWhite);
    timescoretext2 = hiddenText(view(), "timescoretext2", "0", 250, 220, 15, kWhite);
    finalscoretext1 = hiddenText(view(), "finalscoretext1", "Final Score:", 120, 260, 30, {0, 0, 0, 1});
    finalscoretext2 = hiddenText(view(), "finalscoretext2", "0", 250, 260, 30, {0, 0, 0, 1});
    highscoretext1 = hiddenText(view(), "highscoretext1", "Highscore:", 112.5, 300, 30, {0, 0, 0, 1});
    highscoretext2 =
        hiddenText(view(), "highscoretext2", std::to_string(levhighscore), 250, 300, 30, {0, 0, 0, 1});

    underline = hiddenImage(view(), "underline", "underline.png", 0.0001, 10, 160, 90);
    underline2 = hiddenImage(view(), "underline2", "underline.png", 0.0001, 10, 160, 330);

    levelcompletedtext = engine::newText(&view(), "LEVEL COMPLETED!", 160, 60, "freshman", 25);
    levelcompletedtext->name = "levelcompletedtext";
    levelcompletedtext->yScale = 1.5;
    levelcompletedtext->visible = false;
    levelcompletedtext->alpha = 0;
}

// At the win: the results backdrop comes in, and the top-bar Restart works
// until shortly after the results have begun.
void LevelScene::startResultsBackdrop() {
    auto& timers = rt().timers();
    auto& tweens = rt().tweens();
    results_.push_back(timers.start(1000, [this] {
        scorebgfirsthalf->visible = true;
        scorebgsecondhalf->visible = true;
    }));
    results_.push_back(timers.start(2700, [this] { replayButton->setEnabled(false); }));
    results_.push_back(tweens.to(scorebgfirsthalf, {.x = 176.0, .y = 240.0}, 1000, 500));
    results_.push_back(tweens.to(scorebgsecondhalf, {.x = 160.0, .y = 240.0}, 1000, 500));
}

// The victory jingle, when music is on. The last level plays it on the
// effect voice, where a star sound cuts it off.
void LevelScene::sound5() {
    if (!musicOn()) return;
    if (spec_.showsClosingScreen) {
        rt().audio().playEffect(sounds::kVictoryJingle);
    } else {
        rt().audio().playJingle(sounds::kVictoryJingle);
    }
}

void LevelScene::showscorescreen() {
    auto& timers = rt().timers();
    auto& tweens = rt().tweens();
    const bool sounds = effectsOn();

    endtransval = kResultsBegun;

    levelcompletedtext->visible = true;
    levelcompletedtext->alpha = 0;
    results_.push_back(tweens.to(levelcompletedtext, {.alpha = 1.0}, 1250, 500));

    for (const auto& u : {underline, underline2}) {
        u->visible = true;
        results_.push_back(tweens.to(u, {.xScale = 2750000.0}, 1000, 750));
    }

    // On the last level's first completion the results carry no buttons and
    // give way to the closing screen.
    const bool closing = closing_ && finallevel == kClosingDue;
    if (closing) {
        closing_->schedule({levelcompletedtext, underline, underline2, displaystars_[0], displaystars_[1],
                            displaystars_[2], starscoretext1, starscoretext2, timescoretext1, timescoretext2,
                            finalscoretext1, finalscoretext2, highscoretext1, highscoretext2},
                           scorebgfirsthalf, scorebgsecondhalf, [this] { startClosingSequence(); });
    }

    if (!spec_.showsClosingScreen && sounds)
        results_.push_back(timers.start(1500, [this] { rt().audio().playEvent(sounds::kLevelCompleted); }));

    const bool hasNext = !names_.nextScene.empty();
    if (!closing) {
        struct Place {
            std::shared_ptr<engine::Button> button;
            double x, y;
        };
        for (const Place& p : {Place{menureplayButton, 160, 390}, Place{levelselectButton, 70, 390},
                               Place{nextlevelButton, 250, 390}}) {
            p.button->tint = kResultsButtonTint;
            p.button->visible = true;
            p.button->x = 160;
            p.button->y = 360;
            p.button->xScale = p.button->yScale = 0.001;
            p.button->setEnabled(false);
            results_.push_back(tweens.to(p.button, {.x = p.x, .y = p.y, .xScale = 1.0, .yScale = 1.0}, 2000, 500));
        }
        nextlevelButton->alpha = hasNext ? 1 : kDimmedAlpha;
    }

    results_.push_back(timers.start(2500, [this, hasNext] {
        menureplayButton->setEnabled(true);
        levelselectButton->setEnabled(true);
        if (hasNext) {
            nextlevelButton->setEnabled(true);
        } else {
            nextlevelButton->setEnabled(false);
            nextlevelButton->alpha = kDimmedAlpha;
        }
        rt().console("endtransval = " + std::to_string(endtransval));
    }));
    endtransval = kResultsButtonsScheduled;

    // One big star for each head-up star still lit, the one lost last first.
    const double delays[3] = {1500, 1850, 2200};
    for (int i = 0; i < 3; ++i) {
        if (stars_[2 - i]->visible) {
            displaystars_[i]->visible = true;
            results_.push_back(tweens.to(displaystars_[i], {.alpha = 1.0}, delays[i], 1000));
            starscore += 1000;
            starscoretext2->text = std::to_string(starscore);
            if (sounds)
                results_.push_back(timers.start(delays[i], [this] { rt().audio().playEffect(sounds::kStar); }));
        }
        endtransval = kResultsStarScheduled + i;
    }

    showScoreTexts();

    finalscore = starscore + timescore;
    finalscoretext2->text = std::to_string(finalscore);

    // The saves, high score first, each when the new value is at least the
    // saved one; a kill between them keeps neither. What the level read
    // decides what the screen shows; the saves weigh the files as they
    // stand now, which a read that failed at the level's start cannot.
    if (finalscore >= levhighscore) highscoretext2->text = std::to_string(finalscore);
    game_.progress().saveWin(n_, finalscore, starscore);
}

// The four score lines appear one after the other.
void LevelScene::showScoreTexts() {
    struct Line {
        double at;
        std::shared_ptr<engine::Text> caption, value;
    };
    const Line lines[4] = {{3250, starscoretext1, starscoretext2},
                           {4000, timescoretext1, timescoretext2},
                           {4750, finalscoretext1, finalscoretext2},
                           {5500, highscoretext1, highscoretext2}};
    for (int i = 0; i < 4; ++i) {
        const Line& l = lines[i];
        results_.push_back(rt().timers().start(l.at, [caption = l.caption, value = l.value] {
            caption->visible = true;
            value->visible = true;
        }));
        if (i < 3) endtransval = kResultsLineScheduled + i;
    }
}

// As the closing sequence begins the game counts as finished: written at
// once, so the closing screen is not shown a second time.
void LevelScene::startClosingSequence() {
    finallevel = kClosingBegun;
    game_.progress().writeNumber(kFinalLevelFile, finallevel);
}

// The closing sequence is part of the results: whatever leaves the level
// ends it too.
void LevelScene::cancelResults() {
    results_.clear();
    if (closing_) closing_->cancel();
}

}  // namespace quadrivo
