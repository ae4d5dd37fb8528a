// SPDX-License-Identifier: Apache-2.0
// The names a shared library exports, read from its file: the ELF dynamic symbol table
// (DynamicSymbols.cpp) or the PE export table of a Windows DLL (DynamicSymbolsPe.cpp).
#pragma once

#include <string>
#include <vector>

namespace svx::test {

// Every symbol of the .dynsym section that is defined in the file (not undefined), by name,
// for 32- and 64-bit ELF files of the host's byte order. Throws std::runtime_error when the
// file is not such an ELF file.
std::vector<std::string> definedDynamicSymbols(const std::string& path);

} // namespace svx::test
