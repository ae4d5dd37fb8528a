#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Measures the peak memory of svxhost batch against the number of messages: 10,000, 1 million
# and 10 million lines streamed through a pipe, as PBM files into one folder.
# Usage: host/batch-memory.sh [BUILD_DIR [SCRATCH [THREADS]]]   (defaults: build, /dev/shm, 4)
# A second process deletes the images as they appear, the batch unaware of it, so that ten
# million files never exist at once. On tmpfs it keeps up; on a disk, where it contends with
# the writers for the folder's lock, it can fall behind, and a run whose folder holds more than
# a million files is stopped rather than left to fill the disk.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d -p "${2:-/dev/shm}")
threads=${3:-4}
trap 'rm -rf "$work"' EXIT

echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores; $threads worker threads"
printf '%12s  %16s  %10s  %s\n' "messages" "peak RSS (KiB)" "seconds" "summary"
for count in 10000 1000000 10000000; do
    rm -rf "$work/out"
    mkdir "$work/out"
    seq -f 'message %.0f' 1 "$count" |
        /usr/bin/time -f '%M %e' -o "$work/time.txt" \
            "$build/svxhost" batch -d "$work/out" --format pbm --threads "$threads" \
            >"$work/summary.txt" &
    batch=$!
    while kill -0 "$batch" 2>/dev/null; do
        find "$work/out" -name 'symbol-*' -delete
        if (($(find "$work/out" -maxdepth 1 -name 'symbol-*' | head -n 1000001 | wc -l) > 1000000)); then
            kill "$batch"
            echo "stopped at $count messages: the deleting process fell behind" >&2
        fi
        sleep 0.2
    done
    wait "$batch" || true
    read -r rss seconds <"$work/time.txt"
    printf '%12s  %16s  %10s  %s\n' "$count" "$rss" "$seconds" \
        "$(sed 's/ written to [^,]*,/ written,/' "$work/summary.txt")"
done
