/*
 * Names the ways a stroked line can end and turn.
 */
#pragma once

namespace tavras::platform {

enum class LineCap { butt, round, square };
enum class LineJoin { miter, round, bevel };

}
