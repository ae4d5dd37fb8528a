// SPDX-License-Identifier: Apache-2.0
// A plug-in with canned answers, for loading and error-path tests of the host.
#define SVX_BUILDING_PLUGIN
#include "tests/host/FakePlugin.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <svx/svx_interface.h>
#include <thread>

namespace {

// Batch tests call generate and freeResult from several threads at once.
std::mutex lock;
// generate and freeResult update this under the lock, while the create and destroy functions do
// not take it. Tests hold a direct pointer to it through SvxFakeCounters.
svx::test::FakeCounters counters;
// Blocks handed out by generate and not yet freed. Looking an address up here lets freeResult
// recognise a foreign or repeated free without touching the memory.
std::set<const std::uint8_t*> liveBlocks;

struct SVXEncoderTag {};

// An unset or empty variable yields the fallback. Base 0 accepts decimal as well as 0x-prefixed
// hexadecimal, and text that is not a number reads as 0.
long setting(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 0) : fallback;
}

std::int32_t copyOut(const char* source, char* buffer, std::uint32_t capacity,
                     std::uint32_t* lengthOut) {
    const std::uint32_t n = static_cast<std::uint32_t>(std::strlen(source));
    // A size query: the caller learns the length including the terminator, 4 for "0.1". Handling
    // zero capacity here also keeps capacity - 1 below from wrapping around.
    if (buffer == nullptr || capacity == 0) {
        *lengthOut = n + 1;
        return 0;
    }
    // Text that does not fit is cut, leaving room for the terminator, and the call still returns
    // 0. With capacity 3, "0.1" becomes "0." and the reported length is 3.
    const std::uint32_t k = n < capacity - 1 ? n : capacity - 1;
    std::memcpy(buffer, source, k);
    buffer[k] = '\0';
    *lengthOut = k + 1;
    return 0;
}

int32_t getSoftwareName(char* b, uint32_t c, uint32_t* l) {
    return copyOut("fake.software", b, c, l);
}
int32_t getEncoderName(char* b, uint32_t c, uint32_t* l) {
    return copyOut("Fake Encoder", b, c, l);
}
int32_t getEncoderVersion(char* b, uint32_t c, uint32_t* l) {
    return copyOut("0.1", b, c, l);
}
int32_t getPluginDescription(char* b, uint32_t c, uint32_t* l) {
    return copyOut("A fake plug-in with canned answers", b, c, l);
}
int32_t getPluginVersion(char* b, uint32_t c, uint32_t* l) {
    return copyOut("0.2", b, c, l);
}
int32_t noOperation() {
    return 0;
}

int32_t createPlugin(void*) {
    const auto code = static_cast<int32_t>(setting("SVX_FAKE_CREATE_PLUGIN", 0));
    // Only successful creations count, so a test can compare this counter with pluginsDestroyed.
    if (code == 0) {
        ++counters.pluginsCreated;
    }
    return code;
}

int32_t destroyPlugin() {
    ++counters.pluginsDestroyed;
    return 0;
}

// Only the addresses of these two objects matter, as distinct non-null handles. They are static
// and shared by all callers, so destroyEncoder has nothing to release.
SVXEncoderTag theEncoder;
SVXEncoderTag theCompanion;

int32_t createEncoder(void*, uint32_t fourCC, SVXEncoder** encoderOut,
                      SVXCompanion** companionOut) {
    if (fourCC != SVX_ENCODER_FOURCC) {
        return SVX_ERR_PARAMETER;
    }
    *companionOut = nullptr;
    // A forced failure leaves the companion null and the encoder output as the caller had it.
    const auto code = static_cast<int32_t>(setting("SVX_FAKE_CREATE_ENCODER", 0));
    if (code != 0) {
        return code;
    }
    *encoderOut = reinterpret_cast<SVXEncoder*>(&theEncoder);
    *companionOut = reinterpret_cast<SVXCompanion*>(&theCompanion);
    ++counters.encodersCreated;
    return 0;
}

int32_t encoderNoOperation(SVXEncoder*) {
    return 0;
}

int32_t destroyEncoder(SVXEncoder* encoder, SVXCompanion* companion) {
    // The comparison adds 1 for a handle that was passed and 0 for null, so a forgotten companion
    // shows up in the counts.
    counters.encodersDestroyed += encoder != nullptr;
    counters.companionsDestroyed += companion != nullptr;
    return 0;
}

// A message "~N" holds its generation for N milliseconds, outside the lock, so that a test can
// keep a batch running for as long as it needs to watch it.
void pace(const SVXMessageRecord* message) {
    if (message->length > 1 && message->bytes[0] == '~') {
        // The message is bounded by its length, while strtol needs a terminated string, hence the
        // copy.
        const std::string digits(reinterpret_cast<const char*>(message->bytes) + 1,
                                 message->length - 1);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::strtol(digits.c_str(), nullptr, 10)));
    }
}

