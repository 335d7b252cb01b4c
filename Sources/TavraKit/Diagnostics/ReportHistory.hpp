#pragma once

#include "Platform/Date.hpp"
#include "TavraKit/Diagnostics/ReportServer.hpp"

#include <filesystem>
#include <string_view>
#include <vector>

namespace tavras {

// The problem reports that were sent: their receipts in one JSON file,
// newest first, and copies of their screenshots in a private folder beside
// it. Holds nothing in memory: every operation reads the file and every
// change writes it whole again, atomically, mode 0600; the folders it makes
// are 0700.
struct ReportHistory {
    std::filesystem::path file;

    // Never fails: a missing or unreadable history is empty.
    std::vector<ReportServer::Receipt> load() const;
    // Stores it as the newest, replacing an earlier receipt of its number.
    // Throws the first failing file-system step's error; a history that
    // exists and cannot be read is never written over.
    void add(ReportServer::Receipt const& receipt) const;
    // Every receipt of the number loses its sent copy and gets `at`; its
    // screenshots are removed for good before the write. Throws as add
    // does, and a history that cannot be read fails before anything is
    // removed.
    void markDeleted(std::string_view number, platform::Date at) const;

    // Touches nothing on disk.
    std::filesystem::path screenshotFolder(std::string_view number) const;
    // Files 1.png, 2.jpg… in the report's folder (0700), each 0600. Throws.
    void keepScreenshots(std::vector<ReportServer::Attachment> const& attachments, std::string_view number) const;
    // The kept screenshots, in the file browser's order (2 before 10).
    std::vector<std::filesystem::path> screenshots(std::string_view number) const;

    bool operator==(ReportHistory const&) const = default;

private:
    // Throws when the file exists and cannot be read.
    std::vector<ReportServer::Receipt> loadToWriteOver() const;
    void save(std::vector<ReportServer::Receipt> const& receipts) const;
};

}
