#pragma once

namespace tavras::platform {

// The workspace's accessibility display settings, as the host sets them.
namespace Workspace {

bool accessibilityDisplayShouldReduceMotion();
void setAccessibilityDisplayShouldReduceMotion(bool reduce);

}

}
