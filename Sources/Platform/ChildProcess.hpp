#pragma once

#include <string>
#include <sys/types.h>
#include <string_view>
#include <vector>

namespace tavras::platform::ChildProcess {

enum class Output { discard, read };

struct Exit {
    // The exit status, or 128 + the signal that ended the child.
    int status = 0;
    // Standard output, when it was read.
    std::string output;
};

// Starts the program (the first text, an absolute path; no shell) with the
// other texts as its arguments; standard input inherited, standard error
// to the null device, standard output to the null device or read to its
// end. Blocks until the child has ended. Throws std::system_error when the
// program cannot be started.
Exit run(std::vector<std::string> const& command, Output output = Output::discard);

// Starts the program as `run` does, standard output and error to the null
// device, and returns at once with its process id; the caller reaps it or
// leaves it to its own end. Throws std::system_error.
pid_t start(std::vector<std::string> const& command);

// The Mac's own programs ("/usr/bin/defaults", "/usr/bin/osascript",
// "/bin/launchctl") are run as our stand-ins of the same name in the folder
// $TAVRAS_MAC_PROGRAMS; any other path, or any path while the setting is
// unset, is run as it stands.
std::string programPath(std::string_view path);

}