int32_t generate(SVXEncoder*, const SVXGenParamRecord*, uint32_t count,
                 const SVXMessageRecord* message, SVXImageRecord* result) {
    pace(message);
    const std::lock_guard guard(lock);
    // Counted before any failure is decided, so calls that return an error are included.
    ++counters.generateCalls;
    counters.lastParamCount = count;
    counters.lastMessageLength = message->length;
    auto code = static_cast<int32_t>(setting("SVX_FAKE_GENERATE", 0));
    // The message overrides the environment, so one batch can mix outcomes: "!5" returns 5, and
    // "!0" succeeds even when SVX_FAKE_GENERATE asks for a failure.
    if (message->length > 1 && message->bytes[0] == '!') {
        const std::string digits(reinterpret_cast<const char*>(message->bytes) + 1,
                                 message->length - 1);
        code = static_cast<int32_t>(std::strtol(digits.c_str(), nullptr, 10));
    }
    if (code != 0) {
        return code;
    }
    const int side = static_cast<int>(setting("SVX_FAKE_SIDE", 12));
    // Rows are rounded up to whole bytes: the default side of 12 gives a stride of 2 and a block
    // of 24 bytes.
    const int stride = (side + 7) / 8;
    auto* data = new std::uint8_t[static_cast<std::size_t>(stride * side)];
    // Set bits are light, so the image starts all light and the padding bits at the end of each
    // row stay set.
    std::memset(data, 0xFF, static_cast<std::size_t>(stride * side));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if ((x + y) % 2 == 0) {
                // The leftmost pixel is the highest bit, and clearing it makes the pixel dark. Row
                // 0 at side 12 becomes 0x55 0x5F.
                data[y * stride + x / 8] &= static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
            }
        }
    }
    liveBlocks.insert(data);
    ++counters.blocksAllocated;
    *result = SVXImageRecord{data, stride * side, side, side, 1, 0};
    // Only the reported count is wrong, 25 instead of 24 at the default side. The block is already
    // registered, so the host can and must still free it.
    if (setting("SVX_FAKE_BAD_RECORD", 0) != 0) {
        result->byteCount += 1;
    }
    return 0;
}

int32_t freeResult(SVXEncoder*, const SVXImageRecord* result) {
    // An empty result is accepted without touching any counter.
    if (result->data == nullptr) {
        return 0;
    }
    const std::lock_guard guard(lock);
    // A block that is not live is only counted and never deleted, so a double free shows up as a
    // number in the test instead of corrupting the heap.
    if (liveBlocks.erase(result->data) == 0) {
        ++counters.badFrees;
        return 0;
    }
    delete[] result->data;
    ++counters.blocksFreed;
    return 0;
}

} // namespace

// Returns the live object rather than a copy, so the caller can reset it in place; the pointer is
// valid only while this library stays loaded.
extern "C" SVX_EXPORT svx::test::FakeCounters* SvxFakeCounters() {
    return &counters;
}

// The variant without the entry exports the same function under another name.
#ifdef SVX_FAKE_NO_ENTRY
extern "C" SVX_EXPORT unsigned char SvxFakeMisnamedEntry(int32_t version, void*,
                                                         SVXInterfaceTable* table)
#else
extern "C" SVX_EXPORT unsigned char GetQuorvinSVXInterface(int32_t version, void*,
                                                           SVXInterfaceTable* table)
#endif
{
    // A refused version returns 0 and leaves the caller's table untouched.
    if (version != setting("SVX_FAKE_VERSION", SVX_INTERFACE_VERSION)) {
        return 0;
    }
    *table = SVXInterfaceTable{
        getSoftwareName, noOperation,        createPlugin,         destroyPlugin,
        getEncoderName,  getEncoderVersion,  getPluginDescription, getPluginVersion,
        createEncoder,   encoderNoOperation, destroyEncoder,       generate,
        freeResult};
    // The default of -1 falls outside the slot range, so the table stays complete unless a test
    // names a slot.
    const long empty = setting("SVX_FAKE_EMPTY_SLOT", -1);
    if (empty >= 0 && empty < SVX_SLOT_COUNT) {
        // The table is laid out as an array of 13 function pointers; null is all-zero bytes.
        std::memset(reinterpret_cast<unsigned char*>(table) + empty * sizeof(SVXNoOperationFn), 0,
                    sizeof(SVXNoOperationFn));
    }
    return 1;
}
