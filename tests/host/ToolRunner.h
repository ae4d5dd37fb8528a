// SPDX-License-Identifier: Apache-2.0
// Runs the built svxhost as a subprocess and captures its exit status and output.
#pragma once

#include <string>
#include <vector>

namespace svx::test {

// The whole content of a file, or "" when it cannot be read.
std::string readFile(const std::string& path);

struct ToolRun {
    int status = -1; // the exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs svxhost with these arguments and environment assignments ("NAME=value"), with
// standard input from stdinFile when given.
ToolRun runTool(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                const std::string& stdinFile = "");

// Runs svxhost through the shell with shellTail after its arguments, such as "<&-",
// ">/dev/full" or "| head -c 10 >/dev/null". Standard error and the exit status are captured
// whatever the tail does with standard output, which is captured only when the tail neither
// redirects nor pipes it.
ToolRun runToolShell(const std::vector<std::string>& args, const std::string& shellTail,
                     const std::vector<std::string>& env = {});

// svxhost running in the background with a pipe for its standard input, for tests that feed it
// over time or signal it. Killed, if still running, on destruction.
class ToolProcess {
public:
    // With interruptIgnored, the process starts with SIGINT ignored, as a shell's background
    // job does; otherwise SIGINT, SIGTERM, SIGHUP and SIGQUIT start with their default actions.
    explicit ToolProcess(const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {}, bool interruptIgnored = false);
    ~ToolProcess();
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    bool write(const std::string& text);
    void closeInput();
    void signal(int number);
    // Waits for the exit; status is -1 when a signal ended the process.
    ToolRun wait();

private:
    std::string capture_;
    int input_ = -1;
    int pid_ = -1;
};

// These environment settings for FaultShim.cpp's variables, with the shim preloaded.
std::vector<std::string> withFaultShim(std::vector<std::string> settings);

// A fresh, empty folder for one test, removed with everything in it on destruction.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // The names in the folder, sorted, hidden ones included.
    std::vector<std::string> entries() const;

private:
    std::string path_;
};

} // namespace svx::test
