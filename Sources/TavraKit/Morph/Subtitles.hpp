#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// One timed text; its lines joined by line feeds.
struct SubtitleCue {
    double start = 0;
    double end = 0;
    std::string text;

    bool operator==(SubtitleCue const&) const = default;
};

// SubRip and WebVTT: one tolerant reader for both, a writer for each, the
// words alone, and shifting in time. Unreadable blocks are skipped.
namespace Subtitles {

struct ShiftedText {
    std::string text;
    // Timing lines rewritten.
    int cues = 0;

    bool operator==(ShiftedText const&) const = default;
};

std::vector<SubtitleCue> parse(std::string_view text);
std::string srt(std::vector<SubtitleCue> const& cues);
std::string vtt(std::vector<SubtitleCue> const& cues);
// Tags left out, cues apart by a blank line.
std::string plainText(std::vector<SubtitleCue> const& cues);
// Cues that would end at or before 0 are dropped; starts stop at 0.
std::vector<SubtitleCue> shifted(std::vector<SubtitleCue> const& cues, double seconds);
// Only the timing lines change; everything else of the file stays.
ShiftedText shiftedVTT(std::string_view text, double seconds);

// Blank lines (nothing but spaces and tabs) separate blocks.
std::vector<std::string> blocks(std::string_view text);
std::optional<SubtitleCue> cue(std::string_view block);
// Minutes and seconds, or hours, minutes and seconds; "," or "." before the fraction.
std::optional<double> time(std::string_view text);
// "hh:mm:ss" then the separator and three-digit milliseconds; clamped to 100 hours.
std::string stamp(double seconds, char separator);

}

}
