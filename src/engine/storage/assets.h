// Where the built assets lie, and what the engine needs to know of an image
// without decoding it: its pixel size and whether it is opaque, read from the
// PNG header.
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
