// Fonts opened once per (font name, pixel size), for the renderer's cache
// and the text measurer. The renderer's cache closes the fonts no drawn
// frame has used for a while (evict); the measurer's stay open.
#pragma once

#include <cstdint>
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A missing font stays null. Holds SDL_ttf initialised while it lives.
class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    TTF_Font* get(const std::string& name, int pixelSize, std::uint64_t now = 0);
    // Closes the fonts last used before `cutoff`.
    void evict(std::uint64_t cutoff);

private:
    struct Entry {
        TTF_Font* font;
        std::uint64_t used;
    };
    std::map<std::string, Entry> fonts_;
};

}  // namespace engine
