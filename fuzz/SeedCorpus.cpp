// SPDX-License-Identifier: Apache-2.0
// Writes the seed corpora of the fuzz targets: the requests and messages of the test suite.
//
// Usage: svx_fuzz_seeds DIR (normally fuzz/corpus). The files it writes are committed; run it
// again after changing the record layout of FuzzRecords or of a target's input.
#include "fuzz/FuzzRecords.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using svx::fuzz::SeedWriter;

// Builds named byte strings in memory and writes each one as a file, in one directory per fuzz
// target below the given root. messages supplies the texts to encode and requests the parameter
// records; main writes them separately for the first two targets and joins them, behind a flags
// byte, for the table target. The seed's name becomes the file name, so two seeds with the same
// name in one directory would leave only the later one.
struct Seed {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Takes the characters without a terminating zero, which would otherwise become part of the
// message.
std::vector<std::uint8_t> text(std::string_view s) {
    return {s.begin(), s.end()};
}

std::vector<Seed> messages() {
    std::vector<Seed> out{
        {"empty", {}},
        {"a", text("A")},
        {"digits6", text("123456")},
        {"abc_upper", text("ABC")},
        {"abc_lower", text("abc")},
        {"abcd", text("ABCD")},
        {"nine_letters", text("ABCDEFGHI")},
        {"ten_letters", text("ABCDEFGHIJ")},
        {"thirteen_letters", text("ABCDEFGHIJKLM")},
        {"hello_world", text("HELLO WORLD")},
        {"hello_world_lower", text("hello world")},
        {"abc_bang", text("ABC!")},
        {"x12_set", text("ABC*>\r123 XYZ")},
        {"shifted_a", {193, 66, 67}},
        {"three_128", {128, 128, 128}},
        {"three_225", {225, 225, 225}},
        {"punctuation", text("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~")},
        {"controls", {0, 1, 2, 9, 10, 13, 27, 31, 127}},
        {"digits_odd", text("1234567")},
        {"mixed", text("Data Matrix 2026, ECC 200!")},
    };
    std::vector<std::uint8_t> all(256);
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and never end the loop.
    for (int i = 0; i < 256; ++i) {
        all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    out.push_back({"all_bytes", all});
    out.push_back({"high_bytes", std::vector<std::uint8_t>(300, 0xE9)});
    out.push_back({"letters_800", std::vector<std::uint8_t>(800, 'A')});
    // Digits pack two to a codeword: 3116 make 1558, the data capacity of the largest square
    // symbol, and 3118 make one too many.
    out.push_back({"digits_3116", std::vector<std::uint8_t>(3116, '7')}); // fills 144 x 144
    out.push_back({"digits_3118", std::vector<std::uint8_t>(3118, '7')}); // fits no symbol
    return out;
}

// Records only; the table target adds its header in front and the message after them.
std::vector<Seed> requests() {
    std::vector<Seed> out;
    // In each request below, the number passed to count equals the number of records chained after
    // it; keep the two in step when adding a record.
    const auto add = [&](std::string name, SeedWriter w) { out.push_back({name, w.out}); };
    // The marker in "Type" selects dialect 0, so the module is the Integer 3, in pixels. Zero
    // width and height ask for the default image size.
    add("dialect0", SeedWriter{}
                        .count(5)
                        .bytes("Type", "ScrivlaneData")
                        .real("Width", 0.0)
                        .real("Height", 0.0)
                        .real("Resolution", 300.0)
                        .integer("XSymWidth", 3));
    // With no "Type" and no codeword-count names the dialect is 1, and the module is 0.01 x 300 =
    // 3 pixels.
    add("dialect1", SeedWriter{}
                        .count(4)
                        .real("Width", 0.0)
                        .real("Height", 0.0)
                        .real("Resolution", 300.0)
                        .real("moduleWidth", 0.01));
    // The two codeword-count names together select dialect 2. "Resolution" is left out, so its
    // default of 300 applies and the module is again 3 pixels.
    add("dialect2", SeedWriter{}
                        .count(5)
                        .integer("nCodeWordCol", 0)
                        .integer("nCodeWordRow", 0)
                        .real("Width", 0.0)
                        .real("Height", 0.0)
                        .real("XSymWidth", 0.01));
    // Gives an image of 100 x 50 pixels with modules of 2. A 10-module symbol is 20 pixels wide,
    // leaving margins of 40 at the left and 15 at the top.
    add("explicit_size", SeedWriter{}
                             .count(4)
                             .real("Width", 1.0)
                             .real("Height", 0.5)
                             .real("Resolution", 100.0)
                             .real("moduleWidth", 0.02));
    add("resolution_below_one", SeedWriter{}
                                    .count(4)
                                    .real("Width", 0.0)
                                    .real("Height", 0.0)
                                    .real("Resolution", 0.999)
                                    .real("moduleWidth", 0.01));
    // 0.3 pixels round to 0, so the module width is refused although the resolution is valid.
    add("module_below_pixel", SeedWriter{}
                                  .count(4)
                                  .real("Width", 0.0)
                                  .real("Height", 0.0)
                                  .real("Resolution", 300.0)
                                  .real("moduleWidth", 0.001));
    // The width becomes 15 pixels, less than the 30 that even a 10-module symbol needs at 3 pixels
    // a module.
    add("image_too_small", SeedWriter{}
                               .count(4)
                               .real("Width", 0.05)
                               .real("Height", 0.0)
                               .real("Resolution", 300.0)
                               .real("moduleWidth", 0.01));
    // A "Type" that is not a byte string leaves no dialect, so the reader's constructor must fail.
    add("type_integer", SeedWriter{}.count(2).integer("Type", 5).real("Width", 0.0));
    // An empty list still builds and counts as dialect 1; the failure comes later, when
    // "Resolution" is not found.
    add("no_records", SeedWriter{}.count(0));
    // The first "Width" wins, and as an Integer it fails the read as a Real although a valid Real
    // follows. A reader that took the last record would give another answer.
    add("duplicates", SeedWriter{}
                          .count(6)
                          .integer("Width", 5)
                          .real("Width", 0.0)
                          .real("Height", 0.0)
                          .real("Resolution", 300.0)
                          .real("moduleWidth", 0.01)
                          .real("moduleWidth", 0.5));
    // Both sides fit 32 bits, but 125000 bytes a row times 1000000 rows do not, so the byte count
    // is what fails.
    add("tera_pixel", SeedWriter{}
                          .count(4)
                          .real("Width", 1e6)
                          .real("Height", 1e6)
                          .real("Resolution", 1.0)
                          .real("moduleWidth", 1.0));
    add("width_beyond_int32", SeedWriter{}
                                  .count(4)
                                  .real("Width", 1e10)
                                  .real("Height", 0.0)
                                  .real("Resolution", 1.0)
                                  .real("moduleWidth", 1.0));
    // The module itself is the largest 32-bit value and is accepted; the default width computed
    // from it is what goes out of range.
    add("huge_module", SeedWriter{}
                           .count(5)
                           .bytes("Type", "ScrivlaneData")
                           .real("Width", 0.0)
                           .real("Height", 0.0)
                           .real("Resolution", 1.0)
                           .integer("XSymWidth", 2147483647));
    // "Resolution" is optional in dialect 2, so an Integer there is passed over for the default:
    // the module is 3 pixels from 300, not 6 from 600.
    add("dialect2_integer_resolution", SeedWriter{}
                                           .count(6)
                                           .integer("nCodeWordCol", 0)
                                           .integer("nCodeWordRow", 0)
                                           .integer("Resolution", 600)
                                           .real("Width", 0.0)
                                           .real("Height", 0.0)
                                           .real("XSymWidth", 0.01));
    // The explicit length of 14 keeps the trailing zero, which a plain literal would lose. The
    // value then differs from the 13-byte marker and the dialect is 1, hence "moduleWidth".
    add("marker_with_zero", SeedWriter{}
                                .count(5)
                                .bytes("Type", std::string_view("ScrivlaneData\0", 14))
                                .real("Width", 0.0)
                                .real("Height", 0.0)
                                .real("Resolution", 300.0)
                                .real("moduleWidth", 0.01));
    return out;
}

void write(const std::filesystem::path& dir, const Seed& seed) {
    std::filesystem::create_directories(dir);
    // Binary mode keeps bytes such as 10 and 13 unchanged on every platform, and truncation leaves
    // no tail of a longer file from an earlier run.
    std::ofstream out(dir / seed.name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(seed.bytes.data()),
              static_cast<std::streamsize>(seed.bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: svx_fuzz_seeds DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::vector<Seed> texts = messages();
    for (const Seed& m : texts) {
        write(root / "EncoderFuzzer", m);
    }
    const std::vector<std::string_view> shortMessages{"A", "123456", "HELLO WORLD", "abc"};
    std::size_t n = 0;
    for (const Seed& r : requests()) {
        // This target gets the bare records, with no flags byte in front.
        write(root / "ParamsFuzzer", r);
        // Table target: a flags byte (plug-in created, the same request twice), the records,
        // then the message.
        const std::string_view message = shortMessages[n++ % shortMessages.size()];
        Seed t{r.name, {}};
        t.bytes.reserve(1 + r.bytes.size() + message.size());
        t.bytes.push_back(0x05);
        t.bytes.insert(t.bytes.end(), r.bytes.begin(), r.bytes.end());
        t.bytes.insert(t.bytes.end(), message.begin(), message.end());
        write(root / "TableFuzzer", t);
    }
    // Every message once through the plainest request of each dialect.
    const std::vector<Seed> plain = requests();
    // Relies on the first three entries of requests being dialects 0, 1 and 2 in that order, so
    // new requests belong after them. With 25 messages this writes 75 files.
    for (std::size_t d = 0; d < 3; ++d) {
        for (const Seed& m : texts) {
            // The joined name, such as dialect0_empty, keeps these files apart from the requests
            // written above into the same directory.
            Seed t{plain[d].name + "_" + m.name, {0x01}};
            t.bytes.insert(t.bytes.end(), plain[d].bytes.begin(), plain[d].bytes.end());
            t.bytes.insert(t.bytes.end(), m.bytes.begin(), m.bytes.end());
            write(root / "TableFuzzer", t);
        }
    }
    // The slot calls that take no records: strings with tight buffers, a wrong code, nulls.
    write(root / "TableFuzzer", {"strings", {0x09, 0, 1, 10, 36, 255, 0}});
    write(root / "TableFuzzer", {"wrong_fourcc", {0x03, 0x65, 0x6E, 0x63, 0x64, 0}});
    write(root / "TableFuzzer", {"null_arguments", {0x31, 0}});
    return 0;
}
