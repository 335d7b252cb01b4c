#pragma once

#include "Platform/Compositor/Compositor.hpp"
#include "Platform/DrawingContext.hpp"
#include "Platform/Files.hpp"
#include "Platform/ImageSource.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavras::test {

// Frames laid out in rows on a dark sheet, written as a PNG into the build
// folder for a person to look at.
class ContactSheet {
public:
    explicit ContactSheet(int gap = 8) : m_gap(gap) { }

    void newRow() { m_rows.emplace_back(); }
    void add(platform::ImageHandle image)
    {
        if (m_rows.empty())
            newRow();
        m_rows.back().push_back(std::move(image));
    }

    // The sheet as a picture, to write or to lay into another sheet.
    platform::ImageHandle makeImage() const
    {
        int width = 0, height = m_gap;
        std::vector<int> rowHeights;
        for (auto const& row : m_rows) {
            int w = m_gap, h = 0;
            for (auto const& image : row) {
                w += (image ? image->width : 0) + m_gap;
                h = std::max(h, image ? image->height : 0);
            }
            width = std::max(width, w);
            rowHeights.push_back(h);
            height += h + m_gap;
        }
        auto sheet = platform::DrawingContext::bitmap(std::max(width, 1), std::max(height, 1), true);
        if (!sheet)
            return nullptr;
        sheet->setFillColor({ 0.12, 0.13, 0.16, 1 });
        sheet->fill(platform::Rect { 0, 0, static_cast<double>(width), static_cast<double>(height) });
        // Rows from the top; the context's y grows upwards.
        int top = height - m_gap;
        for (std::size_t r = 0; r < m_rows.size(); ++r) {
            int x = m_gap;
            for (auto const& image : m_rows[r]) {
                if (image)
                    sheet->draw(*image, { static_cast<double>(x), static_cast<double>(top - image->height), static_cast<double>(image->width), static_cast<double>(image->height) });
                x += (image ? image->width : 0) + m_gap;
            }
            top -= rowHeights[r] + m_gap;
        }
        return sheet->makeImage();
    }

    void write(std::string const& name) const
    {
        auto image = makeImage();
        ASSERT_TRUE(image);
        auto png = platform::encodePNG(*image);
        ASSERT_TRUE(std::holds_alternative<std::string>(png));
        platform::writeAtomically(std::filesystem::path(TAVRAS_BUILD_DIR) / name, std::get<std::string>(png));
    }

private:
    int m_gap;
    std::vector<std::vector<platform::ImageHandle>> m_rows;
};

// One frame of a layer tree at a media time, at `scale` pixels per point.
inline platform::ImageHandle frameOf(platform::Layer const& root, double mediaTime, double scale)
{
    platform::Compositor compositor;
    auto const size = root.bounds().size();
    return compositor.render(root, mediaTime, static_cast<int>(std::lround(size.width * scale)), static_cast<int>(std::lround(size.height * scale)), scale);
}

}
