#pragma once

#include <string>
#include <string_view>

namespace tavras {

// The form in which badges and attention compare app paths: the path of the
// standardised file URL ("." and ".." resolved, no link followed) without a
// trailing "/".
namespace DockPathKey {

std::string of(std::string_view path);

}

}
