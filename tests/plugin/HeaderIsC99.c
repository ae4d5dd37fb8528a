/* SPDX-License-Identifier: Apache-2.0 */
/* Compiles the public header as strict C99 and uses each of its types once. */
#include <svx/svx_interface.h>

int svxHeaderIsC99(const SVXInterfaceTable* table, SVXGetInterfaceFn entry);

int svxHeaderIsC99(const SVXInterfaceTable* table, SVXGetInterfaceFn entry) {
    SVXGenParamRecord record = {{0}, SVX_PARAM_REAL, 0, {0}, 0, 0};
    SVXMessageRecord message = {0, 0};
    SVXImageRecord image = {0, 0, 0, 0, 0, 0};
    record.value.real = 1.0;
    return table->generate(0, &record, 1, &message, &image) == SVX_OK &&
           entry(SVX_INTERFACE_VERSION, 0, 0) != 0;
}
