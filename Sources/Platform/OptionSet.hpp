#pragma once

#include <initializer_list>
#include <optional>

namespace tavras::platform {

// A set of flags over an integer raw value, like the platform's option
// sets. A type derives from OptionSet<Itself, Raw> and inherits the
// constructors; its members are named static values of itself.
template<class Self, class Raw>
struct OptionSet {
    Raw rawValue = 0;

    constexpr OptionSet() = default;
    constexpr explicit OptionSet(Raw raw)
        : rawValue(raw)
    {
    }
    constexpr OptionSet(std::initializer_list<Self> members)
    {
        for (auto member : members)
            rawValue |= member.rawValue;
    }

    constexpr bool isEmpty() const { return rawValue == 0; }
    constexpr bool contains(Self member) const { return (rawValue & member.rawValue) == member.rawValue; }
    constexpr bool isSubset(Self other) const { return (rawValue & ~other.rawValue) == 0; }
    constexpr bool isSuperset(Self other) const { return other.isSubset(self()); }
    constexpr bool isDisjoint(Self other) const { return (rawValue & other.rawValue) == 0; }

    constexpr Self operator|(Self other) const { return Self(static_cast<Raw>(rawValue | other.rawValue)); }
    constexpr Self operator&(Self other) const { return Self(static_cast<Raw>(rawValue & other.rawValue)); }
    constexpr Self operator^(Self other) const { return Self(static_cast<Raw>(rawValue ^ other.rawValue)); }
    constexpr Self subtracting(Self other) const { return Self(static_cast<Raw>(rawValue & ~other.rawValue)); }

    constexpr Self& operator|=(Self other) { return assign(*this | other); }
    constexpr Self& operator&=(Self other) { return assign(*this & other); }
    constexpr Self& operator^=(Self other) { return assign(*this ^ other); }
    constexpr void subtract(Self other) { assign(subtracting(other)); }

    // Whether the member was new.
    constexpr bool insert(Self member)
    {
        bool const inserted = !contains(member);
        *this |= member;
        return inserted;
    }
    // The part of `member` that was in the set, if any.
    constexpr std::optional<Self> remove(Self member)
    {
        Self const present = *this & member;
        subtract(member);
        return present.isEmpty() ? std::nullopt : std::optional<Self>(present);
    }
    // The part of `member` that was already in the set, if any.
    constexpr std::optional<Self> update(Self member)
    {
        Self const present = *this & member;
        *this |= member;
        return present.isEmpty() ? std::nullopt : std::optional<Self>(present);
    }

    constexpr bool operator==(OptionSet const&) const = default;

private:
    constexpr Self self() const { return Self(rawValue); }
    constexpr Self& assign(Self value)
    {
        rawValue = value.rawValue;
        return static_cast<Self&>(*this);
    }
};

}
