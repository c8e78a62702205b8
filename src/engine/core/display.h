// The display list: a tree of groups and drawable objects in content units.
// Positions are object centres; y grows downwards. Objects are shared so that
// tweens and physics bodies can hold weak references and never touch an
// object that is gone.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

struct Rect {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

class Group;

enum class Kind { Group, Image, Rect, Circle, Text, Sprite, Button };

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    explicit DisplayObject(Kind kind) : kind_(kind) {}
    virtual ~DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    Kind kind() const { return kind_; }

    std::string name;  // the name tests and the driver find the object by
    double x = 0, y = 0;
    double rotation = 0;  // degrees, clockwise on screen
    double xScale = 1, yScale = 1;
    double alpha = 1;
    bool visible = true;
    Color fill{1, 1, 1, 1};  // rectangles, circles and texts
    Color tint{1, 1, 1, 1};  // multiplies images

    Group* parent() const { return parent_; }

    // Untransformed size of the object's own content, centred on (x, y).
    virtual double contentWidth() const { return 0; }
    virtual double contentHeight() const { return 0; }

    // Axis-aligned box on screen, in content units, with every ancestor's
    // transform applied.
    Rect bounds() const;

    // Visible here and in every ancestor, with alpha above 0 along the way.
    bool effectivelyVisible() const;

    // Maps a point of this object's parent space to content units.
    void localToContent(double lx, double ly, double& cx, double& cy) const;

    // Removes the object from its parent group (no-op without a parent).
    void removeSelf();

private:
    friend class Group;
    Kind kind_;
    Group* parent_ = nullptr;
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

class Group : public DisplayObject {
public:
    Group() : DisplayObject(Kind::Group) {}
    ~Group() override;

    // Appends on top of the others; a child that has a parent moves here.
    template <class T>
    std::shared_ptr<T> insert(std::shared_ptr<T> child) {
        insertObject(child);
        return child;
    }
    void insertObject(const ObjectPtr& child);
    void remove(DisplayObject* child);
    void clear();

    const std::vector<ObjectPtr>& children() const { return children_; }

    // Depth-first search by name; nullptr when none.
    DisplayObject* find(const std::string& name) const;
    template <class T>
    T* findAs(const std::string& n) const { return dynamic_cast<T*>(find(n)); }

    // Visits every object below this group, parents before children.
    void forEach(const std::function<void(DisplayObject&)>& fn) const;

private:
    std::vector<ObjectPtr> children_;
};

// An image file drawn at a given size (its own pixel size when none is given).
class Image : public DisplayObject {
public:
    Image(std::string file, double width, double height)
        : DisplayObject(Kind::Image), file(std::move(file)), width(width), height(height) {}
    std::string file;
    double width, height;
    double contentWidth() const override { return width; }
    double contentHeight() const override { return height; }
};

class RectShape : public DisplayObject {
public:
    RectShape(double width, double height) : DisplayObject(Kind::Rect), width(width), height(height) {}
    double width, height;
    double contentWidth() const override { return width; }
    double contentHeight() const override { return height; }
};

class Circle : public DisplayObject {
public:
    explicit Circle(double radius) : DisplayObject(Kind::Circle), radius(radius) {}
    double radius;
    double contentWidth() const override { return 2 * radius; }
    double contentHeight() const override { return 2 * radius; }
};

// Font names: systemBold is the system's bold font; any other name is a font
// asset of that name.
inline constexpr const char* kSystemBoldFont = "systemBold";

// Measures a text's size in content units. The renderer installs the real
// measurer; without it a fixed-advance estimate is used, which keeps the
// headless game independent of font files.
struct TextMetrics {
    double width = 0, height = 0;
};
using TextMeasurer = std::function<TextMetrics(const std::string& font, double size, const std::string& text)>;
void setTextMeasurer(TextMeasurer measurer);
TextMetrics measureText(const std::string& font, double size, const std::string& text);
// The fixed-advance estimate, also where a measurer has no font file: 0.6 of
// the size per character of the longest line, 1.2 of the size per line.
TextMetrics estimateText(double size, const std::string& text);

class Text : public DisplayObject {
public:
    Text(std::string text, std::string font, double size)
        : DisplayObject(Kind::Text), text(std::move(text)), font(std::move(font)), size(size) {
        fill = Color{0, 0, 0, 1};
    }
    std::string text;  // '\n' breaks lines
    std::string font;
    double size;
    double contentWidth() const override;
    double contentHeight() const override;
};

// Frames cut from one sheet image, played as one named sequence.
class Sprite : public DisplayObject {
public:
    Sprite(std::string sheet, int frameWidth, int frameHeight, int frameCount)
        : DisplayObject(Kind::Sprite),
          sheet(std::move(sheet)),
          frameWidth(frameWidth),
          frameHeight(frameHeight),
          frameCount(frameCount) {}
    std::string sheet;
    int frameWidth, frameHeight, frameCount;

    // Sequence: frames [start, start+count) over durationMs, loopCount times
    // (0 = for ever).
    std::string sequenceName;
    int sequenceStart = 1;
    int sequenceCount = 1;
    double sequenceDurationMs = 0;
    int loopCount = 1;

    void setSequence(std::string name, int start, int count, double durationMs, int loops);
    // Restarts from the sequence's first frame at content time nowMs.
    void play(double nowMs);
    void pause();
    // Advances the current frame to nowMs; called by the runtime every frame.
    void update(double nowMs);

    int frame = 1;  // 1-based index into the sheet
    bool playing = false;

    double contentWidth() const override { return frameWidth; }
    double contentHeight() const override { return frameHeight; }

private:
    double startMs_ = 0;
};

// Convenience constructors: each returns the new object, already inserted
// into `into` when it is not null.
std::shared_ptr<Image> newImage(Group* into, const std::string& file, double w, double h);
std::shared_ptr<RectShape> newRect(Group* into, double x, double y, double w, double h);
std::shared_ptr<Circle> newCircle(Group* into, double x, double y, double radius);
std::shared_ptr<Text> newText(Group* into, const std::string& text, double x, double y,
                              const std::string& font, double size);
std::shared_ptr<Group> newGroup(Group* into);

}  // namespace engine
