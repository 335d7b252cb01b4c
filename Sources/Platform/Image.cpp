/*
 * Makes a shared picture that cannot change, once its size, scale and byte count have been found
 * to agree.
 */
#include "Platform/Image.hpp"

#include <stdexcept>

namespace tavras::platform {

std::shared_ptr<Image const> Image::make(int width, int height, std::vector<std::uint8_t> bytes, double scale)
{
    // Written as a negation so that a NaN scale is refused too.
    if (width <= 0 || height <= 0 || !(scale > 0))
        throw std::invalid_argument("An image needs a positive size and scale");
    if (bytes.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("The image's bytes do not match its size");
    return std::make_shared<Image const>(Image { width, height, std::move(bytes), scale });
}

}
