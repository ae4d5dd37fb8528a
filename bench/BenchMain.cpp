// SPDX-License-Identifier: Apache-2.0
// Times our plug-in against peer Data Matrix encoders over one fixed set of messages, all in
// one process, and prints the results as Markdown tables on standard output (progress goes to
// standard error).
//
// Usage: svx_bench [--plugin=PATH] [benchmark flags]
//        svx_bench --profile=MESSAGE [--count=N] [--module=M] [--plugin=PATH]
//        svx_bench --digest [--plugin=PATH]
// The second form only runs our encoder N times on one named message, for a profiler; the
// third prints a fingerprint of the plug-in's answers over a large corpus, to compare before
// and after a change that must not alter any output.
#include "bench/AllocationCounter.h"
#include "bench/BoundaryCost.h"
#include "bench/DmtxEncoder.h"
#include "bench/FloorEncoder.h"
#include "bench/MessageCatalog.h"
#include "bench/OutputDigest.h"
#include "bench/PluginEncoder.h"
#include "bench/PluginLocation.h"
#include "bench/ResultTable.h"
#include "bench/ZintEncoder.h"
#include "bench/ZxingEncoder.h"

#include <benchmark/benchmark.h>
#include <iostream>
#include <map>
#include <memory>
#include <string_view>

