#include "Platform/ImageDecoding.hpp"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tavras::platform {

using namespace imagedecoding;

namespace {

    // Rows the data never held are decoded as grey blocks at a cost of their
    // own; a picture whose data ends with more than this share of its rows
    // still to come (1 in 8) is refused as cut short.
    constexpr std::uint64_t missingRowsAtMost = 8;

    struct ErrorManager {
        jpeg_error_mgr pub {};
        std::jmp_buf jump {};
        char message[JMSG_LENGTH_MAX] {};
        // Set once the pixels are being decoded.
        bool decoding = false;
        bool cutShort = false;
    };

    void failJPEG(j_common_ptr info)
    {
        auto* manager = reinterpret_cast<ErrorManager*>(info->err);
        info->err->format_message(info, manager->message);
        std::longjmp(manager->jump, 1);
    }

    void quiet(j_common_ptr) { }

    // libjpeg warns when the data runs out (the memory source then makes up
    // an end marker) and when a scan's data stops at a marker other than a
    // restart: the data has ended. The first scan reaches every row; when it
    // ends early, the rows after the one it was in never had any data.
    void warnedJPEG(j_common_ptr common, int level)
    {
        auto* manager = reinterpret_cast<ErrorManager*>(common->err);
        if (level < 0 && manager->decoding && common->is_decompressor) {
            auto const* info = reinterpret_cast<j_decompress_ptr>(common);
            int const code = manager->pub.msg_code;
            bool const restart = info->unread_marker >= JPEG_RST0 && info->unread_marker <= JPEG_RST0 + 7;
            if ((code == JWRN_JPEG_EOF || (code == JWRN_HIT_MARKER && !restart)) && info->input_scan_number <= 1) {
                std::uint64_t const total = info->total_iMCU_rows, reached = info->input_iMCU_row;
                if (reached < total && (total - reached - 1) * missingRowsAtMost > total) {
                    manager->cutShort = true;
                    std::longjmp(manager->jump, 1);
                }
            }
        }
        if (level < 0)
            ++manager->pub.num_warnings;
    }

    // A progressive file, or one whose components come in scans of their
    // own, is held whole as DCT coefficients (2 bytes each, at full size
    // whatever the output scale) until its last scan is in.
    std::uint64_t wholeImageBytes(jpeg_decompress_struct const& info)
    {
        if (!info.progressive_mode && info.comps_in_scan >= info.num_components)
            return 0;
        std::uint64_t total = 0;
        for (int ci = 0; ci < info.num_components; ++ci) {
            auto const& component = info.comp_info[ci];
            auto roundUp = [](std::uint64_t value, std::uint64_t step) { return step == 0 ? value : ((value + step - 1) / step) * step; };
            total += roundUp(component.width_in_blocks, static_cast<std::uint64_t>(component.h_samp_factor))
                * roundUp(component.height_in_blocks, static_cast<std::uint64_t>(component.v_samp_factor)) * sizeof(JBLOCK);
        }
        return total;
    }

    struct Header {
        int width = 0;
        int height = 0;
        int orientation = 1;
    };

    // libjpeg reports errors by jumping out; everything owned with a
    // destructor lives in the caller, outside the jump.
    class Decompression {
    public:
        Decompression()
        {
            info_.err = jpeg_std_error(&errors_.pub);
            errors_.pub.error_exit = failJPEG;
            errors_.pub.output_message = quiet;
            errors_.pub.emit_message = warnedJPEG;
        }
        ~Decompression() { jpeg_destroy_decompress(&info_); }

