/*
 * Declares the version query, which hands out a non-owning view.
 */
#pragma once

#include <string_view>

namespace tavras::TavraRender {

std::string_view version();

}
