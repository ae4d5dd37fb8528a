// svxhost encode: one message into one image file.
#include "host/Encoder.h"
#include "host/HostError.h"
#include "host/ReturnCodes.h"
#include "host/tool/Commands.h"
#include "host/tool/ExitStatus.h"
#include "host/tool/MessageInput.h"
#include "host/tool/PluginSession.h"
#include "host/tool/SymbolOutput.h"
#include "host/tool/ToolError.h"
#include "host/tool/Verifier.h"

#include <cstdio>

namespace svx::host {

namespace {

Bytes messageOf(const EncodeOptions& options) {
    if (options.file) {
        return readInputFile(*options.file);
    }
    if (options.hex) {
        std::optional<Bytes> bytes = parseHex(*options.hex);
        if (!bytes) {
            throw ToolError(exitStatus::usage,
                            "--hex: expected pairs of hexadecimal digits, e.g. 48 65 6C 6C 6F");
        }
        return *bytes;
    }
    const std::string& text = options.text.value_or("");
    return Bytes(text.begin(), text.end());
}

} // namespace

int runEncode(const EncodeOptions& options) {
    const ImageFormat format = chooseFormat(options.output, options.format);
    const SymbolGeometry geometry = toGeometry(options.geometry);
    ParamListBuilder params = [&] {
        try {
            return buildDialectParams(options.geometry.dialect, geometry);
        } catch (const HostError& error) {
            throw ToolError(exitStatus::usage, std::string("--module: ") + error.what());
        }
    }();
    const Bytes message = messageOf(options);
    if (options.verify) {
        requireReaders();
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
        std::fprintf(stderr, "svxhost: %s\n", describeReturnCode(result.code).c_str());
        return exitStatus::forReturnCode(result.code);
    }
    const SymbolOutput::Written written =
        output.write(*result.image, options.output, message, options.verify);
    if (!options.quiet) {
        std::printf("%s: %s\n", options.output.c_str(), written.summary.c_str());
    }
    return exitStatus::success;
}

} // namespace svx::host
