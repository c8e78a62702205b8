// The built button images: a glyph drawn symmetric about its button's middle
// comes out so, navy outline and shadow included, at every size the build
// draws. An outline cut short on one side shows here as a button that no
// longer mirrors itself.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// How many pixels differ plainly (by more than 40 in a channel, alpha
// included) from their mirror image across the button's vertical middle, and
// how many pixels the image has.
struct Mirror {
    long differing = 0;
    long pixels = 0;
};

Mirror mirrorOf(const std::filesystem::path& file) {
    Mirror m;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return m;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return m;
    const auto* px = static_cast<const std::uint8_t*>(s->pixels);
    m.pixels = static_cast<long>(s->w) * s->h;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w / 2; ++x) {
            const std::uint8_t* a = px + y * s->pitch + x * 4;
            const std::uint8_t* b = px + y * s->pitch + (s->w - 1 - x) * 4;
            int d = 0;
            for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(a[c] - b[c]));
            if (d > 40) m.differing += 2;
        }
    SDL_FreeSurface(s);
    return m;
}

TEST(ButtonArt, SymmetricGlyphsMirrorThemselvesOutlinesIncluded) {
    const std::filesystem::path data = QUADRIVO_ASSET_DIR;
    // Raised and pressed, each at 1x, 2x and 4x. Anti-aliasing leaves a few
    // pixels a step apart (well under 0.5 %); an outline missing on one side
    // leaves about 1 % and more.
    for (const char* button : {"pausebtn", "levelselectbtn", "exitbtn", "settingsbtn"})
        for (const char* state : {"default", "over"})
            for (const char* scale : {"", "@2x", "@4x"}) {
                const std::string name = std::string(button) + state + scale + ".png";
                SCOPED_TRACE(name);
                const Mirror m = mirrorOf(data / name);
                ASSERT_GT(m.pixels, 0) << "not loaded";
                EXPECT_LE(m.differing * 200, m.pixels) << m.differing << " of " << m.pixels << " pixels";
            }
}

}  // namespace
