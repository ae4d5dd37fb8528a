// SPDX-License-Identifier: Apache-2.0
// Decoding of ECC 200 data codewords, written from the standard's code tables.
#include "fuzz/CodewordDecoder.h"

#include <string_view>

namespace svx::fuzz {
namespace {

enum class Mode { Ascii, C40, Text, X12, Base256, Done };

// The pad codeword at 1-based position p of the data codewords, after the first pad (129).
std::uint8_t padAt(std::size_t p) {
    const unsigned r = static_cast<unsigned>((149 * p) % 253) + 130;
    return static_cast<std::uint8_t>(r > 254 ? r - 254 : r);
}

// The 255-state randomising of Base 256 undone, for the codeword at 1-based position p.
std::uint8_t unrandomise255(std::uint8_t codeword, std::size_t p) {
    const int pseudo = static_cast<int>((149 * p) % 255) + 1;
    const int value = codeword - pseudo;
    return static_cast<std::uint8_t>(value >= 0 ? value : value + 256);
}

// Shift 2 of C40 and Text: values 0-26 are these punctuation characters.
constexpr std::string_view shift2Chars = "!\"#$%&'()*+,-./:;<=>?@[\\]^_";

class Reader {
public:
    explicit Reader(const CodewordStream& c) : cw(c) {}

    DecodedData run() {
        Mode mode = Mode::Ascii;
        while (pos < cw.size() && mode != Mode::Done && out.error.empty()) {
            switch (mode) {
            case Mode::Ascii:
                mode = ascii();
                break;
            case Mode::C40:
            case Mode::Text:
            case Mode::X12:
                mode = triplets(mode);
                break;
            case Mode::Base256:
                mode = base256();
                break;
            case Mode::Done:
                break;
            }
        }
        return std::move(out);
    }

private:
    void fail(std::string why) {
        if (out.error.empty()) {
            out.error = std::move(why) + " at codeword " + std::to_string(pos);
        }
    }

    void emit(unsigned value) {
        if (upperShift) {
            value += 128;
            upperShift = false;
        }
        if (value > 255) {
            fail("character above 255");
            return;
        }
        out.bytes.push_back(static_cast<std::uint8_t>(value));
    }

    Mode ascii() {
        const std::uint8_t c = cw[pos++];
        if (c >= 1 && c <= 128) {
            emit(c - 1u);
        } else if (c == 129) {
            // End of data: every later codeword must be the pad of its position.
            for (std::size_t p = pos; p < cw.size(); ++p) {
                if (cw[p] != padAt(p + 1)) {
                    pos = p;
                    fail("wrong pad codeword");
                    break;
                }
            }
            return Mode::Done;
        } else if (c >= 130 && c <= 229) {
            if (upperShift) {
                fail("upper shift before a digit pair");
            }
            emit('0' + (c - 130u) / 10);
            emit('0' + (c - 130u) % 10);
        } else if (c == 230) {
            return Mode::C40;
        } else if (c == 231) {
            return Mode::Base256;
        } else if (c == 235) {
            upperShift = true;
        } else if (c == 238) {
            return Mode::X12;
        } else if (c == 239) {
            return Mode::Text;
        } else if (c == 254 && pos == cw.size()) {
            // An unlatch that fills the last codeword of a triplet run, read as ASCII because
            // a single codeword was left.
        } else {
            fail("unexpected ASCII codeword " + std::to_string(c));
        }
        return Mode::Ascii;
    }

    // C40, Text and X12 pack three values into each pair of codewords. A single codeword left
    // at the end of the symbol is read as ASCII without an unlatch.
    Mode triplets(Mode mode) {
        if (cw.size() - pos == 1) {
            shift = 0;
            return Mode::Ascii;
        }
        if (cw[pos] == 254) {
            ++pos;
            shift = 0; // a shift value that only filled the last triplet selects nothing
            return Mode::Ascii;
        }
        const unsigned packed = cw[pos] * 256u + cw[pos + 1] - 1u;
        pos += 2;
        if (packed >= 64000) {
            fail("triplet value above 63999");
            return mode;
        }
        const unsigned values[3] = {packed / 1600, packed / 40 % 40, packed % 40};
        for (const unsigned v : values) {
            mode == Mode::X12 ? x12Value(v) : textValue(v, mode == Mode::Text);
        }
        return mode;
    }

    void x12Value(unsigned v) {
        if (v == 0) {
            emit('\r');
        } else if (v == 1) {
            emit('*');
        } else if (v == 2) {
            emit('>');
        } else if (v == 3) {
            emit(' ');
        } else if (v <= 13) {
            emit('0' + v - 4);
        } else {
            emit('A' + v - 14);
        }
    }

    void textValue(unsigned v, bool text) {
        const int set = shift;
        shift = 0;
        if (set == 0) {
            if (v <= 2) {
                shift = static_cast<int>(v) + 1;
            } else if (v == 3) {
                emit(' ');
            } else if (v <= 13) {
                emit('0' + v - 4);
            } else {
                emit((text ? 'a' : 'A') + v - 14);
            }
        } else if (set == 1) {
            v <= 31 ? emit(v) : fail("shift 1 value above 31");
        } else if (set == 2) {
            if (v < shift2Chars.size()) {
                emit(static_cast<unsigned char>(shift2Chars[v]));
            } else if (v == 30) {
                upperShift = true;
            } else {
                fail("unexpected shift 2 value " + std::to_string(v));
            }
        } else if (!text) {
            v <= 31 ? emit(96 + v) : fail("shift 3 value above 31");
        } else if (v == 0) {
            emit('`');
        } else if (v <= 26) {
            emit('A' + v - 1);
        } else if (v <= 31) {
            emit('{' + v - 27);
        } else {
            fail("shift 3 value above 31");
        }
    }

    Mode base256() {
        const std::size_t first = unrandomise255(cw[pos], pos + 1);
        ++pos;
        std::size_t length = first;
        if (first == 0) {
            length = cw.size() - pos;
        } else if (first >= 250) {
            if (pos == cw.size()) {
                fail("Base 256 length cut short");
                return Mode::Done;
            }
            length = 250 * (first - 249) + unrandomise255(cw[pos], pos + 1);
            ++pos;
        }
        if (length > cw.size() - pos) {
            fail("Base 256 field longer than the symbol");
            return Mode::Done;
        }
        for (std::size_t i = 0; i < length; ++i, ++pos) {
            out.bytes.push_back(unrandomise255(cw[pos], pos + 1));
        }
        return Mode::Ascii;
    }

    const CodewordStream& cw;
    std::size_t pos = 0;
    int shift = 0; // 0 for the basic set, or the pending shift set 1-3
    bool upperShift = false;
    DecodedData out;
};

} // namespace

DecodedData decodeCodewords(const CodewordStream& codewords) {
    DecodedData decoded = Reader(codewords).run();
    return decoded;
}

} // namespace svx::fuzz
