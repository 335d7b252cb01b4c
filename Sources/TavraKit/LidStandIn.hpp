#pragma once

namespace tavras {

// What to do about the picture the fold shows in place of the live screen.
enum class LidStandIn { none, readNow, readInBackground };

namespace LidStandIns {

LidStandIn plan(bool hasPicture, bool isReading, bool neededNow, bool captureAllowed);

}

}
