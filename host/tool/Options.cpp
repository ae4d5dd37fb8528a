// SPDX-License-Identifier: Apache-2.0
// Registering and interpreting the shared options of svxhost.
#include "host/tool/Options.h"

#include "host/HostError.h"
#include "host/tool/ExitStatus.h"
#include "host/tool/Length.h"
#include "host/tool/NamePattern.h"
#include "host/tool/NumberText.h"
#include "host/tool/ToolError.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <limits>

namespace svx::host {

namespace {

// A length with its unit. A bare number is refused, since no unit is safe to guess (a module
// of 4 inches is a 14,400-pixel image), except where it can mean one thing only: 0 for an image
// side, and whole pixels for the dialect-0 module, which that dialect counts in pixels.
Length readLength(const std::string& option, const std::string& text, bool bareIsPixels = false) {
    const std::optional<Length> length = parseLength(text);
    if (!length) {
        throw ToolError(exitStatus::usage, option + " '" + printableName(text) +
                                               "': expected a length such as 4px, 0.25mm or "
                                               "0.01in");
    }
    if (length->unit == Length::Unit::bare && bareIsPixels) {
        // The number is relabelled as pixels here, before the missing-unit test below would refuse
        // it; "4" becomes 4px.
        return Length{length->value, Length::Unit::pixels};
    }
    // Zero is the same length in every unit, so it passes without one. The "0" defaults of width
    // and height depend on this.
    if (length->unit == Length::Unit::bare && length->value != 0.0) {
        // Pixels are whole, so only a whole number is offered as pixels.
        const bool whole = std::floor(length->value) == length->value;
        // The text can be quoted as it is, since parseLength has accepted it and it holds only
        // digits, a point and a known unit. "4" is answered with "4px?", "0.25" with "0.25in?".
        throw ToolError(exitStatus::usage, option + " '" + text +
                                               "': a length needs its unit: did you mean " + text +
                                               (whole ? "px? (or mm, or in)" : "in? (or mm)"));
    }
    // Only a length given in px is held to whole numbers, so "2.5px" is refused while "2.5mm"
    // passes and is converted later.
    if (length->unit == Length::Unit::pixels && std::floor(length->value) != length->value) {
        throw ToolError(exitStatus::usage,
                        option + " '" + text + "': an image has whole pixels only");
    }
    return *length;
}

} // namespace

CLI::Validator wholeNumberIn(std::uint64_t min, std::uint64_t max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            // parseWhole already enforces max, so only the lower bound is left to test. An empty
            // string tells CLI11 that the text is accepted; any other string is the error shown.
            const std::optional<std::uint64_t> value = parseWhole(text, max);
            if (value && *value >= min) {
                return "";
            }
            // The largest value of either type means there is no real upper limit, so the message
            // leaves it out. Both are tested because std::size_t may be narrower than 64 bits.
            // With bounds 0 and 2 the text reads "from 0 to 2".
            const std::string range =
                max == std::numeric_limits<std::uint64_t>::max() ||
                        max == std::numeric_limits<std::size_t>::max()
                    ? std::to_string(min) + " or more"
                    : "from " + std::to_string(min) + " to " + std::to_string(max);
            return "'" + printableName(text) + "': expected a whole number " + range;
        },
        "");
}

CLI::Validator nonEmptyPath() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return text.empty() ? "an empty path names no file" : "";
        },
        "");
}

void addGeometryOptions(CLI::App& command, GeometryOptions& options) {
    // CLI11 keeps references to these fields and writes to them while parsing, so options must
    // outlive command.
    command
        .add_option("--plugin", options.plugin,
                    "Plug-in file (default: the one beside svxhost, else the installed one)")
        ->check(nonEmptyPath());
    command
        .add_option("--dialect", options.dialect,
                    "Parameter naming dialect the plug-in is driven in: 0, 1 or 2")
        ->check(wholeNumberIn(0, 2))
        ->capture_default_str();
    command.add_option("--resolution", options.resolution, "Resolution in dots per inch")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // Zero passes parseDecimal but has to be refused here, because toInches divides
                // pixel lengths by the resolution.
                const std::optional<double> value = parseDecimal(text);
                return value && *value > 0.0 ? ""
                                             : "'" + printableName(text) +
                                                   "': expected a number of dots per inch "
                                                   "above 0, such as 300 or 1200";
            },
            ""))
        ->capture_default_str();
    // Width and height stay text until toGeometry, since a length in pixels needs the resolution,
    // which may come later on the command line.
    command
        .add_option("--width", options.width,
                    "Image width: 600px, 50mm or 2in (0: the symbol and a one-module quiet "
                    "zone)")
        ->type_name("LENGTH")
        ->capture_default_str();
    command
        .add_option("--height", options.height,
                    "Image height: 600px, 50mm or 2in (0: the symbol and a one-module quiet "
                    "zone, whatever --width is)")
        ->type_name("LENGTH")
        ->capture_default_str();
    // No default is captured here: an absent module stays an empty optional, from which toGeometry
    // picks the default that suits the dialect.
    command
        .add_option("--module", options.module,
                    "Module size: 4px, 0.25mm or 0.01in (default 3 pixels at 300 dpi); in "
                    "dialect 0 a bare number is whole pixels")
        ->type_name("LENGTH");
}

void addFormatOption(CLI::App& command, std::string& format) {
    command.add_option("--format", format, "Image format: png, pbm or svg (default: by extension)")
        ->check(CLI::IsMember({"png", "pbm", "svg"}, CLI::ignore_case));
}

SymbolGeometry toGeometry(const GeometryOptions& options) {
    SymbolGeometry geometry;
    geometry.resolution = options.resolution;
    // Both sides end up in inches whatever the dialect: 600px at 300 dpi is 2, and 50mm is about
    // 1.97 at any resolution.
    geometry.width = toInches(readLength("--width", options.width), options.resolution);
    geometry.height = toInches(readLength("--height", options.height), options.resolution);
    if (!options.module) {
        // The dialect-0 default is a pixel count and stays 3 at any resolution. The other default
        // is in inches, so its pixel size grows with the resolution: 3 at 300 dpi, 6 at 600 dpi.
        geometry.moduleWidth = options.dialect == 0 ? 3.0 : 0.01;
        return geometry;
    }
    const Length module = readLength("--module", *options.module, options.dialect == 0);
    // The unit of moduleWidth depends on the dialect. At 300 dpi, 0.25mm becomes 3 whole pixels in
    // dialect 0, but stays about 0.00984 inches, unrounded, in the others.
    geometry.moduleWidth = options.dialect == 0 ? toPixels(module, options.resolution)
                                                : toInches(module, options.resolution);
    return geometry;
}

ParamListBuilder buildParams(const GeometryOptions& options) {
    // Kept outside the try block because errors from toGeometry already name their option; only a
    // HostError from building the parameters is reported as a --module problem.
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
    // A given --format decides alone and the extension is not consulted, so "out.png" with svg is
    // SVG. An unknown extension without --format ends here.
    if (!chosen) {
        throw ToolError(exitStatus::usage, "cannot tell the image format of '" + output.string() +
                                               "': name it .png, .pbm or .svg, or use --format");
    }
    return *chosen;
}

} // namespace svx::host
