// SPDX-License-Identifier: Apache-2.0
// The command-line options of svxhost's commands, and their registration with CLI11.
#pragma once

#include "host/DialectParams.h"
#include "host/ParamListBuilder.h"
#include "host/tool/ImageFiles.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace CLI {
class App;
class Validator;
} // namespace CLI

namespace svx::host {

// Where the plug-in is and how the image is sized. Lengths are as the user typed them (see
// Length.h); a bare number other than 0 is refused, except the dialect-0 module, which is whole
// pixels.
struct GeometryOptions {
    std::string plugin; // empty: the plug-in beside the executable
    int dialect = 1;
    double resolution = 300.0; // dots per inch
    std::string width = "0";
    std::string height = "0";
    std::optional<std::string> module; // default 0.01 in (3 pixels at 300 dpi); dialect 0: 3 px
};

struct EncodeOptions {
    GeometryOptions geometry;
    std::optional<std::string> text;
    std::optional<std::string> file;
    std::optional<std::string> hex;
    std::string output;
    std::string format; // empty: by the output's extension
    bool verify = false;
    bool quiet = false;
};

struct BatchOptions {
    GeometryOptions geometry;
    std::string input = "-";
    bool csv = false;
    std::string messageColumn = "message";
    std::string nameColumn;
    std::string folder;
    std::optional<std::string> name; // default symbol-%06d with the extension of --format
    std::string format;
    unsigned threads = 0; // 0: one per core
    bool verify = false;
    std::size_t verifyEvery = 0;
    bool quiet = false;
};

// Checks of an option's text before CLI11 converts it, so that every numeric option reads its
// number as NumberText.h does and a refusal names the option: a whole number in [min, max],
// and a path that is not empty.
CLI::Validator wholeNumberIn(std::uint64_t min, std::uint64_t max);
CLI::Validator nonEmptyPath();

void addGeometryOptions(CLI::App& command, GeometryOptions& options);
void addFormatOption(CLI::App& command, std::string& format);

// The geometry the dialect helpers take, lengths converted to the dialect's units and the
// module's default filled in. Throws ToolError (usage) naming the option of a length it cannot
// read, or a pixel count that is not whole.
SymbolGeometry toGeometry(const GeometryOptions& options);

// The parameter list for these options; throws ToolError (usage) as toGeometry does, or when the
// dialect cannot express the module size.
ParamListBuilder buildParams(const GeometryOptions& options);

// The format named by --format, else by the file's extension. Throws ToolError (usage) when
// neither names one.
ImageFormat chooseFormat(const std::filesystem::path& output, const std::string& format);

} // namespace svx::host
