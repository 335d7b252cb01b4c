/*
 * Keeps review verdicts in JSON files, one for the open round and one for each closed round. Round
 * numbers are not recorded anywhere but in the archives' file names, so the current round is
 * worked out from the folder's listing. Closing a round moves the open file to the next free name,
 * and the archives then decide which candidates stay in play.
 */
#include "TavraKit/BuiltIn/CandidateVerdictStore.hpp"

#include "Platform/Files.hpp"
#include "Platform/PathNames.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/BuiltIn/ReviewFile.hpp"
#include "TavraKit/SupportFolder.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

namespace tavras {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view formerPhotoPrefix = "livingPhoto/";
constexpr std::string_view photoPrefix = "photo4K/";

// Turns "candidate-verdicts.json" into "candidate-verdicts-round"; the extra 1 takes off the dot.
// Writing and finding archives both use this, so the names agree.
std::string roundPrefix(fs::path const& url)
{
    auto name = platform::lastPathComponent(url.native());
    if (auto const extension = platform::pathExtension(url.native()); !extension.empty())
        name.resize(name.size() - extension.size() - 1);
    return name + "-round";
}


}

fs::path CandidateVerdictStore::defaultURL()
{
    return platform::applicationSupportFolder() / SupportFolder::name() / "candidate-verdicts.json";
}

std::map<std::string, CandidateVerdict> CandidateVerdictStore::read(fs::path const& file)
{
    auto const decoded = ReviewFile::read<std::map<std::string, CandidateVerdict>>(file).value_or(std::map<std::string, CandidateVerdict> {});
    // A former key is carried over under its current form, but the current
    // form wins when a file holds both.
    std::map<std::string, CandidateVerdict> result;
    for (auto const& [key, verdict] : decoded) {
        if (verdict.isEmpty())
            continue;
        if (key.starts_with(formerPhotoPrefix))
            result[std::string(photoPrefix) + key.substr(formerPhotoPrefix.size())] = verdict;
        else
            result[key] = verdict;
    }
    // An empty verdict under the current key is skipped here too, so it does not displace one
    // carried over from the former key.
    for (auto const& [key, verdict] : decoded) {
        if (!verdict.isEmpty() && !key.starts_with(formerPhotoPrefix))
            result[key] = verdict;
    }
    return result;
}

std::map<std::string, CandidateVerdict> CandidateVerdictStore::load() const
{
    return read(url);
}

void CandidateVerdictStore::save(std::map<std::string, CandidateVerdict> const& verdicts) const
{
    std::map<std::string, CandidateVerdict> kept;
    for (auto const& [key, verdict] : verdicts) {
        if (!verdict.isEmpty())
            kept.emplace(key, verdict);
    }
    // The file is replaced, not merged: a verdict missing from the map passed in is gone from
    // disk.
    ReviewFile::write(url, kept);
}

fs::path CandidateVerdictStore::roundURL(int number) const
{
    return url.parent_path() / (roundPrefix(url) + std::to_string(number) + ".json");
}

std::vector<int> CandidateVerdictStore::roundNumbers() const
{
    auto const prefix = roundPrefix(url);
    constexpr std::string_view suffix = ".json";
    std::vector<int> numbers;
    std::error_code error;
    // The error code keeps the listing from throwing. A folder that cannot be opened gives no
    // numbers, and an error midway ends the loop with those found so far.
    for (fs::directory_iterator it(url.parent_path(), error), end; !error && it != end; it.increment(error)) {
        auto const name = it->path().filename().string();
        // The length test keeps prefix and suffix from overlapping and the unsigned subtraction
        // below from wrapping.
        if (name.size() < prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
            continue;
        // For "candidate-verdicts-round12.json" this is "12"; a name whose middle is not a number
        // is passed over.
        auto const middle = std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (auto number = platform::int32FromText(middle))
            numbers.push_back(*number);
    }
    // Directory order is unspecified, and `currentRound` takes the last number as the highest.
    std::ranges::sort(numbers);
    return numbers;
}

std::vector<CandidateRound> CandidateVerdictStore::rounds() const
{
    std::vector<CandidateRound> result;
    for (int number : roundNumbers())
        result.push_back({ number, read(roundURL(number)) });
    return result;
}

int CandidateVerdictStore::currentRound() const
{
    auto const numbers = roundNumbers();
    // Gaps are not filled: archives 1 and 3 make the current round 4.
    return numbers.empty() ? 1 : numbers.back() + 1;
}

void CandidateVerdictStore::startNextRound() const
{
    // Fixed before the move, since the new archive would raise the current round by one.
    auto const target = roundURL(currentRound());
    std::error_code error;
    // The move needs a source file, so a round closed before anything was saved is archived as an
    // empty one.
    if (!fs::exists(url, error))
        save({});
    platform::moveItem(url, target);
    save({});
}

std::vector<Candidate> CandidateVerdictStore::inPlay(std::vector<Candidate> const& candidates) const
{
    // Drops are pooled over all archives, so a keep in a later round does not bring back a
    // candidate dropped earlier.
    std::set<std::string> dropped;
    for (auto const& round : rounds()) {
        for (auto const& [id, verdict] : round.verdicts) {
            if (verdict.mark == CandidateVerdict::Mark::drop)
                dropped.insert(id);
        }
    }
    std::vector<Candidate> result;
    for (auto const& candidate : candidates) {
        if (!dropped.contains(candidate.id()))
            result.push_back(candidate);
    }
    return result;
}

}
