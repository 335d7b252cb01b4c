#include "TavraKit/DockHidingJournal.hpp"

#include "Platform/Files.hpp"
#include "Platform/Json.hpp"
#include "TavraKit/SupportFolder.hpp"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tavras {

namespace fs = std::filesystem;

DockHidingJournal DockHidingJournal::standard()
{
    return { platform::applicationSupportFolder() / (std::string(SupportFolder::name()) + "/DockHidden.json") };
}

fs::path DockHidingJournal::backupURL() const
{
    auto backup = url;
    backup.replace_extension("copy.json");
    return backup;
}

fs::path DockHidingJournal::temporaryURL(fs::path const& target)
{
    return target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + ".writing");
}

std::optional<DockHiding::Record> DockHidingJournal::read() const
{
    if (auto record = DockHiding::record(platform::readFile(url)))
        return record;
    return DockHiding::record(platform::readFile(backupURL()));
}

void DockHidingJournal::write(DockHiding::Record const& record) const
{
    platform::createFolder(url.parent_path());
    auto const bytes = platform::encodeJson(record);
    writeThrough(bytes, url);
    try {
        writeThrough(bytes, backupURL());
    } catch (WriteError const&) {
    }
}

void DockHidingJournal::remove() const
{
    // Each removal synchronised before the next: a power cut that brought
    // the journal back would hand a dead owner's values to the next claim.
    std::error_code ignored;
    platform::removeForGood({ backupURL() }, ignored);
    platform::removeForGood({ url }, ignored);
}

void DockHidingJournal::writeThrough(std::string_view data, fs::path const& url)
{
    platform::removeEndedWritersTemporaries(url, [](std::string_view tail) { return tail == ".writing"; });
    auto const temporary = temporaryURL(url);
    int const fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw WriteError();
    // One write call: a short write is a failure, not retried.
    auto const written = ::write(fd, data.data(), data.size());
    bool const synchronised = ::fsync(fd) == 0;
    ::close(fd);
    if (written != static_cast<ssize_t>(data.size()) || !synchronised || ::rename(temporary.c_str(), url.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw WriteError();
    }
    // Until the folder is synchronised a power cut can bring the previous
    // record back.
    try {
        platform::synchroniseFolder(platform::folderOf(url));
    } catch (std::system_error const&) {
        throw WriteError();
    }
}

}
