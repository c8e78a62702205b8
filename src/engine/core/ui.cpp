/*
 * Hit-tests and creates buttons, and renders a score as text that is rebuilt on every change while
 * the stored value stays uncapped.
 */
#include "engine/core/ui.h"

#include <algorithm>
#include <string>

namespace engine {

// Edges count as hits; whether the button is enabled or drawn is not checked here.
bool Button::hits(double cx, double cy) const {
    Rect b = bounds();
    return cx >= b.xMin && cx <= b.xMax && cy >= b.yMin && cy <= b.yMax;
}

std::shared_ptr<Button> newButton(Group* into, ButtonDef def, double x, double y) {
    auto b = std::make_shared<Button>(std::move(def));
    b->x = x;
    b->y = y;
    if (into) into->insertObject(b);
    return b;
}

ScoreCounter::ScoreCounter(Group* into, const std::string& font, double size, double x, double y,
                           int maxDigits, bool leadingZeros)
    : text_(newText(into, "", x, y, font, size)), maxDigits_(std::max(1, maxDigits)), leadingZeros_(leadingZeros) {
    refresh();
}

void ScoreCounter::set(long long value) {
    value_ = value;
    refresh();
}

void ScoreCounter::add(long long delta) { set(value_ + delta); }

void ScoreCounter::refresh() {
    // Shows at most maxDigits digits: larger values are capped at all nines.
    long long cap = 1;
    // With maxDigits 3, cap ends at 1000, so 1234 shows as 999. Growth stops at 10^17, which keeps
    // the multiplication from overflowing.
    for (int i = 0; i < maxDigits_ && cap < 1000000000000000000LL / 10; ++i) cap *= 10;
    long long shown = std::clamp(value_, -(cap - 1), cap - 1);
    std::string digits = std::to_string(shown < 0 ? -shown : shown);
    // The sign is added after padding: -5 in three digits becomes -005.
    if (leadingZeros_ && static_cast<int>(digits.size()) < maxDigits_)
        digits.insert(0, maxDigits_ - digits.size(), '0');
    text_->text = (shown < 0 ? "-" : "") + digits;
}

}  // namespace engine
