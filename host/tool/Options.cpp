// Registering and interpreting the shared options of svxhost.
#include "host/tool/Options.h"

#include "host/tool/ExitStatus.h"
#include "host/tool/ToolError.h"

#include <CLI/CLI.hpp>

namespace svx::host {

void addGeometryOptions(CLI::App& command, GeometryOptions& options) {
    command.add_option("--plugin", options.plugin,
                       "Plug-in file (default: the one beside svxhost, else the installed one)");
    command.add_option("--dialect", options.dialect, "Parameter naming dialect: 0, 1 or 2")
        ->check(CLI::IsMember({0, 1, 2}))
        ->capture_default_str();
    command.add_option("--resolution", options.resolution, "Resolution in dots per inch")
        ->capture_default_str();
    command
        .add_option("--width", options.width,
                    "Image width in inches (0: the symbol and a one-module quiet zone)")
        ->capture_default_str();
    command.add_option("--height", options.height, "Image height in inches (0: as for --width)")
        ->capture_default_str();
    command.add_option("--module", options.module,
                       "Module size: inches in dialects 1 and 2 (default 0.01), whole pixels in "
                       "dialect 0 (default 3)");
}

void addFormatOption(CLI::App& command, std::string& format) {
    command.add_option("--format", format, "Image format: png, pbm or svg (default: by extension)")
        ->check(CLI::IsMember({"png", "pbm", "svg"}, CLI::ignore_case));
}

SymbolGeometry toGeometry(const GeometryOptions& options) {
    SymbolGeometry geometry;
    geometry.resolution = options.resolution;
    geometry.width = options.width;
    geometry.height = options.height;
    geometry.moduleWidth = options.module.value_or(options.dialect == 0 ? 3.0 : 0.01);
    return geometry;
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
