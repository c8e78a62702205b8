// Where a frame differs from the frame drawn before it, told from their
// lists of drawing operations (picture.h), not from their pixels.
//
// The two lists are matched, operation by operation and in their order, by
// their keys (the most operations that both lists hold in the same order,
// not only side by side). Every operation left over, one that changed,
// appeared or went, damages the pixels it may write: its reach in the frame
// before for one that went, in the new frame for one that came. Any pixel
// outside all of them is drawn by the same operations in the same order in
// both frames, so it is left as it is.
#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <vector>

namespace engine {

struct Picture;

class Damage {
public:
    // Lists differing in more operations than this are not told apart.
    static constexpr int kMaxEdits = 128;

    // The frame now on the output, that the next is compared with.
    void record(const Picture& drawn);
    // No frame is known to be on the output (a new or resized one).
    void forget();

    // The parts of the output where `next` may draw otherwise than the
    // frame recorded: rectangles apart from each other, none when it draws
    // the same. False where it is to be drawn whole instead: no frame of
    // its size is recorded, the lists differ in too many operations, or
    // the parts are most of the output.
    bool find(const Picture& next, std::vector<SDL_Rect>& parts);

private:
    bool known_ = false;
    int width_ = 0, height_ = 0;
    std::vector<std::uint64_t> keys_;
    std::vector<SDL_Rect> reaches_;
    // Working space, kept from frame to frame.
    std::vector<int> trace_;
    std::vector<char> went_, came_;
};

// Rectangles apart from each other that cover every one of `boxes`: those
// that overlap, or that would cost little more drawn as one, are joined
// into their bounding box (render.h's renderer then draws each once).
void joinBoxes(std::vector<SDL_Rect>& boxes);

}  // namespace engine
