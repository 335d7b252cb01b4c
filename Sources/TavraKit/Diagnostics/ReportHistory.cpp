/*
 * Turns a list of receipts into a file and back, and files each report's pictures under its
 * number. A change takes one path: loadToWriteOver reads the list, the change is made in memory,
 * and save writes it back whole. Nothing here locks the file between the read and the write, so
 * changes to one history must come one at a time. screenshotFolder alone names a picture folder,
 * which keeps writing, listing and removing on the same path.
 */
#include "TavraKit/Diagnostics/ReportHistory.hpp"

#include "Platform/Files.hpp"
#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <sys/stat.h>
#include <system_error>

namespace tavras {

namespace fs = std::filesystem;
using ReportServer::Receipt;

namespace {

constexpr char const* screenshotsFolderName = "Sent report screenshots";

// Letters, marks, numbers of any script and "-": a report number can never
// climb out of the screenshots folder.
std::string folderName(std::string_view number)
{
    std::u32string kept;
    for (char32_t const scalar : platform::scalars(number)) {
        if (scalar == U'-' || platform::isAlphanumeric(scalar))
            kept += scalar;
    }
    // "../A-12" keeps "A-12"; numbers of which nothing is left share the folder "unknown".
    return kept.empty() ? "unknown" : platform::fromScalars(kept);
}

void setMode(fs::path const& path, mode_t mode)
{
    if (::chmod(path.c_str(), mode) != 0)
        throw std::system_error(errno, std::generic_category(), "Cannot protect " + path.string());
}

}

namespace {

std::vector<Receipt> decoded(std::optional<std::string> const& bytes)
{
    if (!bytes)
        return {};
    // Bytes that do not decode count as an empty list, just as an absent file does, and that is
    // how add comes to replace a damaged history.
    try {
        return platform::decodeJson<std::vector<Receipt>>(*bytes);
    } catch (platform::DecodingError const&) {
        return {};
    }
}

}

std::vector<Receipt> ReportHistory::load() const
{
    return decoded(platform::readFile(file));
}

std::vector<Receipt> ReportHistory::loadToWriteOver() const
{
    // A damaged history is replaced; one that cannot be read is kept.
    return decoded(platform::readFileToWriteOver(file));
}

void ReportHistory::save(std::vector<Receipt> const& receipts) const
{
    auto const bytes = platform::encodeJson(receipts);
    // Private from the first byte, its folder too: the file holds each
    // report's token, and a folder others may write to would let them
    // replace it.
    platform::writeAtomically(file, bytes, platform::FileProtection::privateStore);
    // A throw here comes after the new list is already in place.
    setMode(file, 0600);
}

void ReportHistory::add(Receipt const& receipt) const
{
    std::vector<Receipt> receipts { receipt };
    for (auto& earlier : loadToWriteOver()) {
        // Leaving the earlier receipt out moves a number that is added again to the front.
        if (earlier.number != receipt.number)
            receipts.push_back(std::move(earlier));
    }
    save(receipts);
}

void ReportHistory::markDeleted(std::string_view number, platform::Date at) const
{
    // Read first: a history that cannot be read fails the mark before
    // anything is removed.
    auto receipts = loadToWriteOver();
    std::error_code ignored;
    // The result is not looked at: a report sent without pictures has no folder, and its receipt
    // is to be marked all the same.
    platform::removeForGood({ screenshotFolder(number) }, ignored);
    for (auto& receipt : receipts) {
        if (receipt.number == number) {
            receipt.deletedAt = at;
            receipt.sentCopy.reset();
        }
    }
    save(receipts);
}

fs::path ReportHistory::screenshotFolder(std::string_view number) const
{
    return file.parent_path() / screenshotsFolderName / folderName(number);
}

void ReportHistory::keepScreenshots(std::vector<ReportServer::Attachment> const& attachments, std::string_view number) const
{
    if (attachments.empty())
        return;
    auto const folder = screenshotFolder(number);
    platform::createFolder(folder, platform::FileProtection::privateStore);
    setMode(folder.parent_path(), 0700);
    for (std::size_t k = 1; k <= attachments.size(); ++k) {
        auto const& attachment = attachments[k - 1];
        // Any type but PNG is named .jpg, and screenshots() lists just these two extensions.
        auto const path = folder / (std::to_string(k) + (attachment.mimeType == "image/png" ? ".png" : ".jpg"));
        platform::writeAtomically(path, attachment.data, platform::FileProtection::privateStore);
        setMode(path, 0600);
    }
}

std::vector<fs::path> ReportHistory::screenshots(std::string_view number) const
{
    std::vector<std::pair<std::string, fs::path>> found;
    std::error_code error;
    // A missing folder sets the error and gives an empty list; an error midway ends the walk with
    // what was found so far.
    for (fs::directory_iterator entry(screenshotFolder(number), error), end; !error && entry != end; entry.increment(error)) {
        auto const extension = entry->path().extension().string();
        if (extension == ".png" || extension == ".jpg")
            found.emplace_back(platform::standardSortKey(entry->path().filename().string(), ""), entry->path());
    }
    std::sort(found.begin(), found.end(), [](auto const& a, auto const& b) {
        // Equal keys fall back to the plain file name, so the order does not hang on how the
        // folder lists its entries.
        return a.first != b.first ? a.first < b.first : a.second.filename().string() < b.second.filename().string();
    });
    std::vector<fs::path> result;
    for (auto& [key, path] : found)
        result.push_back(std::move(path));
    return result;
}

}
