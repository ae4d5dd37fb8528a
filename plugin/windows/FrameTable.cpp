// SPDX-License-Identifier: Apache-2.0
// The unwinder's search for the frame description that covers a code address, in place of
// libgcc's frame registry.
//
// On 32-bit MinGW, exceptions unwind by the DWARF call-frame tables in .eh_frame. libgcc's
// unwinder asks _Unwind_Find_FDE for the description entry (FDE) of every return address it
// passes, and libgcc answers from a registry that each module fills at start-up through
// __register_frame_info. For a DLL that carries libgcc statically that registry goes wrong:
// - the start-up code of the C runtime (crtbegin.o) registers the tables with the shared
//   libgcc_s_dw2-1.dll whenever the process has one loaded, so in such a host the DLL's own
//   registry stays empty, its first exception finds no handler and the unwinder aborts;
// - the registry's lock is a semaphore created at the first registration and never closed, a
//   kernel handle left behind by every load.
// The DLL has one table, its own .eh_frame section, so nothing needs registering: the DLL is
// linked without crtbegin.o and crtend.o, and this lookup reads the section in place, through
// an index of it that the DLL entry builds at load; it takes no lock. Defining _Unwind_Find_FDE
// keeps libgcc's registry (unwind-dw2-fde.o) out of the link.
#include "plugin/windows/FrameTable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <windows.h>

#if !defined(__i386__) || defined(__SEH__) || defined(__USING_SJLJ_EXCEPTIONS__)
#error "the frame index serves 32-bit code that unwinds by DWARF tables"
#endif

extern "C" IMAGE_DOS_HEADER __ImageBase; // the linker's symbol for the DLL's own image

// A label in .eh_frame, where this object's contribution to the section starts: it lies between
// two entries of the section, and the section is found as the image's section that holds it.
asm(".section .eh_frame,\"dr\"\n"
    ".globl _svxEhFrameAnchor\n"
    "_svxEhFrameAnchor:\n"
    ".text\n");
extern "C" const unsigned char svxEhFrameAnchor[];

namespace {

// libgcc's struct dwarf_eh_bases: the bases of text- and data-relative pointers, and the start
// of the function the FDE describes.
struct EhBases {
    void* textBase;
    void* dataBase;
    void* function;
};

struct Bytes {
    const unsigned char* begin;
    const unsigned char* end;
};

// The image's section that holds the anchor, read from the PE headers the loader mapped.
Bytes ehFrameSection() noexcept {
    const auto* image = reinterpret_cast<const unsigned char*>(&__ImageBase);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + __ImageBase.e_lfanew);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    const std::uintptr_t anchor = reinterpret_cast<std::uintptr_t>(svxEhFrameAnchor) -
                                  reinterpret_cast<std::uintptr_t>(image);
    for (unsigned i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        const std::uintptr_t start = section->VirtualAddress;
        if (start <= anchor && anchor < start + section->Misc.VirtualSize) {
            return {image + start, image + start + section->Misc.VirtualSize};
        }
    }
    return {nullptr, nullptr};
}

// Pointer encodings of the DWARF exception tables (DW_EH_PE_*).
constexpr std::uint8_t encodingOmitted = 0xff;
constexpr std::uint8_t absolutePointer = 0x00;
constexpr std::uint8_t pcRelative = 0x10;
constexpr std::uint8_t alignedPointer = 0x50;

// Reads one entry's fields in order; any read past the entry's end makes it invalid, and the
// values read from then on are 0.
class Reader {
public:
    Reader(const unsigned char* begin, const unsigned char* end) noexcept : at_(begin), end_(end) {}

    bool valid() const noexcept { return valid_; }
    const unsigned char* position() const noexcept { return at_; }

    template <class T>
    T fixed() noexcept {
        T value{};
        if (!has(sizeof value)) {
            return T{};
        }
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return value;
    }

    std::uint8_t byte() noexcept { return fixed<std::uint8_t>(); }

    std::uintptr_t unsignedLeb() noexcept {
        std::uintptr_t value = 0;
        for (unsigned shift = 0;; shift += 7) {
            const std::uint8_t b = byte();
            if (shift < 8 * sizeof value) {
                value |= static_cast<std::uintptr_t>(b & 0x7f) << shift;
            }
            if (!valid_ || (b & 0x80) == 0) {
                return value;
            }
        }
    }

    std::uintptr_t signedLeb() noexcept {
        std::uintptr_t value = 0;
        unsigned shift = 0;
        std::uint8_t b = 0;
        do {
            b = byte();
            if (shift < 8 * sizeof value) {
                value |= static_cast<std::uintptr_t>(b & 0x7f) << shift;
            }
            shift += 7;
        } while (valid_ && (b & 0x80) != 0);
        if (shift < 8 * sizeof value && (b & 0x40) != 0) {
            value |= ~std::uintptr_t{0} << shift;
        }
        return value;
    }

