/*
 * Opens SDL_ttf fonts on first request and keeps handing out the same handle until evict or the
 * destructor closes it. Each get stamps the entry with `now`, which evict compares with its
 * cutoff, so both must come from one clock.
 */
#include "engine/render/font_cache.h"

#include <SDL_ttf.h>

#include "engine/storage/assets.h"

namespace engine {

FontCache::FontCache() { TTF_Init(); }

FontCache::~FontCache() {
    for (auto& [key, e] : fonts_)
        if (e.font) TTF_CloseFont(e.font);
    TTF_Quit();
}

TTF_Font* FontCache::get(const std::string& name, int pixelSize, std::uint64_t now) {
    std::string key = name + '\x1f' + std::to_string(pixelSize);
    auto it = fonts_.find(key);
    if (it == fonts_.end())
        it = fonts_.emplace(key, Entry{TTF_OpenFont(assetPath(fontFile(name)).string().c_str(), pixelSize), 0})
                 .first;
    // A failed open is kept as null and not tried again until its entry is evicted.
    it->second.used = now;
    return it->second.font;
}

void FontCache::evict(std::uint64_t cutoff) {
    std::erase_if(fonts_, [cutoff](auto& kv) {
        if (kv.second.used >= cutoff) return false;
        if (kv.second.font) TTF_CloseFont(kv.second.font);
        return true;
    });
}

}  // namespace engine
