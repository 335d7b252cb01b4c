#pragma once

#include "Platform/Image.hpp"
#include "TavraKit/CropRect.hpp"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace tavras::platform {
class ImageSource;
class Layer;
}

namespace tavras {

// The frames of a picture file as the saver shows them: decoded at the size
// the screen needs, cropped, within a memory budget for all of them. Made
// off the main thread, then only read.
class SaverFrames {
public:
    static constexpr int maxFrames = 240;
    static constexpr int smallestSize = 16;
    static constexpr double memoryBudget = 100'663'296;
    static constexpr double defaultFrameTime = 0.1;

    std::vector<platform::ImageHandle> frames;
    std::vector<double> durations;

    // Nothing when the file does not open or no frame decodes.
    static std::shared_ptr<SaverFrames const> decode(std::filesystem::path const& url, int maxPixelSize, std::optional<CropRect> crop, int frameLimit);
    static double frameDuration(platform::ImageSource const& source, std::size_t index);
    // The decode size for a picture of a stored size: what decode asks the
    // thumbnails for.
    static int targetSize(int maxPixelSize, std::optional<CropRect> const& crop, int frameCount, int pixelWidth, int pixelHeight);

    void show(platform::Layer& layer) const;
};

}
