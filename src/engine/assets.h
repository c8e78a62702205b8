// Where the built assets lie, and what the engine needs to know of an image
// without decoding it: its pixel size, read from the PNG header.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

void setAssetDir(std::filesystem::path dir);
const std::filesystem::path& assetDir();
std::filesystem::path assetPath(const std::string& name);

struct PixelSize {
    int width = 0, height = 0;
};
// The base image's pixel size (one pixel per content unit), or nothing when
// the file is missing or not a PNG.
std::optional<PixelSize> imageSize(const std::string& name);

}  // namespace engine
