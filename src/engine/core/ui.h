// Push buttons and the score-counter text.
#pragma once

#include <functional>
#include <string>

#include "engine/core/display.h"

namespace engine {

struct ButtonDef {
    std::string defaultFile, overFile;
    double width = 0, height = 0;  // the button's size, which is also its touch area
    // The size the two images are drawn at when it differs from the button's
    // (a label-only button draws them at 0 by 0); negative: the button's size.
    double imageWidth = -1, imageHeight = -1;
    std::string label;
    double fontSize = 0;
    std::string font = kSystemBoldFont;
    Color labelColor{0, 0, 0, 1};      // idle
    Color labelOverColor{0, 0, 0, 1};  // pressed
    double labelXOffset = 0, labelYOffset = 0;
    bool emboss = false;
    std::function<void()> onRelease;
};

// A button takes a touch that begins on it while it is enabled and drawn
// (visible, alpha above 0, all ancestors likewise). It shows its pressed
// image while the finger stays on it and calls onRelease when the finger
// lifts on it. A disabled button shows its normal image and takes no touch.
class Button : public DisplayObject {
public:
    explicit Button(ButtonDef def) : DisplayObject(Kind::Button), def(std::move(def)) {}
    ButtonDef def;
    bool enabled = true;
    bool pressed = false;  // the finger is down on it

    void setEnabled(bool on) {
        enabled = on;
        if (!on) pressed = false;
    }
    double contentWidth() const override { return def.width; }
    double contentHeight() const override { return def.height; }
    bool hits(double cx, double cy) const;
};

std::shared_ptr<Button> newButton(Group* into, ButtonDef def, double x, double y);

// A text showing a whole number, with a maximum count of digits and leading
// zeros; set and add change it.
class ScoreCounter {
public:
    ScoreCounter(Group* into, const std::string& font, double size, double x, double y,
                 int maxDigits, bool leadingZeros);
    void set(long long value);
    void add(long long delta);
    long long value() const { return value_; }
    const std::shared_ptr<Text>& text() const { return text_; }

private:
    void refresh();
    std::shared_ptr<Text> text_;
    int maxDigits_;
    bool leadingZeros_;
    long long value_ = 0;
};

}  // namespace engine
