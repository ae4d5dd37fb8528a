// SPDX-License-Identifier: Apache-2.0
// Reading the dynamic symbol table of an ELF file, 32- or 64-bit.
#include "tests/plugin/DynamicSymbols.h"

#include <cstring>
#include <elf.h>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace svx::test {
namespace {

// Reads a T from any offset, or throws when it would run past the end of the file.
template <class T>
T readAt(const std::vector<char>& file, std::size_t offset) {
    // Testing the offset first keeps the unsigned subtraction from wrapping.
    if (offset > file.size() || file.size() - offset < sizeof(T)) {
        throw std::runtime_error("ELF file truncated");
    }
    T value;
    // The offset may not be aligned for T, so the bytes are copied rather than accessed through a
    // cast pointer.
    std::memcpy(&value, file.data() + offset, sizeof value);
    return value;
}

std::string nameAt(const std::vector<char>& file, std::size_t table, std::size_t offset) {
    const std::size_t start = table + offset;
    if (start >= file.size()) {
        throw std::runtime_error("ELF symbol name outside the file");
    }
    const char* begin = file.data() + start;
    // strnlen stops at the end of the file if the terminating zero is missing.
    return std::string(begin, strnlen(begin, file.size() - start));
}

// The ELF32 and ELF64 structs share their field names, so one body serves both classes.
template <class Ehdr, class Shdr, class Sym>
std::vector<std::string> definedSymbols(const std::vector<char>& file) {
    const auto header = readAt<Ehdr>(file, 0);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const auto section = readAt<Shdr>(file, header.e_shoff + i * header.e_shentsize);
        if (section.sh_type != SHT_DYNSYM) {
            continue;
        }
        // For a dynamic symbol table, sh_link is the index of the section holding its names.
        const auto strings =
            readAt<Shdr>(file, header.e_shoff + section.sh_link * header.e_shentsize);
        // An incomplete entry at the end is skipped: with 24-byte symbols, a size of 50 gives
        // offsets 0 and 24.
        for (std::size_t offset = 0; offset + sizeof(Sym) <= section.sh_size;
             offset += sizeof(Sym)) {
            const auto symbol = readAt<Sym>(file, section.sh_offset + offset);
            // Undefined entries are imports; a zero st_name means no name, as in the reserved
            // first entry.
            if (symbol.st_shndx != SHN_UNDEF && symbol.st_name != 0) {
                names.push_back(nameAt(file, strings.sh_offset, symbol.st_name));
            }
        }
    }
    return names;
}

} // namespace

std::vector<std::string> definedDynamicSymbols(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> file{std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};
    // The size is tested first, so the magic and the class byte below can be read directly.
    if (file.size() < EI_NIDENT || std::memcmp(file.data(), ELFMAG, SELFMAG) != 0) {
        throw std::runtime_error("not an ELF file: " + path);
    }
    switch (file[EI_CLASS]) {
    case ELFCLASS32:
        return definedSymbols<Elf32_Ehdr, Elf32_Shdr, Elf32_Sym>(file);
    case ELFCLASS64:
        return definedSymbols<Elf64_Ehdr, Elf64_Shdr, Elf64_Sym>(file);
    default:
        throw std::runtime_error("unknown ELF class: " + path);
    }
}

} // namespace svx::test
