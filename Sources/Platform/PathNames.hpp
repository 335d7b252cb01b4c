#pragma once

#include <string>
#include <string_view>

// A location's name and extension as the Mac reads them: a folder's or a
// package's location ends in "/", which std::filesystem takes for an empty
// last component.
namespace tavras::platform {

// The last component, trailing slashes ignored: "/a/Tool.app/" is
// "Tool.app", "/" and "///" are "/", "" is "".
std::string lastPathComponent(std::string_view path);

// What follows the last "." of the last component, when that "." is neither
// its first nor its last character: "Tool.app/" is "app", ".hidden" and
// "name." have none ("").
std::string pathExtension(std::string_view path);

}
