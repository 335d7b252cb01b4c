/*
 * Maps each crop aspect to its label and to a width-to-height number in pixels; just the original
 * aspect reads the picture's size, and a missing ratio means the crop has no shape to hold.
 */
#include "TavraKit/Morph/CropAspect.hpp"

namespace tavras {

std::string_view title(CropAspect aspect)
{
    switch (aspect) {
    case CropAspect::free:
        return "Free";
    case CropAspect::original:
        return "Original";
    case CropAspect::square:
        return "Square";
    case CropAspect::wide:
        return "16:9";
    case CropAspect::photo:
        return "3:2";
    case CropAspect::classic:
        return "4:3";
    case CropAspect::portrait:
        return "4:5";
    }
    return {};
}

std::optional<double> ratio(CropAspect aspect, int width, int height)
{
    switch (aspect) {
    case CropAspect::free:
        return std::nullopt;
    case CropAspect::original:
        // Keeps the division from a zero or negative height. A 4000 by 3000 picture gives about
        // 1.33.
        if (height < 1)
            return std::nullopt;
        return static_cast<double>(width) / height;
    case CropAspect::square:
        return 1.0;
    case CropAspect::wide:
        return 16.0 / 9.0;
    case CropAspect::photo:
        return 1.5;
    case CropAspect::classic:
        return 4.0 / 3.0;
    case CropAspect::portrait:
        return 0.8;
    }
    return std::nullopt;
}

}
