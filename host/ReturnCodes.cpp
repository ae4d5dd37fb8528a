// SPDX-License-Identifier: Apache-2.0
// The table of return codes and their descriptions.
#include "host/ReturnCodes.h"

#include <svx/svx_interface.h>

namespace svx::host {

namespace {

// Maps return codes to a short name and a sentence through one constant array, so both public
// functions draw on the same row. Each looks its code up with find and supplies its own fallback
// when that gives null, so a code outside the array still yields text instead of an error.
struct CodeText {
    std::int32_t code;
    const char* name;
    const char* text;
};

// clang-format off
constexpr CodeText codeTexts[] = {
    {SVX_OK,                  "OK",                  "success"},
    {SVX_ERR_CREATE,          "ERR_CREATE",          "the plug-in could not create an object"},
    {SVX_ERR_PARAMETER,       "ERR_PARAMETER",       "a parameter is missing or of the wrong kind, or the encoder code is not \"encd\""},
    {SVX_ERR_ENCODER,         "ERR_ENCODER",         "the encoder failed"},
    {SVX_ERR_MESSAGE_TOO_BIG, "ERR_MESSAGE_TOO_BIG", "the message is too long for any square Data Matrix symbol"},
    {SVX_ERR_IMAGE_TOO_SMALL, "ERR_IMAGE_TOO_SMALL", "the requested image is too small for the symbol and its one-module quiet zone"},
    {SVX_ERR_RESOLUTION,      "ERR_RESOLUTION",      "the resolution is below 1 or not a number"},
    {SVX_ERR_WIDTH,           "ERR_WIDTH",           "the image width in pixels is out of range"},
    {SVX_ERR_HEIGHT,          "ERR_HEIGHT",          "the image height in pixels is out of range"},
    {SVX_ERR_XSYMWIDTH,       "ERR_XSYMWIDTH",       "the module size is below one pixel or out of range"},
    {SVX_ERR_INTERNAL,        "ERR_INTERNAL",        "the plug-in failed internally"},
};
// clang-format on

const CodeText* find(std::int32_t code) {
    // Compares values instead of indexing, so rows may stand in any order and codes may have gaps.
    // Were a code listed twice, the first row would win.
    for (const CodeText& entry : codeTexts) {
        if (entry.code == code) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

std::string describeReturnCode(std::int32_t code) {
    const CodeText* entry = find(code);
    // The number is added in both cases, since for an unlisted code it is the only clue to what
    // the plug-in returned.
    const std::string text = entry ? entry->text : "the plug-in returned an unknown code";
    return text + " (code " + std::to_string(code) + ")";
}

const char* returnCodeName(std::int32_t code) {
    const CodeText* entry = find(code);
    // Both results are string literals: they stay valid for the whole run and the caller must not
    // free them.
    return entry ? entry->name : "UNKNOWN";
}

} // namespace svx::host