    // A zero-terminated string, returned in place.
    const char* string() noexcept {
        const auto* text = reinterpret_cast<const char*>(at_);
        const void* zero = std::memchr(at_, 0, static_cast<std::size_t>(end_ - at_));
        if (zero == nullptr) {
            valid_ = false;
            at_ = end_;
            return "";
        }
        at_ = static_cast<const unsigned char*>(zero) + 1;
        return text;
    }

    // The raw value of an encoded pointer, by the encoding's low four bits; false for a format
    // that does not exist.
    bool encodedValue(std::uint8_t encoding, std::uintptr_t& value) noexcept {
        switch (encoding & 0x0f) {
        case 0x00:
            value = fixed<std::uintptr_t>();
            break;
        case 0x01:
            value = unsignedLeb();
            break;
        case 0x02:
            value = fixed<std::uint16_t>();
            break;
        case 0x03:
            value = fixed<std::uint32_t>();
            break;
        case 0x04:
            value = static_cast<std::uintptr_t>(fixed<std::uint64_t>());
            break;
        case 0x09:
            value = signedLeb();
            break;
        case 0x0a:
            value = static_cast<std::uintptr_t>(fixed<std::int16_t>());
            break;
        case 0x0b:
            value = static_cast<std::uintptr_t>(fixed<std::int32_t>());
            break;
        case 0x0c:
            value = static_cast<std::uintptr_t>(fixed<std::int64_t>());
            break;
        default:
            return false;
        }
        return valid_;
    }

    void skip(std::uintptr_t count) noexcept {
        if (has(count)) {
            at_ += count;
        }
    }

    void alignTo(std::size_t alignment) noexcept {
        const auto misalignment = reinterpret_cast<std::uintptr_t>(at_) % alignment;
        if (misalignment != 0) {
            skip(alignment - misalignment);
        }
    }

private:
    bool has(std::uintptr_t count) noexcept {
        if (static_cast<std::uintptr_t>(end_ - at_) < count) {
            valid_ = false;
            at_ = end_;
            return false;
        }
        return true;
    }

    const unsigned char* at_;
    const unsigned char* end_;
    bool valid_ = true;
};

// The encoding of the FDE pointers that a common information entry (CIE) declares, read from
// its augmentation ("zR", "zPLR" and so on), or encodingOmitted for one this lookup cannot
// read.
std::uint8_t fdeEncoding(const unsigned char* cie, const Bytes& section) noexcept {
    if (section.end - cie < 8) {
        return encodingOmitted;
    }
    Reader header(cie, section.end);
    const auto length = header.fixed<std::uint32_t>();
    if (length == 0 || length == 0xffffffffu ||
        static_cast<std::uint32_t>(section.end - header.position()) < length) {
        return encodingOmitted;
    }
    Reader entry(header.position(), header.position() + length);
    if (entry.fixed<std::uint32_t>() != 0) {
        return encodingOmitted; // not a CIE
    }
    const std::uint8_t version = entry.byte();
    const char* augmentation = entry.string();
    if (version != 1 && version != 3) {
        return encodingOmitted;
    }
    entry.unsignedLeb(); // code alignment
    entry.signedLeb();   // data alignment
    if (version == 1) {
        entry.byte(); // return address register
    } else {
        entry.unsignedLeb();
    }
    if (augmentation[0] == '\0') {
        return entry.valid() ? absolutePointer : encodingOmitted;
    }
    if (augmentation[0] != 'z') {
        return encodingOmitted;
    }
    entry.unsignedLeb(); // augmentation data length
    for (const char* letter = augmentation + 1; *letter != '\0' && entry.valid(); ++letter) {
        switch (*letter) {
        case 'R':
            return entry.byte();
        case 'L':
            entry.byte();
            break;
        case 'P': {
            const std::uint8_t personality = entry.byte();
            if ((personality & 0x70) == alignedPointer) {
                entry.alignTo(sizeof(void*));
            }
            std::uintptr_t ignored = 0;
            if (!entry.encodedValue(personality, ignored)) {
                return encodingOmitted;
            }
            break;
        }
        case 'S':
        case 'B':
            break;
        default:
            return encodingOmitted;
        }
    }
    return entry.valid() ? absolutePointer : encodingOmitted;
}

