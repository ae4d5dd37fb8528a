// SPDX-License-Identifier: Apache-2.0
// svxhost encode: one message into one image file.
#include "host/Encoder.h"
#include "host/HostError.h"
#include "host/ReturnCodes.h"
#include "host/tool/Commands.h"
#include "host/tool/ExitStatus.h"
#include "host/tool/GenerateFailure.h"
#include "host/tool/MessageInput.h"
#include "host/tool/OutputTarget.h"
#include "host/tool/PluginSession.h"
#include "host/tool/StandardStreams.h"
#include "host/tool/SymbolOutput.h"
#include "host/tool/ToolError.h"
#include "host/tool/Verifier.h"

#include <cstdio>
#include <unistd.h>

namespace svx::host {

namespace {

Bytes messageOf(const EncodeOptions& options) {
    const int given = options.text.has_value() + options.file.has_value() + options.hex.has_value();
    if (given != 1) {
        throw ToolError(exitStatus::usage,
                        std::string(given == 0 ? "no message: " : "more than one message: ") +
                            "give it once, as text, --file FILE or --hex DIGITS (text that "
                            "starts with - goes after --)");
    }
    if (options.file) {
        std::optional<Bytes> bytes = readInputFile(*options.file);
        if (!bytes) {
            throw ToolError(
                exitStatus::forReturnCode(SVX_ERR_MESSAGE_TOO_BIG),
                describeReturnCode(SVX_ERR_MESSAGE_TOO_BIG) + ": " +
                    (*options.file == "-" ? std::string("standard input") : *options.file) +
                    " holds more than " + std::to_string(longestReadMessage) + " bytes");
        }
        return *bytes;
    }
    if (options.hex) {
        if (options.hex->find_first_not_of(" :") == std::string::npos) {
            throw ToolError(exitStatus::usage, "--hex '" + *options.hex +
                                                   "': no digits; for the empty message give "
                                                   "the text ''");
        }
        std::optional<Bytes> bytes = parseHex(*options.hex);
        if (!bytes) {
            throw ToolError(exitStatus::usage,
                            "--hex: expected pairs of hexadecimal digits, e.g. 48 65 6C 6C 6F");
        }
        return *bytes;
    }
    return Bytes(options.text->begin(), options.text->end());
}

ImageFormat formatOf(const EncodeOptions& options) {
    if (options.output == "-" && options.format.empty()) {
        throw ToolError(exitStatus::usage, "-o -: name the image format with --format");
    }
    const ImageFormat format = chooseFormat(options.output, options.format);
    // SVG is text; the others would fill the terminal with bytes it takes for commands.
    if (options.output == "-" && format != ImageFormat::svg && ::isatty(STDOUT_FILENO) == 1) {
        throw ToolError(exitStatus::usage, std::string("-o -: standard output is a terminal, "
                                                       "not a place for ") +
                                               formatName(format) +
                                               " bytes; redirect it to a file or a pipe");
    }
    return format;
}

} // namespace

int runEncode(const EncodeOptions& options) {
    const ImageFormat format = formatOf(options);
    const ParamListBuilder params = buildParams(options.geometry);
    const Bytes message = messageOf(options);
    if (options.verify) {
        requireReaders(format);
    }
    const SymbolOutput output(format, options.geometry.resolution);

    const PluginSession session = PluginSession::open(options.geometry.plugin);
    const Encoder encoder = [&] {
        try {
            return Encoder(session.library.table());
        } catch (const HostError& error) {
            throw ToolError(exitStatus::forReturnCode(error.code()), error.what());
        }
    }();
    const GenerateResult result = encoder.generate(params.records(), message);
    if (result.code != SVX_OK) {
        std::fprintf(stderr, "svxhost: %s\n",
                     describeGenerateFailure(result.code, options.geometry.dialect,
                                             toGeometry(options.geometry))
                         .c_str());
        return exitStatus::forReturnCode(result.code);
    }
    const OutputTarget target = OutputTarget::resolve(options.output);
    const SymbolOutput::Written written =
        output.write(*result.image, target, message, options.verify);
    if (!options.quiet) {
        const std::string line = target.name + ": " + written.summary + "\n";
        if (target.isStandardOutput()) {
            std::fputs(line.c_str(), stderr);
        } else {
            writeStandardOutput(line);
        }
    }
    return exitStatus::success;
}

} // namespace svx::host
