/*
 * Reads load, memory, power, network and disk figures of a Linux machine from the text files under
 * /proc and /sys and from statvfs. live ties the readers to a copy of root, the folder that the
 * proc and sys paths start from, and each call reads afresh, so no state is kept between calls.
 * Where the file a reading rests on is missing, the reader gives nothing or an empty container.
 * Battery facts and power source both pick their battery through readSupplies.
 */
#include "Platform/MachineReadings.hpp"

#include "Platform/LinuxFiles.hpp"
#include "Platform/PathNames.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <charconv>
#include <cmath>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace tavras::platform {

namespace {

namespace fs = std::filesystem;
using linuxfiles::number;
using linuxfiles::readSmall;
using linuxfiles::words;

// Uses the first line, the sum over all processors. "cpu  100 5 40 900 20 3 2" gives 100 user, 40
// + 3 + 2 = 45 system, 900 + 20 = 920 idle and 5 nice. The first four columns are required; later
// ones count as 0 when absent.
std::optional<MachineReadings::ProcessorTicks> readProcessorTicks(fs::path const& root)
{
    auto const text = readSmall(root / "proc/stat");
    if (!text || !text->starts_with("cpu "))
        return std::nullopt;
    auto const line = std::string_view(*text).substr(0, text->find('\n'));
    auto const fields = words(line.substr(4));
    // user nice system idle iowait irq softirq ...
    std::uint64_t values[7] = {};
    if (fields.size() < 4)
        return std::nullopt;
    for (std::size_t i = 0; i < 7 && i < fields.size(); ++i) {
        auto const value = number(fields[i]);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    // Keeps the low 32 bits, so a count wraps to 0 after 4294967295 and the difference of two
    // readings holds only in unsigned 32-bit arithmetic.
    auto const low = [](std::uint64_t v) { return static_cast<std::uint32_t>(v); };
    return MachineReadings::ProcessorTicks { low(values[0]), low(values[2] + values[5] + values[6]), low(values[3] + values[4]), low(values[1]) };
}

std::optional<MachineReadings::MemoryPages> readMemoryPages(fs::path const& root)
{
    auto const text = readSmall(root / "proc/meminfo");
    if (!text)
        return std::nullopt;
    // The keys are views into text, so the map must not outlive it.
    std::map<std::string_view, std::uint64_t> kib;
    std::string_view rest = *text;
    while (!rest.empty()) {
        auto const line = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(std::min(rest.size(), line.size() + 1));
        auto const colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        auto const fields = words(line.substr(colon + 1));
        if (fields.empty())
            continue;
        if (auto const value = number(fields[0]))
            kib[line.substr(0, colon)] = *value;
    }
    auto const get = [&](std::string_view key) { auto const found = kib.find(key); return found == kib.end() ? 0 : found->second; };
    // Without these two the reading would be meaningless; the other keys depend on the kernel and
    // its setup, and get counts them as 0 when absent.
    if (!kib.contains("MemTotal") || !kib.contains("AnonPages"))
        return std::nullopt;
    // Pages of one KiB, as the file counts.
    return MachineReadings::MemoryPages {
        1024,
        get("AnonPages") + get("Shmem"),
        0,
        get("Unevictable") + get("SUnreclaim") + get("KernelStack") + get("PageTables"),
        get("Zswap"),
        get("MemTotal") * 1024,
    };
}

// Grades memory stalls as 1, 2 or 4 from the ten-second averages, which are percentages of time:
// "some" when at least one task waited, "full" when all did. 12.5 some with 3 full gives 2; the
// same with 11 full gives 4. A missing "full" counts as 0, a missing "some" gives no level.
std::optional<int> readPressureLevel(fs::path const& root)
{
    auto const text = readSmall(root / "proc/pressure/memory");
    if (!text)
        return std::nullopt;
    auto const average = [&](std::string_view kind) -> std::optional<double> {
        auto const at = text->find(std::string(kind) + " avg10=");
        if (at == std::string::npos)
            return std::nullopt;
        // 7 is the length of " avg10=", so begin points at the first digit of the value.
        char const* begin = text->data() + at + kind.size() + 7;
        double value = 0;
        auto const [end, error] = std::from_chars(begin, text->data() + text->size(), value);
        if (error != std::errc {} || !std::isfinite(value))
            return std::nullopt;
        return value;
    };
    auto const some = average("some");
    auto const full = average("full");
    if (!some)
        return std::nullopt;
    if (*some >= 40 || full.value_or(0) >= 10)
        return 4;
    if (*some >= 10)
        return 2;
    return 1;
}

// An empty mains means that no supply told its state, which readPowerSource treats differently
// from false, a supply that is offline.
struct Supplies {
    std::optional<fs::path> battery;
    std::optional<bool> mains;
};

// The first present system battery in name order, and whether any mains or USB supply is online.
Supplies readSupplies(fs::path const& root)
{
    // With the error code, a missing folder gives an empty range instead of an exception.
    std::error_code error;
    std::vector<fs::path> supplies;
    for (auto const& entry : fs::directory_iterator(root / "sys/class/power_supply", error))
        supplies.push_back(entry.path());
    // Folder order is not fixed; sorting makes repeated calls pick the same battery.
    std::sort(supplies.begin(), supplies.end());
    Supplies result;
    for (auto const& supply : supplies) {
        auto const type = linuxfiles::line(supply / "type");
        // The scope test leaves out batteries of attached devices such as mice. Supplies without a
        // scope or present file pass as system batteries that are present.
        if (type == "Battery" && !result.battery && linuxfiles::line(supply / "scope").value_or("System") == "System" && linuxfiles::line(supply / "present").value_or("1") == "1")
            result.battery = supply;
        else if (type == "Mains" || type == "USB" || type == "USB_C" || type == "USB_PD") {
            // One online supply is enough: an offline charger beside an online USB supply gives
            // true. A supply without a readable state changes nothing.
            if (auto const online = linuxfiles::value(supply / "online"))
                result.mains = result.mains.value_or(false) || *online == 1;
        }
    }
    return result;
}

std::optional<MachineReadings::BatteryFacts> readBatteryFacts(fs::path const& root)
{
    auto const battery = readSupplies(root).battery;
    if (!battery)
        return std::nullopt;
    auto const number = [&](char const* name) -> std::optional<std::int64_t> {
        auto const value = linuxfiles::value(*battery / name);
        if (!value || *value > static_cast<std::uint64_t>(INT64_MAX))
            return std::nullopt;
        return static_cast<std::int64_t>(*value);
    };
    MachineReadings::BatteryFacts facts;
    if (auto health = linuxfiles::line(*battery / "health"); health && !health->empty())
        facts.health = std::move(health);
    facts.cycles = number("cycle_count");
    facts.fullCharge = number("energy_full");
    facts.designCapacity = number("energy_full_design");
    // If either energy value is missing, both are replaced, so that the pair shares one unit and
    // can be compared.
    if (!facts.fullCharge || !facts.designCapacity) {
        facts.fullCharge = number("charge_full");
        facts.designCapacity = number("charge_full_design");
    }
    return facts;
}

// Mount points in mountinfo write space, tab, newline and backslash as octal escapes.
std::string unescapedMountPath(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "\040" becomes 0 * 64 + 4 * 8 + 0 = 32, a space. The index moves three further here and
        // one more in the loop, past the whole escape.
        if (text[i] == '\\' && i + 3 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            result += static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            result += text[i];
        }
    }
    return result;
}

// Works by exclusion, so a type not in the list, such as ext4 or nfs, counts as storing files.
// squashfs is excluded too, which drops mounted read-only images.
bool storesFiles(std::string_view type)
{
    static constexpr std::string_view kernelOnly[] = { "proc", "sysfs", "tmpfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "debugfs",
        "tracefs", "pstore", "bpf", "mqueue", "hugetlbfs", "configfs", "fusectl", "autofs", "binfmt_misc", "nsfs", "efivarfs", "ramfs", "rpc_pipefs",
        "selinuxfs", "squashfs", "fuse.gvfsd-fuse", "fuse.portal" };
    return std::find(std::begin(kernelOnly), std::end(kernelOnly), type) == std::end(kernelOnly);
}

std::vector<MachineReadings::MountedVolume> readMountedVolumes(fs::path const& root)
{
    std::vector<MachineReadings::MountedVolume> volumes;
    auto const table = linuxfiles::readSmall(root / "proc/self/mountinfo");
    if (!table)
        return volumes;
    for (auto line : split(*table, "\n")) {
        // A varying number of optional fields stands before the separator, so the type can only be
        // found from it. In "36 25 8:1 / /home rw shared:1 - ext4 /dev/sda1 rw", field 4 is
        // "/home" and the tail starts with "ext4".
        auto const separator = line.find(" - ");
        if (separator == std::string_view::npos)
            continue;
        auto const fields = linuxfiles::words(line.substr(0, separator));
        auto const tail = linuxfiles::words(line.substr(separator + 3));
        if (fields.size() < 5 || tail.empty() || !storesFiles(tail[0]))
            continue;
        auto path = unescapedMountPath(fields[4]);
        // Several mounts can share one path; statvfs would give the same figures for each, so one
        // entry is enough.
        if (std::any_of(volumes.begin(), volumes.end(), [&](auto const& v) { return v.path == path; }))
            continue;
        struct statvfs facts {};
        if (::statvfs(path.c_str(), &facts) != 0 || facts.f_blocks == 0)
            continue;
        auto name = lastPathComponent(path);
        // Available space comes first, then the total. f_bavail leaves out blocks reserved for
        // root, and the casts widen to 64 bits before multiplying, so large volumes do not
        // overflow.
        volumes.push_back({ std::move(name), path,
            { static_cast<std::uint64_t>(facts.f_bavail) * facts.f_frsize, static_cast<std::uint64_t>(facts.f_blocks) * facts.f_frsize } });
    }
    return volumes;
}

// Gives nothing without a battery, or when neither a percentage nor a charge and its full value
// can be read.
std::optional<MachineReadings::PowerSource> readPowerSource(fs::path const& root)
{
    auto const supplies = readSupplies(root);
    auto const& battery = supplies.battery;
    auto const& mains = supplies.mains;
    if (!battery)
        return std::nullopt;
    auto const read = [&](char const* name) { return linuxfiles::value(*battery / name); };
    // Energy in µWh with power in µW, or charge in µAh with current in µA.
    auto now = read("energy_now"), full = read("energy_full"), rate = read("power_now");
    // All three are replaced together, because mixing energy and charge units would spoil the
    // level and the times.
    if (!now || !full) {
        now = read("charge_now");
        full = read("charge_full");
        rate = read("current_now");
    }
    double level = 0;
    if (auto const capacity = read("capacity"))
        level = static_cast<double>(*capacity) / 100;
    else if (now && full && *full > 0)
        level = static_cast<double>(*now) / static_cast<double>(*full);
    else
        return std::nullopt;
    auto const status = linuxfiles::line(*battery / "status").value_or("Unknown");
    MachineReadings::PowerSource source;
    source.level = level;
    source.isCharging = status == "Charging";
    // The battery status decides only when no supply reported whether it is online.
    source.isOnPower = mains.value_or(status == "Charging" || status == "Full" || status == "Not charging");
    // Amount over rate gives hours. With 30000000 now, 50000000 full and a rate of 10000000,
    // discharging gives 30 / 10 * 60 = 180 minutes and charging 20 / 10 * 60 = 120. The rate must
    // be above 0 to divide by it.
    if (rate && *rate > 0 && now && full) {
        double const perHour = static_cast<double>(*rate);
        if (source.isCharging)
            source.minutesToFull = static_cast<std::int64_t>(static_cast<double>(*full > *now ? *full - *now : 0) / perHour * 60);
        else if (status == "Discharging")
            source.minutesToEmpty = static_cast<std::int64_t>(static_cast<double>(*now) / perHour * 60);
    }
    return source;
}

// Any one sign is enough; the name prefix comes last, for devices whose files under /sys tell
// nothing.
bool isTunnel(fs::path const& device, std::string_view name)
{
    std::error_code error;
    if (fs::exists(device / "tun_flags", error))
        return true;
    if (linuxfiles::line(device / "type") == "512")
        return true;
    auto const uevent = readSmall(device / "uevent");
    if (uevent && uevent->find("DEVTYPE=wireguard") != std::string::npos)
        return true;
    for (std::string_view prefix : { "tun", "tap", "ppp", "wg" })
        if (name.starts_with(prefix))
            return true;
    return false;
}

std::map<std::string, MachineReadings::ByteCounters, std::less<>> readInterfaceCounters(fs::path const& root)
{
    std::map<std::string, MachineReadings::ByteCounters, std::less<>> result;
    auto const text = readSmall(root / "proc/net/dev");
    if (!text)
        return result;
    std::string_view rest = *text;
    while (!rest.empty()) {
        auto const line = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(std::min(rest.size(), line.size() + 1));
        auto const colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        auto const nameWords = words(line.substr(0, colon));
        auto const fields = words(line.substr(colon + 1));
        // The two heading lines have no colon and are gone by now. Eight receive columns come
        // before the send columns, so bytes received are field 0 and bytes sent field 8.
        if (nameWords.size() != 1 || fields.size() < 9)
            continue;
        auto const received = number(fields[0]);
        auto const sent = number(fields[8]);
        if (!received || !sent)
            continue;
        std::string const name(nameWords[0]);
        auto const device = root / "sys/class/net" / name;
        std::error_code error;
        // The interface index keeps the handed-over name stable while
        // other interfaces come and go.
        auto const index = linuxfiles::value(device / "ifindex");
        // A tunnel with index 5 is shown as "utun5", an interface backed by a device with index 2
        // as "en2", and the rest, such as the loopback, as "other-lo". The tunnel test goes first,
        // so a tunnel with a device entry is still "utun".
        std::string shown = "other-" + name;
        if (index && isTunnel(device, name))
            shown = "utun" + std::to_string(*index);
        else if (index && fs::exists(device / "device", error))
            shown = "en" + std::to_string(*index);
        result[shown] = { *received, *sent };
    }
    return result;
}

std::optional<MachineReadings::VolumeSpace> readStartupVolume(fs::path const& root)
{
    struct statvfs facts {};
    if (::statvfs(root.c_str(), &facts) != 0)
        return std::nullopt;
    return MachineReadings::VolumeSpace { static_cast<std::uint64_t>(facts.f_bavail) * facts.f_frsize, static_cast<std::uint64_t>(facts.f_blocks) * facts.f_frsize };
}

std::optional<double> readGpuBusy(fs::path const& root)
{
    std::error_code error;
    std::vector<fs::path> cards;
    for (auto const& entry : fs::directory_iterator(root / "sys/class/drm", error))
        cards.push_back(entry.path());
    std::sort(cards.begin(), cards.end());
    // The first card in name order with a readable percentage decides; 37 gives 0.37, and values
    // above 100 are capped at 1.
    for (auto const& card : cards)
        if (auto const percent = linuxfiles::value(card / "device/gpu_busy_percent"))
            return std::min<double>(static_cast<double>(*percent), 100) / 100;
    return std::nullopt;
}

}

MachineReadings MachineReadings::live(fs::path const& root)
{
    // The entries are matched by position, so their order must follow the members of
    // MachineReadings. Each callable holds its own copy of root and can outlive the argument. The
    // processor count comes from the running system, not from root, and is 1 when sysconf fails
    // with -1.
    return {
        [root] { return readProcessorTicks(root); },
        [root] { return readMemoryPages(root); },
        [root] { return readPressureLevel(root); },
        [root] { return readPowerSource(root); },
        [root] { return readInterfaceCounters(root); },
        [root] { return readStartupVolume(root); },
        [] { return static_cast<std::int64_t>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN))); },
        [root] { return readGpuBusy(root); },
        [root] { return readBatteryFacts(root); },
        [root] { return readMountedVolumes(root); },
    };
}

}
