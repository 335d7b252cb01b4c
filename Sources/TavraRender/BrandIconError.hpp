#pragma once

#include <filesystem>
#include <stdexcept>

namespace tavras {

// The brand icon could not be drawn at a size, or a file of it not written.
class BrandIconError : public std::runtime_error {
public:
    enum class Kind { drawing, writing };

    static BrandIconError drawing(int pixels);
    static BrandIconError writing(std::filesystem::path const& file);

    Kind kind() const { return kind_; }
    int pixels() const { return pixels_; }
    std::filesystem::path const& file() const { return file_; }

private:
    BrandIconError(Kind kind, int pixels, std::filesystem::path file, std::string const& description);

    Kind kind_;
    int pixels_ = 0;
    std::filesystem::path file_;
};

}
