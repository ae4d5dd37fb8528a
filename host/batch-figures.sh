#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Measures svxhost batch: 100,000 messages of mixed classes, on all cores and on one, with
# every thousandth image verified, and the peak memory of each run.
# Usage: host/batch-figures.sh [BUILD_DIR [SCRATCH]]   (defaults: build, and $TMPDIR or /tmp)
# The images land in a fresh folder under SCRATCH: its file system sets much of the all-cores
# rate, since every thread links its files into the one output folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d -p "${2:-${TMPDIR:-/tmp}}")
trap 'rm -rf "$work"' EXIT

# Seven classes in turn, lengths drawn with a fixed seed: digits, upper case with digits,
# lower-case text, the X12 set, arbitrary bytes (\xHH escapes), printable ASCII, long text.
awk 'BEGIN {
    srand(20261222)
    upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 "
    lower = "abcdefghijklmnopqrstuvwxyz0123456789 "
    x12 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 *>"
    for (i = 0; i < 100000; i++) {
        class = i % 7; line = ""
        n = class == 6 ? 200 + int(rand() * 600) : 1 + int(rand() * 60)
        for (k = 0; k < n; k++) {
            if (class == 0) line = line int(rand() * 10)
            else if (class == 1) line = line substr(upper, 1 + int(rand() * length(upper)), 1)
            else if (class == 2 || class == 6) line = line substr(lower, 1 + int(rand() * length(lower)), 1)
            else if (class == 3) line = line substr(x12, 1 + int(rand() * length(x12)), 1)
            else if (class == 4) line = line sprintf("\\x%02X", int(rand() * 256))
            else { c = 32 + int(rand() * 95); line = line (c == 92 ? "\\\\" : sprintf("%c", c)) }
        }
        print line
    }
}' >"$work/messages.txt"

echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores"
rates=()
for threads in "$(nproc)" 1; do
    rm -rf "$work/out"
    echo "== $threads thread(s); load before: $(cut -d' ' -f1-3 /proc/loadavg)"
    /usr/bin/time -v "$build/svxhost" batch --input "$work/messages.txt" -d "$work/out" \
        --threads "$threads" --verify-every 1000 2>"$work/time.txt" | tee "$work/summary.txt"
    grep -E "Maximum resident set size|Elapsed \(wall clock\)" "$work/time.txt"
    echo "files: $(find "$work/out" -type f | wc -l)"
    rates+=("$(sed -n 's/.* \([0-9]*\) symbols per second.*/\1/p' "$work/summary.txt")")
done
awk -v all="${rates[0]}" -v one="${rates[1]}" 'BEGIN { printf "speed-up: %.1f\n", all / one }'
