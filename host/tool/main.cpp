// SPDX-License-Identifier: Apache-2.0
// svxhost: a stand-in host that loads the plug-in and drives it from the command line.
#include "host/HostError.h"
#include "host/tool/Commands.h"
#include "host/tool/ExitStatus.h"
#include "host/tool/StandardStreams.h"
#include "host/tool/ToolError.h"
#include "host/tool/UsageErrors.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace svx::host;

constexpr const char* encodeExamples = R"(
Examples:
  svxhost encode "Hello, world" -o hello.png
  svxhost encode "Hello, world" --module 4px --verify -o hello.png
  svxhost encode --hex "00 FF 10 80" --module 0.5mm -o bytes.pbm
  svxhost encode --file label.txt --width 25mm --height 25mm -o label.svg
  svxhost encode --format svg -o - -- "-starts with a dash" > dash.svg
)";

constexpr const char* batchHelp = R"(
Input: one message per line (LF or CRLF; an empty line is the empty message), or with --csv a
header row and one record per message (RFC 4180 quoting: "a, ""b""" is a, "b"). In both, \\
stands for a backslash and \xHH for the byte HH; every other byte stands for itself.
The input is read as the work goes, so memory does not grow with the number of messages.
Output: one image per message in the folder, named by --name (the message's number, from 1)
or by the --name-column field; the format follows each name's extension unless --format.
A failing message is reported with its line and never stops the others; the summary counts
failures by kind, and the exit status is 8 when any message failed. A write failure that
would repeat for every message (a full disk, a quota, a read-only file system, an I/O error,
the folder gone) stops the batch with status 4. SIGINT, SIGTERM, SIGHUP or SIGQUIT stops the
batch cleanly: no partial file is left, the summary so far names the first input line not
written, and the exit status is 128 plus the signal's number (130, 143, 129, 131).

Examples:
  svxhost batch --input labels.txt -d out --name "label-%05d.png"
  seq 1 100000 | svxhost batch -d out --verify-every 1000
  svxhost batch --csv --input parts.csv --message-column code --name-column file -d out
)";

void addBatch(CLI::App& app, BatchOptions& options) {
    CLI::App* batch = app.add_subcommand("batch", "Encode many messages into a folder of images");
    addGeometryOptions(*batch, options.geometry);
    batch->add_option("--input", options.input, "Messages file ('-': standard input)")
        ->capture_default_str();
    CLI::Option* csv = batch->add_flag("--csv", options.csv, "The input is CSV with a header row");
    batch
        ->add_option("--message-column", options.messageColumn,
                     "With --csv: column of the messages")
        ->needs(csv)
        ->capture_default_str();
    batch
        ->add_option("--name-column", options.nameColumn,
                     "With --csv: column of the output file names (default: --name)")
        ->needs(csv);
    batch->add_option("-d,--output-dir", options.folder, "Output folder (created if missing)")
        ->required();
    CLI::Option* nameColumn = batch->get_option("--name-column");
    batch
        ->add_option("--name", options.name,
                     "File name pattern with one %d (e.g. %05d); default symbol-%06d with the "
                     "extension of --format (.png without it)")
        ->excludes(nameColumn);
    addFormatOption(*batch, options.format);
    batch
        ->add_option("--threads", options.threads,
                     "Worker threads, 1 to 1024 (default: one per core)")
        ->check(wholeNumberIn(1, 1024));
    batch->add_flag("--verify", options.verify, "Verify every image with a reader");
    batch
        ->add_option("--verify-every", options.verifyEvery,
                     "Verify every Nth message (by number) with a reader")
        ->check(wholeNumberIn(1, std::numeric_limits<std::size_t>::max()));
    batch->add_flag("-q,--quiet", options.quiet, "No progress bar and no summary");
    batch->footer(std::string(batchHelp) + "\nExit statuses: see svxhost --help.\n");
}

void addEncode(CLI::App& app, EncodeOptions& options) {
    CLI::App* encode = app.add_subcommand("encode", "Encode one message into an image file");
    addGeometryOptions(*encode, options.geometry);
    // The message options are checked for "exactly one" after parsing: in an option group the
    // positional would not take an argument after "--".
    encode->add_option("text", options.text,
                       "The message as text (its bytes as given; after -- if it starts with -)");
    encode->add_option("--file", options.file,
                       "Read the message bytes from a file ('-': standard input)");
    encode->add_option("--hex", options.hex, "The message as hexadecimal byte pairs");
    encode
        ->add_option("-o,--output", options.output,
                     "Output image file (.png, .pbm or .svg); '-' for standard output, with "
                     "--format")
        ->required();
    addFormatOption(*encode, options.format);
    encode->add_flag("--verify", options.verify,
                     "Decode the written image with an independent reader and fail when the "
                     "bytes differ");
    encode->add_flag("-q,--quiet", options.quiet, "Print nothing on success");
    encode->footer(std::string(encodeExamples) + "\nExit statuses: see svxhost --help.\n");
}

struct Commands {
    GeometryOptions info;
    EncodeOptions encode;
    BatchOptions batch;
};

int run(CLI::App& app, const Commands& commands) {
    try {
        if (app.got_subcommand("info")) {
            return runInfo(commands.info);
        }
        if (app.got_subcommand("encode")) {
            return runEncode(commands.encode);
        }
        if (app.got_subcommand("batch")) {
            return runBatch(commands.batch);
        }
        std::fputs(app.help().c_str(), stderr);
        return exitStatus::usage;
    } catch (const ToolError& error) {
        if (!error.quiet()) {
            std::fprintf(stderr, "svxhost: %s\n", error.what());
        }
        // A fault of the command line found after parsing points to the help, as the parser's
        // own faults do.
        if (error.status() == exitStatus::usage && !app.get_subcommands().empty()) {
            std::fprintf(stderr, "svxhost: see 'svxhost %s --help'\n",
                         app.get_subcommands().front()->get_name().c_str());
        }
        return error.status();
    } catch (const HostError& error) {
        std::fprintf(stderr, "svxhost: %s\n", error.what());
        return error.code() != 0 ? exitStatus::forReturnCode(error.code()) : exitStatus::pluginLoad;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "svxhost: unexpected failure: %s\n", error.what());
        return exitStatus::unexpected;
    }
}

} // namespace

int main(int argc, char** argv) {
    prepareStandardStreams();
    CLI::App app("svxhost: loads the DataMatrix.svx plug-in as a host application does, and "
                 "drives it from the command line.",
                 "svxhost");
    app.set_version_flag("--version", "svxhost " SVX_HOST_VERSION);
    app.require_subcommand(1);
    app.footer(exitStatus::describeAll());

    Commands commands;
    CLI::App* info = app.add_subcommand("info", "Print the plug-in's identification strings");
    info->add_option("--plugin", commands.info.plugin,
                     "Plug-in file (default: the one beside svxhost, else the installed one)")
        ->check(nonEmptyPath());
    info->footer("\nExample:\n  svxhost info --plugin build/DataMatrix.svx\n");
    addEncode(app, commands.encode);
    addBatch(app, commands.batch);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            // --help and --version: CLI11 prints them to standard output.
            app.exit(error);
            return std::fflush(stdout) == 0 ? exitStatus::success : exitStatus::outputFailed;
        }
        for (const std::string& line :
             describeUsageError(error, app, std::vector<std::string>(argv + 1, argv + argc))) {
            std::fprintf(stderr, "svxhost: %s\n", line.c_str());
        }
        return exitStatus::usage;
    }
    return run(app, commands);
}
