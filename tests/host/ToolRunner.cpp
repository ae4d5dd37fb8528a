// Subprocess runs of svxhost through the shell, with output captured in files.
#include "tests/host/ToolRunner.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace svx::test {

namespace {

std::string quote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

ToolRun runTool(const std::vector<std::string>& args, const std::vector<std::string>& env,
                const std::string& stdinFile) {
    const ScratchFolder capture;
    std::string command = "env";
    for (const std::string& assignment : env) {
        command += " " + quote(assignment);
    }
    command += " " + quote(SVXHOST_PATH);
    for (const std::string& arg : args) {
        command += " " + quote(arg);
    }
    command += " >" + quote(capture.file("out")) + " 2>" + quote(capture.file("err"));
    command += " <" + quote(stdinFile.empty() ? "/dev/null" : stdinFile);
    const int raw = std::system(command.c_str());
    ToolRun run;
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = slurp(capture.file("out"));
    run.err = slurp(capture.file("err"));
    return run;
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "svxhost-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> ScratchFolder::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace svx::test