namespace svx::bench {

namespace {

struct Options {
    std::string pluginPath{builtPluginPath};
    bool digest = false;
    std::string profileMessage; // empty: run the benchmark
    int profileCount = 200;
    int profileModule = 1;
};

constexpr std::string_view oursAt1 = "ours m=1";
constexpr std::string_view oursAt4 = "ours m=4";

// Takes our own flags out of argv and leaves the rest to the benchmark library, with our
// defaults in front so that flags on the command line override them.
std::vector<char*> parseOptions(int argc, char** argv, Options& options) {
    // Repetitions interleaved in random order, so that a change of load on a shared machine
    // falls on every encoder alike instead of on whichever was running at the time.
    static std::string defaults[] = {
        "--benchmark_repetitions=15", "--benchmark_enable_random_interleaving=true",
        "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.05"};
    std::vector<char*> rest{argv[0]};
    for (auto& flag : defaults) {
        rest.push_back(flag.data());
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view prefix) {
            return std::string(arg.substr(prefix.size()));
        };
        if (arg.starts_with("--plugin=")) {
            options.pluginPath = value("--plugin=");
        } else if (arg == "--digest") {
            options.digest = true;
        } else if (arg.starts_with("--profile=")) {
            options.profileMessage = value("--profile=");
        } else if (arg.starts_with("--count=")) {
            options.profileCount = std::stoi(value("--count="));
        } else if (arg.starts_with("--module=")) {
            options.profileModule = std::stoi(value("--module="));
        } else {
            rest.push_back(argv[i]);
        }
    }
    return rest;
}

// One untimed call first (it builds what the encoder builds on first use), then the heap
// allocations of a few more, per call.
ResultCell probe(BenchEncoder& encoder, std::span<const std::uint8_t> message) {
    ResultCell cell;
    cell.symbol = encoder.encode(message);
    if (cell.symbol.rows == 0) {
        return cell;
    }
    constexpr int rounds = 8;
    const AllocationCounter counter;
    for (int i = 0; i < rounds; ++i) {
        encoder.encode(message);
    }
    const AllocationCount count = counter.count();
    cell.perGeneration = {count.calls / rounds, count.bytes / rounds};
    return cell;
}

// Keeps the median of each benchmark's repetitions, and shows the usual progress.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    explicit MedianCollector(std::map<std::string, ResultCell*> cells)
        : cellsByName(std::move(cells)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto found = cellsByName.find(run.run_name.function_name);
            if (run.aggregate_name == "median" && found != cellsByName.end()) {
                found->second->medianMicros = run.GetAdjustedRealTime() * 1e6 /
                                              benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }

private:
    std::map<std::string, ResultCell*> cellsByName;
};

// The generations a profiler counts (scripts/bench --callgrind collects inside this function
// only), after one outside it that builds what the plug-in builds on first use.
[[gnu::noinline]] bool profiledGenerations(PluginEncoder& encoder, const BenchMessage& message,
                                           int count) {
    for (int i = 0; i < count; ++i) {
        if (encoder.encode(message.bytes).rows == 0) {
            return false;
        }
    }
    return true;
}

int profile(const Options& options) {
    std::vector<BenchMessage> messages = MessageCatalog::classes();
    for (auto& message : MessageCatalog::lengthSweep()) {
        messages.push_back(std::move(message));
    }
    for (const auto& message : messages) {
        if (message.name == options.profileMessage) {
            PluginEncoder encoder(std::make_shared<PluginSession>(options.pluginPath),
                                  options.profileModule);
            if (encoder.encode(message.bytes).rows == 0 ||
                !profiledGenerations(encoder, message, options.profileCount)) {
                std::cerr << "svx_bench: generation failed\n";
                return 1;
            }
            return 0;
        }
    }
    std::cerr << "svx_bench: no message named '" << options.profileMessage << "'\n";
    return 2;
}

int run(Options& options, std::vector<char*>& args) {
    std::shared_ptr<const PluginSession> session;
    if (options.pluginPath.empty()) {
        std::cerr << "svx_bench: no plug-in built; timing the peers and the floor only\n";
    } else {
        session = std::make_shared<PluginSession>(options.pluginPath);
    }

    std::vector<std::string> peers{"zint", "zint fast", "libdmtx", "zxing-cpp"};
    std::vector<std::string> encoders;
    if (session) {
        encoders = {std::string(oursAt1), std::string(oursAt4)};
    }
    encoders.insert(encoders.end(), peers.begin(), peers.end());
    encoders.insert(encoders.end(), {"floor m=1", "floor+RS m=1", "floor m=4"});
    ResultTable table(encoders, peers, std::string(session ? oursAt1 : "libdmtx"), "floor+RS m=1");

    const std::vector<BenchMessage> classes = MessageCatalog::classes();
    const std::vector<BenchMessage> sweep = MessageCatalog::lengthSweep();
    std::vector<const BenchMessage*> messages;
    for (const auto* list : {&classes, &sweep}) {
        for (const auto& message : *list) {
            messages.push_back(&message);
        }
    }

    std::map<std::string, ResultCell*> cellsByName;
    for (const BenchMessage* message : messages) {
        std::vector<std::pair<std::string, std::shared_ptr<BenchEncoder>>> row;
        if (session) {
            row.emplace_back(oursAt1, std::make_shared<PluginEncoder>(session, 1));
            row.emplace_back(oursAt4, std::make_shared<PluginEncoder>(session, 4));
        }
        row.emplace_back("zint", std::make_shared<ZintEncoder>(false));
        row.emplace_back("zint fast", std::make_shared<ZintEncoder>(true));
        row.emplace_back("libdmtx", std::make_shared<DmtxEncoder>());
        row.emplace_back("zxing-cpp", std::make_shared<ZxingEncoder>());
        for (const auto& [name, encoder] : row) {
            table.cell(message->name, name) = probe(*encoder, message->bytes);
        }
        // The floor paints the image that our encoder makes, or libdmtx's size without it.
        const int side =
            table.cell(message->name, session ? std::string(oursAt1) : "libdmtx").symbol.rows;
        if (side > 0) {
            row.emplace_back("floor m=1", std::make_shared<FloorEncoder>(side, 1));
            row.emplace_back("floor+RS m=1", std::make_shared<FloorEncoder>(side, 1, true));
            row.emplace_back("floor m=4", std::make_shared<FloorEncoder>(side, 4));
            for (std::size_t i = row.size() - 3; i < row.size(); ++i) {
                table.cell(message->name, row[i].first) = probe(*row[i].second, message->bytes);
            }
        }
        for (const auto& [name, encoder] : row) {
            ResultCell& cell = table.cell(message->name, name);
            if (cell.symbol.rows == 0) {
                continue;
            }
            const std::string benchmarkName = message->name + "/" + name;
            cellsByName[benchmarkName] = &cell;
            benchmark::RegisterBenchmark(benchmarkName.c_str(), [encoder = encoder,
                                                                 message](benchmark::State& state) {
                for (auto _ : state) {
                    benchmark::DoNotOptimize(encoder->encode(message->bytes));
                }
            })->Unit(benchmark::kMicrosecond);
        }
    }
    // The module-size sweep: every encoder at 1 to 10 pixels a module, over three classes.
    const std::vector<std::string> moduleEncoders{"ours", "zint", "zint fast", "libdmtx",
                                                  "zxing-cpp"};
    ResultTable moduleTable(moduleEncoders, peers, "ours", "");
    std::vector<std::string> moduleRows;
    for (const BenchMessage& message : MessageCatalog::moduleSweep()) {
        for (int m = 1; m <= 10; ++m) {
            const std::string rowName = message.name + ", " + std::to_string(m) + " px";
            moduleRows.push_back(rowName);
            std::vector<std::pair<std::string, std::shared_ptr<BenchEncoder>>> row;
            if (session) {
                row.emplace_back("ours", std::make_shared<PluginEncoder>(session, m));
            }
            row.emplace_back("zint", std::make_shared<ZintEncoder>(false, m));
            row.emplace_back("zint fast", std::make_shared<ZintEncoder>(true, m));
            row.emplace_back("libdmtx", std::make_shared<DmtxEncoder>(m));
            row.emplace_back("zxing-cpp", std::make_shared<ZxingEncoder>(m));
            for (const auto& [name, encoder] : row) {
                ResultCell& cell = moduleTable.cell(rowName, name);
                cell = probe(*encoder, message.bytes);
                if (cell.symbol.rows == 0) {
                    continue;
                }
                const std::string benchmarkName = "modules/" + rowName + "/" + name;
                cellsByName[benchmarkName] = &cell;
                benchmark::RegisterBenchmark(benchmarkName.c_str(), [encoder = encoder,
                                                                     bytes = message.bytes](
                                                                        benchmark::State& state) {
                    for (auto _ : state) {
                        benchmark::DoNotOptimize(encoder->encode(bytes));
                    }
                })->Unit(benchmark::kMicrosecond);
            }
        }
    }

    std::unique_ptr<BoundaryCost> boundary;
    if (session) {
        boundary = std::make_unique<BoundaryCost>(session);
        boundary->registerBenchmarks(cellsByName);
    }
    if (session &&
        table.cell(classes.front().name, std::string(oursAt1)).perGeneration.calls == 0) {
        std::cerr << "svx_bench: the allocation counter does not see the plug-in's heap\n";
        return 1;
    }

    int argCount = static_cast<int>(args.size());
    benchmark::Initialize(&argCount, args.data());
    if (benchmark::ReportUnrecognizedArguments(argCount, args.data())) {
        return 2;
    }
    MedianCollector collector(cellsByName);
    collector.SetOutputStream(&std::cerr);
    collector.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::vector<std::string> classNames;
    for (const auto& message : classes) {
        classNames.push_back(message.name);
    }
    std::vector<std::string> sweepNames;
    std::vector<std::size_t> sweepLengths;
    for (const auto& message : sweep) {
        sweepNames.push_back(message.name);
        sweepLengths.push_back(message.bytes.size());
    }
    table.printClasses(std::cout, classNames);
    table.printSweep(std::cout, sweepNames, sweepLengths);
    if (session) {
        std::cout << "\nModule sizes 1 to 10 pixels, every encoder at the same size.\n\n";
        moduleTable.printClasses(std::cout, moduleRows);
    }
    if (boundary) {
        boundary->print(std::cout);
    }
    return 0;
}

} // namespace

} // namespace svx::bench

int main(int argc, char** argv) {
    using namespace svx::bench;
    try {
        Options options;
        std::vector<char*> args = parseOptions(argc, argv, options);
        if (options.digest) {
            const PluginSession session(options.pluginPath);
            OutputDigest::print(session.table(), std::cout);
            return 0;
        }
        return options.profileMessage.empty() ? run(options, args) : profile(options);
    } catch (const std::exception& failure) {
        std::cerr << "svx_bench: " << failure.what() << '\n';
        return 1;
    }
}
