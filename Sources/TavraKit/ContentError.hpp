#pragma once

#include <stdexcept>
#include <string>

namespace tavras {

// The error of built-in content: a sprite, a pixel-art scene (or a pet) or
// a look that breaks one of its rules. `reason` reads on after the name.
class ContentError : public std::runtime_error {
public:
    enum class Kind { invalidSprite, invalidScene, invalidLook };

    static ContentError invalidSprite(std::string name, std::string reason) { return { Kind::invalidSprite, std::move(name), std::move(reason) }; }
    static ContentError invalidScene(std::string id, std::string reason) { return { Kind::invalidScene, std::move(id), std::move(reason) }; }
    static ContentError invalidLook(std::string name, std::string reason) { return { Kind::invalidLook, std::move(name), std::move(reason) }; }

    Kind kind() const { return m_kind; }
    // The sprite's or look's name, or the scene's id.
    std::string const& name() const { return m_name; }
    std::string const& reason() const { return m_reason; }
    std::string description() const { return what(); }

    bool operator==(ContentError const& other) const
    {
        return m_kind == other.m_kind && m_name == other.m_name && m_reason == other.m_reason;
    }

private:
    ContentError(Kind, std::string name, std::string reason);

    Kind m_kind;
    std::string m_name;
    std::string m_reason;
};

}
