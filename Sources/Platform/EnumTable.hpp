#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace tavras::platform {

// The one table of an enumeration's stored texts. An enumeration E opts in
// by declaring, beside itself, `constexpr EnumTable<E, N> storedTexts(E)`
// (found by argument-dependent lookup), and optionally
// `constexpr std::array<std::pair<std::string_view, E>, K> retiredTexts(E)`
// for texts that earlier versions stored and that are read, never written,
// and optionally `constexpr E unknownTextCase(E)` for the case an unknown
// text reads as when a newer version's texts must stay readable.
template<class E, std::size_t N>
struct EnumTable {
    std::string_view typeName;
    std::array<std::pair<E, std::string_view>, N> cases;
};

template<class E>
concept StoredEnum = std::is_enum_v<E> && requires(E e) { storedTexts(e).cases; };

template<class E>
concept RetiredEnum = StoredEnum<E> && requires(E e) { retiredTexts(e); };

template<class E>
concept FallbackEnum = StoredEnum<E> && requires(E e) { { unknownTextCase(e) } -> std::same_as<E>; };

template<StoredEnum E>
constexpr std::string_view rawValue(E value)
{
    for (auto const& [c, text] : storedTexts(E {}).cases) {
        if (c == value)
            return text;
    }
    return {};
}

template<StoredEnum E>
constexpr std::optional<E> fromRawValue(std::string_view text)
{
    for (auto const& [c, stored] : storedTexts(E {}).cases) {
        if (stored == text)
            return c;
    }
    return std::nullopt;
}

// A current raw value wins over a retired one. This form takes the retired
// table explicitly, for enumerations whose former texts are read only
// inside one record and not when the value is decoded on its own.
template<StoredEnum E, std::size_t K>
constexpr std::optional<E> fromStoredText(std::string_view text, std::array<std::pair<std::string_view, E>, K> const& retired)
{
    if (auto current = fromRawValue<E>(text))
        return current;
    for (auto const& [former, c] : retired) {
        if (former == text)
            return c;
    }
    return std::nullopt;
}

template<StoredEnum E>
constexpr std::optional<E> fromStoredText(std::string_view text)
{
    if constexpr (RetiredEnum<E>)
        return fromStoredText<E>(text, retiredTexts(E {}));
    else
        return fromRawValue<E>(text);
}

template<StoredEnum E>
constexpr auto allCases()
{
    constexpr auto table = storedTexts(E {});
    std::array<E, table.cases.size()> result {};
    for (std::size_t i = 0; i < table.cases.size(); ++i)
        result[i] = table.cases[i].first;
    return result;
}

template<StoredEnum E>
constexpr std::string_view enumTypeName()
{
    return storedTexts(E {}).typeName;
}

}
