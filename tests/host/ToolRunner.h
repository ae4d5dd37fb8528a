// Runs the built svxhost as a subprocess and captures its exit status and output.
#pragma once

#include <string>
#include <vector>

namespace svx::test {

struct ToolRun {
    int status = -1; // the exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs svxhost with these arguments and environment assignments ("NAME=value"), with
// standard input from stdinFile when given.
ToolRun runTool(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                const std::string& stdinFile = "");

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
