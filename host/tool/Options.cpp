// Registering and interpreting the shared options of svxhost.
#include "host/tool/Options.h"

#include "host/HostError.h"
#include "host/tool/ExitStatus.h"
#include "host/tool/Length.h"
#include "host/tool/ToolError.h"

#include <CLI/CLI.hpp>
#include <cmath>

namespace svx::host {

namespace {

// Registers the shared options with CLI11 and turns their raw text into plug-in geometry, a
// parameter list or an image format. Lengths stay as typed until toGeometry, because their meaning
// depends on the resolution and the dialect, which may come later on the command line. Input that
// cannot be used becomes a ToolError with the usage status, naming the option or the output file.
Length readLength(const std::string& option, const std::string& text) {
    const std::optional<Length> length = parseLength(text);
    if (!length) {
        throw ToolError(exitStatus::usage, option + " '" + text +
                                               "': expected a length such as 4px, 0.25mm or "
                                               "0.01in (a bare number is inches)");
    }
    // Only an explicit px is tested: "2.5px" is refused, while "2.5" is a valid number of inches.
    if (length->unit == Length::Unit::pixels && std::floor(length->value) != length->value) {
        throw ToolError(exitStatus::usage,
                        option + " '" + text + "': an image has whole pixels only");
    }
    return *length;
}

} // namespace

// CLI11 keeps references to these fields and fills them during parsing, so options must outlive
// the parse. capture_default_str records the value held now for the help text, so defaults must be
// set before this call.
void addGeometryOptions(CLI::App& command, GeometryOptions& options) {
    command.add_option("--plugin", options.plugin,
                       "Plug-in file (default: the one beside svxhost, else the installed one)");
    command
        .add_option("--dialect", options.dialect,
                    "Parameter naming dialect the plug-in is driven in: 0, 1 or 2")
        ->check(CLI::IsMember({0, 1, 2}))
        ->capture_default_str();
    command.add_option("--resolution", options.resolution, "Resolution in dots per inch")
        ->capture_default_str();
    command
        .add_option("--width", options.width,
                    "Image width: 600px, 50mm or 2in; a bare number is inches (0: the symbol "
                    "and a one-module quiet zone)")
        ->type_name("LENGTH")
        ->capture_default_str();
    command.add_option("--height", options.height, "Image height, as --width (0: as for --width)")
        ->type_name("LENGTH")
        ->capture_default_str();
    command
        .add_option("--module", options.module,
                    "Module size: 4px, 0.25mm or 0.01in (default 3 pixels at 300 dpi); a bare "
                    "number is inches, or whole pixels in dialect 0")
        ->type_name("LENGTH");
}

void addFormatOption(CLI::App& command, std::string& format) {
    // Case is ignored here as it is in formatFromName, so "PNG" passes both.
    command.add_option("--format", format, "Image format: png, pbm or svg (default: by extension)")
        ->check(CLI::IsMember({"png", "pbm", "svg"}, CLI::ignore_case));
}

SymbolGeometry toGeometry(const GeometryOptions& options) {
    SymbolGeometry geometry;
    geometry.resolution = options.resolution;
    // 600px at 300 dpi becomes 2 inches. The default "0" stays 0, which asks for the size to
    // follow from the symbol.
    geometry.width = toInches(readLength("--width", options.width), options.resolution);
    geometry.height = toInches(readLength("--height", options.height), options.resolution);
    if (!options.module) {
        // Dialect 0 counts the module in pixels and the others in inches. The two defaults agree
        // at 300 dpi, where 0.01 inch is 3 pixels; at 600 dpi it is 6.
        geometry.moduleWidth = options.dialect == 0 ? 3.0 : 0.01;
        return geometry;
    }
    const Length module = readLength("--module", *options.module);
    // A bare "4" therefore means 4 pixels in dialect 0 but 4 inches otherwise, and 0.25mm is
    // rounded to whole pixels only in dialect 0.
    geometry.moduleWidth = options.dialect == 0 ? toPixels(module, options.resolution)
                                                : toInches(module, options.resolution);
    return geometry;
}

ParamListBuilder buildParams(const GeometryOptions& options) {
    // Kept outside the try because these errors already name their own option; the handler below
    // blames --module.
    const SymbolGeometry geometry = toGeometry(options);
    try {
        return buildDialectParams(options.dialect, geometry);
    } catch (const HostError& error) {
        throw ToolError(exitStatus::usage, std::string("--module: ") + error.what());
    }
}

ImageFormat chooseFormat(const std::filesystem::path& output, const std::string& format) {
    const std::optional<ImageFormat> chosen =
        format.empty() ? formatFromExtension(output) : formatFromName(format);
    if (!chosen) {
        throw ToolError(exitStatus::usage, "cannot tell the image format of '" + output.string() +
                                               "': name it .png, .pbm or .svg, or use --format");
    }
    return *chosen;
}

} // namespace svx::host
