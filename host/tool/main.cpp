// svxhost: a stand-in host that loads the plug-in and drives it from the command line.
#include "host/HostError.h"
#include "host/tool/Commands.h"
#include "host/tool/ExitStatus.h"
#include "host/tool/ToolError.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace {

using namespace svx::host;

constexpr const char* encodeExamples = R"(
Examples:
  svxhost encode "Hello, world" -o hello.png
  svxhost encode --hex "00 FF 10 80" --module 0.02 -o bytes.pbm
  svxhost encode --file label.txt --width 1 --height 1 -o label.svg
  svxhost encode --dialect 0 --module 4 "ABC123" -o abc.png
)";

void addEncode(CLI::App& app, EncodeOptions& options) {
    CLI::App* encode = app.add_subcommand("encode", "Encode one message into an image file");
    addGeometryOptions(*encode, options.geometry);
    CLI::Option_group* message = encode->add_option_group("message", "Exactly one of these");
    message->add_option("text", options.text, "The message as text (its bytes as given)");
    message->add_option("--file", options.file,
                        "Read the message bytes from a file ('-': standard input)");
    message->add_option("--hex", options.hex, "The message as hexadecimal byte pairs");
    message->require_option(1);
    encode->add_option("-o,--output", options.output, "Output image file (.png, .pbm or .svg)")
        ->required();
    addFormatOption(*encode, options.format);
    encode->add_flag("--verify", options.verify,
                     "Decode the written image with an independent reader and fail when the "
                     "bytes differ");
    encode->add_flag("-q,--quiet", options.quiet, "Print nothing on success");
    encode->footer(std::string(encodeExamples) + "\nExit statuses: see svxhost --help.\n");
}

int run(CLI::App& app, const CLI::App& info, const GeometryOptions& infoOptions,
        const CLI::App& encode, const EncodeOptions& encodeOptions) {
    try {
        if (info) {
            return runInfo(infoOptions);
        }
        if (encode) {
            return runEncode(encodeOptions);
        }
        std::fputs(app.help().c_str(), stderr);
        return exitStatus::usage;
    } catch (const ToolError& error) {
        std::fprintf(stderr, "svxhost: %s\n", error.what());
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
    CLI::App app("svxhost: loads the DataMatrix.svx plug-in as a host application does, and "
                 "drives it from the command line.",
                 "svxhost");
    app.set_version_flag("--version", "svxhost " SVX_HOST_VERSION);
    app.require_subcommand(1);
    app.footer(exitStatus::describeAll());

    GeometryOptions infoOptions;
    CLI::App* info = app.add_subcommand("info", "Print the plug-in's identification strings");
    info->add_option("--plugin", infoOptions.plugin,
                     "Plug-in file (default: DataMatrix.svx beside svxhost)");

    EncodeOptions encodeOptions;
    addEncode(app, encodeOptions);
    CLI::App* encode = app.get_subcommand("encode");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int status = app.exit(error);
        return status == 0 ? exitStatus::success : exitStatus::usage;
    }
    return run(app, *info, infoOptions, *encode, encodeOptions);
}
