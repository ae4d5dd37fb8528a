// SPDX-License-Identifier: Apache-2.0
// Mapping plug-in return codes to exit statuses, and their description.
#include "host/tool/ExitStatus.h"

#include "host/ReturnCodes.h"

#include <svx/svx_interface.h>

namespace svx::host::exitStatus {

// Turns plug-in return codes into exit statuses and builds the help table from the same mapping. A
// named code from 1 to 29 is added to codeBase, so 9 becomes 19; zero, negative, larger or unnamed
// codes become 40. The range check keeps the sums between 11 and 39, clear of the fixed statuses.
int forReturnCode(std::int32_t code) {
    const std::string name = returnCodeName(code);
    return code > 0 && code < 30 && name != "UNKNOWN" ? codeBase + code : unknownCode;
}

std::string describeAll() {
    std::string text = "Exit status:\n"
                       "   0  success\n"
                       "   1  unexpected failure of the tool\n"
                       "   2  bad command line\n"
                       "   3  the plug-in cannot be loaded or set up, or breaks the interface\n"
                       "   4  an output file, folder or standard output cannot be written\n"
                       "   5  an input file, or standard input, cannot be read\n"
                       "   6  verification failed: a reader read other bytes or nothing\n"
                       "   7  verification asked for, but no reader is built in\n"
                       "   8  batch: one or more messages failed\n";
    for (const std::int32_t code :
         {SVX_ERR_CREATE, SVX_ERR_PARAMETER, SVX_ERR_ENCODER, SVX_ERR_MESSAGE_TOO_BIG,
          SVX_ERR_IMAGE_TOO_SMALL, SVX_ERR_RESOLUTION, SVX_ERR_WIDTH, SVX_ERR_HEIGHT,
          SVX_ERR_XSYMWIDTH, SVX_ERR_INTERNAL}) {
        const int status = forReturnCode(code);
        text += "  " + std::to_string(status) + "  " + describeReturnCode(code) + "\n";
    }
    text +=
        "  " + std::to_string(unknownCode) + "  the plug-in returned a code it does not define\n";
    text +=
        " 129  batch: stopped by SIGHUP (130 SIGINT, 131 SIGQUIT, 143 SIGTERM); summary so far\n";
    return text;
}

} // namespace svx::host::exitStatus
