// SPDX-License-Identifier: Apache-2.0
// Reading the export names of a PE file (a Windows DLL), 32- or 64-bit: the Windows side of
// definedDynamicSymbols.
#include "tests/plugin/DynamicSymbols.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace svx::test {
namespace {

// Offsets and sizes of the PE/COFF format, little-endian throughout.
constexpr std::size_t dosPeOffset = 0x3C;  // e_lfanew: where the "PE\0\0" signature is
constexpr std::size_t coffHeaderSize = 20; // after the signature
constexpr std::size_t sectionHeaderSize = 40;
// The two kinds of optional header, for 32-bit and 64-bit images. They differ in length before the
// data directories.
constexpr std::uint16_t pe32Magic = 0x10B;
constexpr std::uint16_t pe32PlusMagic = 0x20B;

// Holds the whole file and checks the bounds of every read, so a damaged offset ends in an
// exception instead of a read outside the buffer.
class PeFile {
public:
    explicit PeFile(std::vector<char> bytes) : file_(std::move(bytes)) {}

    template <class T>
    T at(std::size_t offset) const {
        // The first test keeps the subtraction from wrapping for an offset beyond the end.
        if (offset > file_.size() || file_.size() - offset < sizeof(T)) {
            throw std::runtime_error("PE file truncated");
        }
        T value;
        // Copies because the offset may be unaligned. The bytes are taken in host order, so the
        // host must be little-endian like the format.
        std::memcpy(&value, file_.data() + offset, sizeof value);
        return value;
    }

    std::string nameAt(std::size_t offset) const {
        if (offset >= file_.size()) {
            throw std::runtime_error("PE export name outside the file");
        }
        const char* begin = file_.data() + offset;
        // The length is capped at the end of the file, in case the terminating zero is missing.
        return std::string(begin, strnlen(begin, file_.size() - offset));
    }

    std::size_t size() const noexcept { return file_.size(); }

private:
    std::vector<char> file_;
};

// The file offset of a relative virtual address, through the section that holds it.
std::size_t fileOffset(const PeFile& pe, std::size_t sections, std::uint16_t count,
                       std::uint32_t rva) {
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t section = sections + i * sectionHeaderSize;
        const auto virtualSize = pe.at<std::uint32_t>(section + 8);
        const auto virtualAddress = pe.at<std::uint32_t>(section + 12);
        const auto rawSize = pe.at<std::uint32_t>(section + 16);
        const auto rawOffset = pe.at<std::uint32_t>(section + 20);
        // The two sizes may differ through padding or zero-filled data, so the larger one bounds
        // the section.
        const std::uint32_t extent = virtualSize > rawSize ? virtualSize : rawSize;
        // The lower bound is tested first, as the unsigned difference would wrap below it.
        // Example: with virtualAddress 0x2000 and rawOffset 0x600, rva 0x2010 maps to 0x610.
        if (rva >= virtualAddress && rva - virtualAddress < extent) {
            return std::size_t{rawOffset} + (rva - virtualAddress);
        }
    }
    throw std::runtime_error("PE address in no section");
}

} // namespace

std::vector<std::string> definedDynamicSymbols(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const PeFile pe{
        std::vector<char>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
    // The size test makes an empty or one-byte file report "not a PE file" rather than
    // "truncated".
    if (pe.size() < 2 || pe.at<std::uint16_t>(0) != 0x5A4D) { // "MZ"
        throw std::runtime_error("not a PE file: " + path);
    }
    const std::size_t signature = pe.at<std::uint32_t>(dosPeOffset);
    if (pe.at<std::uint32_t>(signature) != 0x00004550) { // "PE\0\0"
        throw std::runtime_error("not a PE file: " + path);
    }
    const std::size_t coff = signature + 4;
    const auto sectionCount = pe.at<std::uint16_t>(coff + 2);
    const auto optionalSize = pe.at<std::uint16_t>(coff + 16);
    const std::size_t optional = coff + coffHeaderSize;
    // The section table follows the optional header, whose length is taken from the file because
    // it varies.
    const std::size_t sections = optional + optionalSize;

    // The export table is the first data directory; where the directories start depends on
    // the optional header's kind.
    const auto magic = pe.at<std::uint16_t>(optional);
    const std::size_t directories = magic == pe32Magic       ? optional + 96
                                    : magic == pe32PlusMagic ? optional + 112
                                                             : 0;
    // Zero can only mean an unknown kind, since a real directory offset is at least 96.
    if (directories == 0) {
        throw std::runtime_error("unknown PE optional header: " + path);
    }
    const auto exportRva = pe.at<std::uint32_t>(directories);
    std::vector<std::string> names;
    // An image without an export table is valid and gives an empty list.
    if (exportRva == 0) {
        return names;
    }
    const std::size_t exports = fileOffset(pe, sections, sectionCount, exportRva);
    // In the export directory, offset 24 holds the number of names and offset 32 the address of
    // the name table. Exports by ordinal alone have no entry there and are not listed.
    const auto nameCount = pe.at<std::uint32_t>(exports + 24);
    const std::size_t nameTable =
        fileOffset(pe, sections, sectionCount, pe.at<std::uint32_t>(exports + 32));
    for (std::uint32_t i = 0; i < nameCount; ++i) {
        // Table entries are 4-byte addresses. Widening i first keeps the product from wrapping at
        // 32 bits where size_t is larger.
        const auto nameRva = pe.at<std::uint32_t>(nameTable + 4 * std::size_t{i});
        // Each name's address is resolved separately, so names need not lie in the table's
        // section.
        names.push_back(pe.nameAt(fileOffset(pe, sections, sectionCount, nameRva)));
    }
    return names;
}

} // namespace svx::test
