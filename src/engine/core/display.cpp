/*
 * Keeps both directions of the display tree in step: a group shares ownership of its children,
 * while each child holds a raw parent_ that has to be nulled when it leaves. Bounds and visibility
 * are worked out on demand by walking those parent links, so a moved group needs no update of its
 * descendants. Text sizes go through one process-wide measurer, or an estimate while none is
 * installed. A sprite's frame is derived from the time since play(), so uneven updates cause no
 * drift.
 */
#include "engine/core/display.h"

#include <algorithm>
#include <cmath>

#include "engine/core/affine.h"

namespace engine {

namespace {

// The map from an object's parent space to content units: every ancestor's
// own transform, composed from the top down, as the renderer walks them.
Affine parentsOf(const DisplayObject& o) {
    const Group* g = o.parent();
    // The recursion ends at the root, whose parent space is content space, hence the identity map.
    return g ? parentsOf(*g).then(*g) : Affine{};
}

TextMeasurer& measurer() {
    static TextMeasurer m;
    return m;
}

}  // namespace

void DisplayObject::localToContent(double lx, double ly, double& cx, double& cy) const {
    parentsOf(*this).apply(lx, ly, cx, cy);
}

Rect DisplayObject::bounds() const {
    // Half sizes, because an object's content is centred on its own origin.
    const double hw = contentWidth() / 2, hh = contentHeight() / 2;
    return parentsOf(*this).then(*this).around({-hw, -hh, hw, hh});
}

bool DisplayObject::effectivelyVisible() const {
    for (const DisplayObject* o = this; o; o = o->parent()) {
        if (!o->visible || o->alpha <= 0) return false;
    }
    return true;
}

void DisplayObject::removeSelf() {
    if (parent_) parent_->remove(this);
}

Group::~Group() {
    // Children may outlive the group through other shared references and would keep a dangling
    // parent_.
    for (auto& c : children_) c->parent_ = nullptr;
}

void Group::insertObject(const ObjectPtr& child) {
    if (!child || child.get() == this) return;
    ObjectPtr keep = child;  // the old parent may hold the last reference
    // Also runs when the child is already in this group, so inserting it again moves it to the
    // top.
    if (keep->parent_) keep->parent_->remove(keep.get());
    keep->parent_ = this;
    children_.push_back(std::move(keep));
}

void Group::remove(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const ObjectPtr& c) { return c.get() == child; });
    if (it == children_.end()) return;
    // Holds the child past the erase, which may drop the last other reference, so that parent_ can
    // still be written.
    ObjectPtr keep = *it;
    children_.erase(it);
    keep->parent_ = nullptr;
}

void Group::clear() {
    // The list is emptied before any child can be destroyed; the children are released when old
    // goes out of scope, with parent_ already null.
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) c->parent_ = nullptr;
}

DisplayObject* Group::find(const std::string& n) const {
    for (const auto& c : children_) {
        if (c->name == n) return c.get();
        if (c->kind() == Kind::Group) {
            if (auto* f = static_cast<const Group&>(*c).find(n)) return f;
        }
    }
    return nullptr;
}

// Walks the live vectors, so fn must not insert into or remove from a group being visited.
void Group::forEach(const std::function<void(DisplayObject&)>& fn) const {
    for (const auto& c : children_) {
        fn(*c);
        if (c->kind() == Kind::Group) static_cast<const Group&>(*c).forEach(fn);
    }
}

void setTextMeasurer(TextMeasurer m) { measurer() = std::move(m); }

TextMetrics measureText(const std::string& font, double size, const std::string& text) {
    if (measurer()) return measurer()(font, size, text);
    return estimateText(size, text);
}

TextMetrics estimateText(double size, const std::string& text) {
    std::size_t lines = 1, longest = 0, current = 0;
    for (char ch : text) {
        // UTF-8 continuation bytes (10xxxxxx) are not counted, so a two-byte letter is one
        // character. "ab\nabcd" at size 10 gives 24 by 24, and an empty text is still one line
        // high.
        if (ch == '\n') {
            ++lines;
            current = 0;
        } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
            longest = std::max(longest, ++current);
        }
    }
    return {0.6 * size * static_cast<double>(longest), 1.2 * size * static_cast<double>(lines)};
}

double Text::contentWidth() const { return measureText(font, size, text).width; }
double Text::contentHeight() const { return measureText(font, size, text).height; }

void Sprite::setSequence(std::string n, int start, int count, double durationMs, int loops) {
    sequenceName = std::move(n);
    sequenceStart = start;
    // At least one frame, since update() divides by the count and takes a remainder with it.
    sequenceCount = std::max(1, count);
    sequenceDurationMs = durationMs;
    loopCount = loops;
    frame = start;
}

void Sprite::play(double nowMs) {
    startMs_ = nowMs;
    playing = true;
    frame = sequenceStart;
}

void Sprite::pause() { playing = false; }

void Sprite::update(double nowMs) {
    if (!playing) return;
    double per = sequenceDurationMs / sequenceCount;
    double elapsed = nowMs - startMs_;
    // Without a positive duration the step is one whole pass: a single loop ends at once, an
    // endless one stays on its first frame.
    long long step = per > 0 ? static_cast<long long>(std::floor(elapsed / per)) : sequenceCount;
    long long total = static_cast<long long>(sequenceCount) * loopCount;
    // With start 5, count 4, 400 ms and 2 loops, a step lasts 100 ms: at 650 ms step 6 shows frame
    // 7, and at 800 ms step 8 reaches the total and rests on frame 8.
    if (loopCount > 0 && step >= total) {
        frame = sequenceStart + sequenceCount - 1;  // rests on the last frame
        playing = false;
        return;
    }
    frame = sequenceStart + static_cast<int>(step % sequenceCount);
}

std::shared_ptr<Image> newImage(Group* into, const std::string& file, double w, double h) {
    auto o = std::make_shared<Image>(file, w, h);
    if (into) into->insertObject(o);
    return o;
}

std::shared_ptr<RectShape> newRect(Group* into, double x, double y, double w, double h) {
    auto o = std::make_shared<RectShape>(w, h);
    o->x = x;
    o->y = y;
    if (into) into->insertObject(o);
    return o;
}

std::shared_ptr<Circle> newCircle(Group* into, double x, double y, double radius) {
    auto o = std::make_shared<Circle>(radius);
    o->x = x;
    o->y = y;
    if (into) into->insertObject(o);
    return o;
}

std::shared_ptr<Text> newText(Group* into, const std::string& text, double x, double y,
                              const std::string& font, double size) {
    auto o = std::make_shared<Text>(text, font, size);
    o->x = x;
    o->y = y;
    if (into) into->insertObject(o);
    return o;
}

std::shared_ptr<Group> newGroup(Group* into) {
    auto o = std::make_shared<Group>();
    if (into) into->insertObject(o);
    return o;
}

}  // namespace engine
