#pragma once

#include "TavraKit/Morph/MorphEdit.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tavras {

// One pickable option of an offer: the id goes to the executor, the title to the person.
struct MorphChoice {
    std::string id;
    std::string title;

    bool operator==(MorphChoice const&) const = default;
};

// What an offer asks of the person before it runs.
struct MorphInput {
    enum class Kind { choice, seconds, none };

    Kind kind = Kind::none;
    std::vector<MorphChoice> choices;
    // Shown beside the field of a seconds input.
    std::string label;

    static MorphInput choice(std::vector<MorphChoice> choices) { return { Kind::choice, std::move(choices), {} }; }
    static MorphInput seconds(std::string label) { return { Kind::seconds, {}, std::move(label) }; }
    static MorphInput none() { return {}; }

    bool operator==(MorphInput const&) const = default;
};

// The values handed to the executor with a chosen action; never stored.
struct MorphParameters {
    std::optional<std::string> choice;
    std::optional<double> start;
    std::optional<double> end;
    std::optional<double> seconds;
    std::optional<MorphEdit> edit;

    bool operator==(MorphParameters const&) const = default;
};

}