// Calls visit(fde, begin, range) for every FDE of the section that this lookup can read, in
// section order, until visit returns true.
template <class Visit>
void forEachFde(const Bytes& section, Visit&& visit) noexcept {
    const unsigned char* at = section.begin;
    const unsigned char* lastCie = nullptr;
    std::uint8_t lastEncoding = encodingOmitted;
    while (at != nullptr && section.end - at >= 8) {
        const unsigned char* const entryStart = at;
        Reader header(at, section.end);
        const auto length = header.fixed<std::uint32_t>();
        if (length == 0 || length == 0xffffffffu ||
            static_cast<std::uint32_t>(section.end - header.position()) < length) {
            return; // the terminator, a 64-bit entry (never in a 32-bit image) or a broken one
        }
        at = header.position() + length;
        Reader entry(header.position(), at);
        const unsigned char* const idField = entry.position();
        const auto cieOffset = entry.fixed<std::uint32_t>();
        if (cieOffset == 0 || cieOffset > static_cast<std::uintptr_t>(idField - section.begin)) {
            continue; // a CIE, or an FDE whose CIE pointer leaves the section
        }
        // FDEs follow their CIE, so most share the one read last.
        const unsigned char* const cie = idField - cieOffset;
        if (cie != lastCie) {
            lastCie = cie;
            lastEncoding = fdeEncoding(cie, section);
        }
        const std::uint8_t encoding = lastEncoding;
        const std::uint8_t application = encoding & 0x70;
        if (encoding == encodingOmitted ||
            (application != absolutePointer && application != pcRelative)) {
            continue;
        }
        const unsigned char* const beginField = entry.position();
        std::uintptr_t begin = 0;
        std::uintptr_t range = 0;
        if (!entry.encodedValue(encoding, begin) || !entry.encodedValue(encoding, range)) {
            continue;
        }
        // A function the linker discarded keeps its FDE with a start of 0.
        if (begin == 0) {
            continue;
        }
        if (application == pcRelative) {
            begin += reinterpret_cast<std::uintptr_t>(beginField);
        }
        if (visit(entryStart, begin, range)) {
            return;
        }
    }
}

// The FDEs by start address, for a binary search: built when the DLL is loaded and released
// when it is unloaded. A search of the section itself would make a throw about twenty times as
// slow.
struct IndexEntry {
    std::uintptr_t begin;
    std::uintptr_t range;
    const unsigned char* fde;
};
IndexEntry* indexEntries = nullptr;
std::size_t indexSize = 0;

const unsigned char* indexedFde(std::uintptr_t address, std::uintptr_t& begin) noexcept {
    const IndexEntry* const first = indexEntries;
    const IndexEntry* const end = first + indexSize;
    const IndexEntry* const after =
        std::upper_bound(first, end, address,
                         [](std::uintptr_t a, const IndexEntry& entry) { return a < entry.begin; });
    if (after == first) {
        return nullptr;
    }
    const IndexEntry& candidate = after[-1];
    if (address - candidate.begin >= candidate.range) {
        return nullptr;
    }
    begin = candidate.begin;
    return candidate.fde;
}

} // namespace

namespace svx::windows {

bool buildFrameIndex() noexcept {
    const Bytes section = ehFrameSection();
    std::size_t count = 0;
    forEachFde(section, [&](const unsigned char*, std::uintptr_t, std::uintptr_t) {
        ++count;
        return false;
    });
    if (count == 0) {
        return false; // the section was not found
    }
    auto* entries = static_cast<IndexEntry*>(std::malloc(count * sizeof(IndexEntry)));
    if (entries == nullptr) {
        return false;
    }
    std::size_t filled = 0;
    forEachFde(section, [&](const unsigned char* fde, std::uintptr_t begin, std::uintptr_t range) {
        entries[filled++] = {begin, range, fde};
        return filled == count;
    });
    std::sort(entries, entries + filled,
              [](const IndexEntry& a, const IndexEntry& b) { return a.begin < b.begin; });
    indexEntries = entries;
    indexSize = filled;
    return true;
}

void releaseFrameIndex() noexcept {
    std::free(indexEntries);
    indexEntries = nullptr;
    indexSize = 0;
}

} // namespace svx::windows

// libgcc's unwinder calls this with an address inside a function (a return address less one);
// the answer is the FDE that covers it, with the function's start in bases, or null. Nothing in
// the DLL throws before the index exists: the DLL entry builds it once the static objects,
// none of which throws, are constructed.
extern "C" const void* _Unwind_Find_FDE(void* pc, EhBases* bases) {
    std::uintptr_t begin = 0;
    const unsigned char* const fde = indexedFde(reinterpret_cast<std::uintptr_t>(pc), begin);
    if (fde != nullptr) {
        bases->textBase = nullptr;
        bases->dataBase = nullptr;
        bases->function = reinterpret_cast<void*>(begin);
    }
    return fde;
}
