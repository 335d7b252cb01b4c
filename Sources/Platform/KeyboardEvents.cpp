#include "Platform/KeyboardEvents.hpp"

namespace tavras::platform::KeyboardEvents {

Poster Poster::live()
{
    return { [] { return false; }, [](KeyEvent const&) { } };
}

}
