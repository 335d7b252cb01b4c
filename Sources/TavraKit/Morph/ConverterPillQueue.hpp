#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavras {

// Which conversion the one pill stands for: the oldest followed one
// running, or finished results one at a time in the order followed.
// Conversions are named by their UUID texts.
struct ConverterPillQueue {
    struct Showing {
        enum class Kind { running, result };

        Kind kind = Kind::running;
        std::string id;

        static Showing running(std::string id) { return { Kind::running, std::move(id) }; }
        static Showing result(std::string id) { return { Kind::result, std::move(id) }; }

        bool operator==(Showing const&) const = default;
    };

    std::vector<std::string> following;
    std::optional<Showing> showing;

    // The conversion the pill's stop control stops.
    std::optional<std::string> stops() const;
    bool hasMore() const { return following.size() >= 2; }

    void follow(std::string const& id);
    std::optional<Showing> update(std::set<std::string> const& finished);
    void resultShown();
    void forget(std::string const& id);

    bool operator==(ConverterPillQueue const&) const = default;
};

}
