// SPDX-License-Identifier: Apache-2.0
// Subprocess runs of svxhost through the shell, with output captured in files.
#include "tests/host/ToolRunner.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace svx::test {

namespace {

// Runs the tool in two ways and hands back its exit status and output as a ToolRun. The run
// functions build one shell command from quoted words, let it finish and read the capture files
// before their ScratchFolder goes. ToolProcess spawns the tool directly and keeps its pid and the
// write end of its input pipe; -1 in either means nothing is left to signal or close. Inside a
// quoted word a single quote closes the quotes, is escaped and reopens them: a'b becomes 'a'\''b'.
std::string quote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// "env A=1 B=2 'svxhost' 'arg'...", quoted for the shell.
std::string commandLine(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    // The assignments go through env because the shell takes a quoted 'A=1' for a command name,
    // not for an assignment.
    std::string command = "env";
    const auto appendWord = [&command](const std::string& word) {
        command += ' ';
        command += quote(word);
    };
    for (const std::string& assignment : env) {
        appendWord(assignment);
    }
    appendWord(SVXHOST_PATH);
    for (const std::string& arg : args) {
        appendWord(arg);
    }
    return command;
}

} // namespace

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ToolRun runTool(const std::vector<std::string>& args, const std::vector<std::string>& env,
                const std::string& stdinFile) {
    const ScratchFolder capture;
    std::string command = commandLine(args, env);
    command += " >" + quote(capture.file("out")) + " 2>" + quote(capture.file("err"));
    command += " <" + quote(stdinFile.empty() ? "/dev/null" : stdinFile);
    const int raw = std::system(command.c_str());
    ToolRun run;
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readFile(capture.file("out"));
    run.err = readFile(capture.file("err"));
    return run;
}

ToolRun runToolShell(const std::vector<std::string>& args, const std::string& shellTail,
                     const std::vector<std::string>& env) {
    const ScratchFolder capture;
    // The status goes to a file from inside the parentheses because, when the tail is a pipe, the
    // shell returns the status of the pipe's last command. The tail applies to the whole group,
    // while standard error is already redirected inside it.
    std::string command = "( " + commandLine(args, env);
    command += " 2>" + quote(capture.file("err")) + "; echo $? >" + quote(capture.file("status")) +
               " ) " + shellTail;
    if (shellTail.find_first_of(">|") == std::string::npos) {
        command += " >" + quote(capture.file("out"));
    }
    std::system(command.c_str());
    ToolRun run;
    const std::string status = readFile(capture.file("status"));
    run.status = status.empty() ? -1 : std::stoi(status);
    run.out = readFile(capture.file("out"));
    run.err = readFile(capture.file("err"));
    return run;
}

ToolProcess::ToolProcess(const std::vector<std::string>& args, const std::vector<std::string>& env,
                         bool interruptIgnored) {
    char folder[] = "/tmp/svxhost-process-XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        std::abort();
    }
    capture_ = folder;
    int pipeEnds[2];
    // Close-on-exec keeps the write end out of the tool; if it held a copy, it would not see the
    // end of its input after closeInput. The copy that dup2 makes as descriptor 0 does not carry
    // the flag and stays open.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        std::abort();
    }
    input_ = pipeEnds[1];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, (capture_ + "/out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (capture_ + "/err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> words = {SVXHOST_PATH};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers lead into words, which must not grow or change until the spawn.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // The test's own settings come before the inherited ones, so getenv, which returns the first
    // match, finds them when a name occurs twice.
    std::vector<std::string> variables(env);
    for (char** at = environ; *at != nullptr; ++at) {
        variables.emplace_back(*at);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    // The signals tests send must not arrive ignored, as they would in a background job,
    // unless the test asks for that.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGHUP);
    sigaddset(&defaults, SIGQUIT);
    // Resetting SIGINT to its default here would undo the ignoring that the caller asks for.
    if (!interruptIgnored) {
        sigaddset(&defaults, SIGINT);
    }
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // An ignored signal stays ignored across exec; ignore it here for the spawn only.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    if (interruptIgnored) {
        ::sigaction(SIGINT, &ignore, &previous);
    }
    if (::posix_spawn(&pid_, SVXHOST_PATH, &actions, &attributes, argv.data(), envp.data()) != 0) {
        pid_ = -1;
    }
    if (interruptIgnored) {
        ::sigaction(SIGINT, &previous, nullptr);
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[0]);
}

// The process is reaped before its folder is removed, so it cannot write there any more. After
// wait has collected it pid_ is -1, and no signal goes to a number the system may have given to
// another process.
ToolProcess::~ToolProcess() {
    closeInput();
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(capture_, ignored);
}

// Makes one write call and takes a short count as failure; a full pipe makes it block until the
// tool reads.
bool ToolProcess::write(const std::string& text) {
    return input_ >= 0 &&
           ::write(input_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

void ToolProcess::closeInput() {
    if (input_ >= 0) {
        ::close(input_);
        input_ = -1;
    }
}

void ToolProcess::signal(int number) {
    if (pid_ > 0) {
        ::kill(pid_, number);
    }
}

// Leaves the input open: a tool that reads to the end needs closeInput first, or this blocks. A
// second call gives status -1 but reads the output again.
ToolRun ToolProcess::wait() {
    ToolRun run;
    int raw = 0;
    if (pid_ > 0 && ::waitpid(pid_, &raw, 0) == pid_) {
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        pid_ = -1;
    }
    run.out = readFile(capture_ + "/out");
    run.err = readFile(capture_ + "/err");
    return run;
}

std::vector<std::string> withFaultShim(std::vector<std::string> settings) {
    settings.push_back(std::string("LD_PRELOAD=") + SVX_FAULT_SHIM_PATH);
    // ASan checks that its runtime comes first among the loaded libraries; the shim comes first.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Options are separated by colons and a later one wins: detect_leaks=1 in the environment
    // becomes detect_leaks=1:verify_asan_link_order=0. With nothing set there is no leading colon.
    settings.push_back(std::string("ASAN_OPTIONS=") +
                       (asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : "") +
                       "verify_asan_link_order=0");
    return settings;
}

ScratchFolder::ScratchFolder() {
    // mkdtemp writes the unique name over the X's in place, so the pattern is the folder's path
    // afterwards.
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
    // A directory is listed in no fixed order, so tests could not compare the names without this.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace svx::test
