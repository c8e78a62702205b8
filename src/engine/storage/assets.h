// Where the built assets lie, which file stands for an image at a scale or
// for a font, and what the engine needs to know of an image without
// decoding it: its pixel size and whether it is opaque, read from the PNG
// header.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

void setAssetDir(std::filesystem::path dir);
const std::filesystem::path& assetDir();
std::filesystem::path assetPath(const std::string& name);

// The running program's own folder (SDL_GetBasePath), or nothing where the
// system does not tell.
std::optional<std::filesystem::path> programDir();
// The first of the folders, each relative to the program's own folder, that
// holds the file `marker`; nothing when none does.
std::optional<std::filesystem::path> findBesideProgram(const std::vector<std::filesystem::path>& folders,
                                                       const std::string& marker);

// The best variant of `file` at or below a variant level (2 "name@4x.png",
// 1 "name@2x.png") that exists, else the file itself; the level found goes
// to `found`.
std::string variantFile(const std::string& file, int level, int* found = nullptr);
// The asset to load for `file` at a scale: "name@4x.png" from 3, "name@2x.png"
// from 1.5, each only when it exists, else the file itself.
std::string imageFileForScale(const std::string& file, double scale);

// The font asset of a font name: the system bold font is "systembold.ttf",
// any other name N is "N.ttf" (a name ending in ".ttf" is the file).
std::string fontFile(const std::string& fontName);

struct PixelSize {
    int width = 0, height = 0;
};
// The base image's pixel size (one pixel per content unit), or nothing when
// the file is missing or not a PNG.
std::optional<PixelSize> imageSize(const std::string& name);
// Every pixel of the image is opaque, as its PNG header tells: grey or colour
// without an alpha channel or a transparent colour. False when the file is
// missing or no PNG, or may hold a pixel that is not opaque.
bool imageOpaque(const std::string& name);

}  // namespace engine
