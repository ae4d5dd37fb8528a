// SPDX-License-Identifier: Apache-2.0
// Markdown tables of the benchmark results, ready to paste into docs/benchmarks.md.
#include "bench/ResultTable.h"

#include <algorithm>
#include <cstdio>

namespace svx::bench {

namespace {

// Output longer than 63 characters is cut off, not overrun. format must hold exactly one
// conversion, for a double, since value is the only argument passed.
std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Keeps about three significant digits: 9.87 stays 9.87, 45.63 becomes 45.6 and 123.4 becomes 123.
// The limits are tested before rounding, so 9.996 prints as 10.00. A negative value is a cell that
// was never timed.
std::string micros(double value) {
    if (value < 0) {
        return "-";
    }
    return formatted(value < 10 ? "%.2f" : value < 100 ? "%.1f" : "%.0f", value);
}

std::string symbolText(const SymbolSize& symbol) {
    if (symbol.rows == 0) {
        return "failed";
    }
    return std::to_string(symbol.rows) + "x" + std::to_string(symbol.columns);
}

// Both tests are needed: a failed encode leaves rows at 0, and a cell that succeeded but has no
// measurement yet still holds the initial -1. The ratios below are taken only between cells that
// pass.
bool timed(const ResultCell& cell) {
    return cell.symbol.rows != 0 && cell.medianMicros >= 0;
}

// Takes its own copy, so the sort leaves the caller's order alone. An even count averages the two
// middle values: 1.2, 1.5, 2.0, 3.0 gives (1.5 + 2.0) / 2 = 1.75.
double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

ResultTable::ResultTable(std::vector<std::string> encoderNames, std::vector<std::string> peerNames,
                         std::string oursName, std::string floorName)
    : encoders(std::move(encoderNames)), peers(std::move(peerNames)), ours(std::move(oursName)),
      floor(std::move(floorName)) {}

// Creates the row and the cell on first use, untimed. The printing methods look rows up with at(),
// which throws std::out_of_range, so each message to be printed needs a cell for ours first. The
// reference stays valid as more cells are added, because map nodes don't move.
ResultCell& ResultTable::cell(const std::string& message, const std::string& encoder) {
    return cells[message][encoder];
}

std::string ResultTable::fastestPeer(const std::string& message) const {
    std::string best;
    double bestTime = 0;
    const auto& row = cells.at(message);
    for (const auto& peer : peers) {
        const auto found = row.find(peer);
        // bestTime starts at 0, so the empty name is what lets the first timed peer in. The strict
        // comparison gives a tie to the peer listed earlier.
        if (found != row.end() && timed(found->second) &&
            (best.empty() || found->second.medianMicros < bestTime)) {
            best = peer;
            bestTime = found->second.medianMicros;
        }
    }
    return best;
}

void ResultTable::printClasses(std::ostream& out, const std::vector<std::string>& messages) const {
    out << "Median time per generation in µs; in brackets, that time over ours (above 1: ours is "
           "faster).\n\n| Message |";
    for (const auto& encoder : encoders) {
        out << ' ' << encoder << " |";
    }
    // A table without a floor encoder (the module-size sweep) has no column for it.
    const bool withFloor = !floor.empty();
    out << " fastest peer / ours |";
    if (withFloor) {
        out << " ours / " << floor << " |";
    }
    out << "\n|---|";
    // The message column has its rule already; the <= adds one for the fastest-peer column. Five
    // encoders and a floor give seven.
    for (std::size_t i = 0; i <= encoders.size() + (withFloor ? 1 : 0); ++i) {
        out << "---:|";
    }
    out << '\n';

    std::vector<double> leads;
    for (const auto& message : messages) {
        const auto& row = cells.at(message);
        const ResultCell& mine = row.at(ours);
        out << "| " << message << " |";
        for (const auto& encoder : encoders) {
            const auto found = row.find(encoder);
            if (found == row.end() || !timed(found->second)) {
                out << " - |";
                continue;
            }
            out << ' ' << micros(found->second.medianMicros);
            // Theirs over ours: 30 µs against our 12 prints (2.50).
            if (encoder != ours && timed(mine)) {
                out << " (" << formatted("%.2f", found->second.medianMicros / mine.medianMicros)
                    << ')';
            }
            out << " |";
        }
        const std::string best = fastestPeer(message);
        if (!best.empty() && timed(mine)) {
            // A non-empty name from fastestPeer is a timed cell of this same row, so at() finds
            // it.
            const double lead = row.at(best).medianMicros / mine.medianMicros;
            leads.push_back(lead);
            out << ' ' << formatted("%.2f", lead) << " (" << best << ") |";
        } else {
            out << " - |";
        }
        if (!withFloor) {
            out << '\n';
            continue;
        }
        const auto bottom = row.find(floor);
        if (bottom != row.end() && timed(bottom->second) && timed(mine)) {
            // The ratio is the other way up here, ours over the floor: 12 µs against 3 prints
            // 4.00.
            out << ' ' << formatted("%.2f", mine.medianMicros / bottom->second.medianMicros)
                << " |\n";
        } else {
            out << " - |\n";
        }
    }
    // Without a lead there is no smallest element to dereference. The class count is that of the
    // leads, so messages without a ratio are left out of it.
    if (!leads.empty()) {
        out << "\nFastest peer over ours: median " << formatted("%.2f", median(leads))
            << ", lowest " << formatted("%.2f", *std::min_element(leads.begin(), leads.end()))
            << " across the " << leads.size() << " classes.\n";
    }

    out << "\nSymbol chosen (rows x columns) and heap allocations of one generation.\n\n"
           "| Message |";
    for (const auto& encoder : encoders) {
        out << ' ' << encoder << " |";
    }
    out << " allocations (bytes) of " << ours << " |\n|---|";
    for (std::size_t i = 0; i <= encoders.size(); ++i) {
        out << "---:|";
    }
    out << '\n';
    for (const auto& message : messages) {
        const auto& row = cells.at(message);
        out << "| " << message << " |";
        for (const auto& encoder : encoders) {
            const auto found = row.find(encoder);
            // A dash means the encoder has no cell for this message; one that tried and failed
            // shows as failed.
            out << ' ' << (found == row.end() ? "-" : symbolText(found->second.symbol)) << " |";
        }
        const AllocationCount& count = row.at(ours).perGeneration;
        out << ' ' << count.calls << " (" << count.bytes << ") |\n";
    }
}

// messages and lengths run in parallel: lengths[i] is the byte count of messages[i], so lengths
// must be at least as long.
void ResultTable::printSweep(std::ostream& out, const std::vector<std::string>& messages,
                             const std::vector<std::size_t>& lengths) const {
    out << "\nCost against length (random bytes).\n\n| Bytes | " << ours
        << " µs | ns per byte | symbol | allocations | fastest peer µs | fastest peer / ours |\n"
           "|---:|---:|---:|---:|---:|---:|---:|\n";
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const auto& row = cells.at(messages[i]);
        const ResultCell& mine = row.at(ours);
        // Nanoseconds per byte: 2.5 µs over 500 bytes is 2500 / 500 = 5.0.
        out << "| " << lengths[i] << " | " << micros(mine.medianMicros) << " | "
            << (timed(mine) ? formatted("%.1f", mine.medianMicros * 1000 / lengths[i]) : "-")
            << " | " << symbolText(mine.symbol) << " | " << mine.perGeneration.calls << " | ";
        const std::string best = fastestPeer(messages[i]);
        // Two dashes fill the last two columns, so the row keeps its eight cells.
        if (best.empty()) {
            out << "- | - |\n";
            continue;
        }
        const ResultCell& theirs = row.at(best);
        out << micros(theirs.medianMicros) << " (" << best << ") | "
            << (timed(mine) ? formatted("%.2f", theirs.medianMicros / mine.medianMicros) : "-")
            << " |\n";
    }
}

} // namespace svx::bench
