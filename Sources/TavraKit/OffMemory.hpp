#pragma once

#include "TavraKit/Look.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// The value each part of each look had when the person switched it off, so
// that switching it on again brings it back. An own copy of a look falls back
// to the memory of the look it is based on.
template<class Value>
class OffMemory {
public:
    void remember(Value value, std::string_view part, Look const& look)
    {
        m_values.insert_or_assign(key(look.id, part), std::move(value));
    }

    std::optional<Value> recalled(std::string_view part, Look const& look) const
    {
        if (auto const found = m_values.find(key(look.id, part)); found != m_values.end())
            return found->second;
        // Read at each call, so a value remembered later for the base look reaches its copies.
        if (!look.isBuiltIn() && look.basedOn) {
            if (auto const found = m_values.find(key(*look.basedOn, part)); found != m_values.end())
                return found->second;
        }
        return std::nullopt;
    }

private:
    static std::string key(std::string_view lookID, std::string_view part)
    {
        return std::string(lookID) + "|" + std::string(part);
    }

    std::map<std::string, Value, std::less<>> m_values;
};

}