        // Reads the header, then decodes unless `out` is null.
        bool run(std::string const& bytes, Header& header, std::vector<std::uint8_t>* out, std::size_t budget, int sizeHint, ImageError& error)
        {
            if (setjmp(errors_.jump)) {
                if (errors_.cutShort)
                    error = unreadable("Unreadable JPEG: Premature end of JPEG file");
                // Asked for more than its share of the budget, libjpeg would
                // spill to a backing store, which it does not have.
                else if (errors_.pub.msg_code == JERR_NO_BACKING_STORE)
                    error = tooLarge(info_.image_width, info_.image_height, budget);
                else
                    error = unreadable(std::string("Unreadable JPEG: ") + errors_.message);
                return false;
            }
            jpeg_create_decompress(&info_);
            jpeg_mem_src(&info_, reinterpret_cast<unsigned char const*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
            jpeg_save_markers(&info_, JPEG_APP0 + 1, 0xffff);
            jpeg_read_header(&info_, TRUE);
            header.width = static_cast<int>(info_.image_width);
            header.height = static_cast<int>(info_.image_height);
            for (auto* marker = info_.marker_list; marker; marker = marker->next) {
                std::string_view const data(reinterpret_cast<char const*>(marker->data), marker->data_length);
                if (marker->marker == JPEG_APP0 + 1 && data.size() > 6 && data.substr(0, 6) == std::string_view("Exif\0\0", 6)) {
                    header.orientation = exifOrientation(data.substr(6));
                    break;
                }
            }
            if (!out)
                return true;
            bool const cmyk = info_.jpeg_color_space == JCS_CMYK || info_.jpeg_color_space == JCS_YCCK;
            info_.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
            // Decode at 1/2, 1/4 or 1/8 when that still covers the size asked for.
            int const longer = std::max(header.width, header.height);
            for (int denominator : { 8, 4, 2 }) {
                if (sizeHint > 0 && (longer + denominator - 1) / denominator >= sizeHint) {
                    info_.scale_num = 1;
                    info_.scale_denom = static_cast<unsigned>(denominator);
                    break;
                }
            }
            jpeg_calc_output_dimensions(&info_);
            // The coefficients count against the budget with the pixels:
            // a small thumbnail of a progressive file still holds them all.
            auto const coefficients = wholeImageBytes(info_);
            if (coefficients > budget || !fits(info_.output_width, info_.output_height, budget - coefficients)) {
                error = tooLarge(info_.image_width, info_.image_height, budget);
                return false;
            }
            header.width = static_cast<int>(info_.output_width);
            header.height = static_cast<int>(info_.output_height);
            std::size_t const rowBytes = static_cast<std::size_t>(header.width) * 4;
            std::size_t const pixelBytes = rowBytes * static_cast<std::size_t>(header.height);
            // What the pixels leave is libjpeg's (0 would mean no limit),
            // its own tables and buffers included: it takes them, and refuses
            // what does not fit, before the pixels are taken.
            info_.mem->max_memory_to_use = static_cast<long>(std::clamp<std::size_t>(budget - pixelBytes, 1, std::numeric_limits<long>::max()));
            errors_.decoding = true;
            jpeg_start_decompress(&info_);
            // The memory for all rows is taken once the first row is in: a
            // picture whose data ends in it is refused as cut short having
            // taken one row.
            out->assign(rowBytes, 0);
            while (info_.output_scanline < info_.output_height) {
                if (info_.output_scanline == 1)
                    out->reserve(pixelBytes);
                out->resize((static_cast<std::size_t>(info_.output_scanline) + 1) * rowBytes);
                JSAMPROW row = out->data() + (static_cast<std::size_t>(info_.output_scanline) * rowBytes);
                jpeg_read_scanlines(&info_, &row, 1);
            }
            if (cmyk) {
                bool const inverted = info_.saw_Adobe_marker;
                for (std::size_t i = 0; i < out->size(); i += 4) {
                    auto* p = out->data() + i;
                    unsigned c = p[0], m = p[1], y = p[2], k = p[3];
                    if (!inverted) {
                        c = 255 - c; m = 255 - m; y = 255 - y; k = 255 - k;
                    }
                    p[0] = static_cast<std::uint8_t>((c * k + 127) / 255);
                    p[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
                    p[2] = static_cast<std::uint8_t>((y * k + 127) / 255);
                    p[3] = 255;
                }
            }
            jpeg_finish_decompress(&info_);
            return true;
        }

    private:
        jpeg_decompress_struct info_ {};
        ErrorManager errors_;
    };

    class JpegDecoder final : public ImageSource::Decoder {
    public:
        std::string bytes;
        Header header;

        ImageFormat format() const override { return ImageFormat::jpeg; }
        std::size_t count() const override { return 1; }
        ImageProperties properties(std::size_t) const override { return sized(header.width, header.height, header.orientation); }

        Decoded decode(std::size_t, std::size_t budget, int sizeHint) override
        {
            std::vector<std::uint8_t> pixels;
            Header decoded;
            ImageError error;
            Decompression decompression;
            if (!decompression.run(bytes, decoded, &pixels, budget, sizeHint, error))
                return error;
            return makeImage(decoded.width, decoded.height, std::move(pixels));
        }
    };

}

std::shared_ptr<ImageSource::Decoder> imagedecoding::openJPEG(std::string bytes, ImageError& error)
{
    auto decoder = std::make_shared<JpegDecoder>();
    decoder->bytes = std::move(bytes);
    Decompression decompression;
    if (!decompression.run(decoder->bytes, decoder->header, nullptr, 0, 0, error))
        return nullptr;
    if (decoder->header.width <= 0 || decoder->header.height <= 0) {
        error = unreadable("Unreadable JPEG: no pixels");
        return nullptr;
    }
    return decoder;
}

}
