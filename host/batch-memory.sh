#!/usr/bin/env bash
# Measures the peak memory of svxhost batch against the number of messages: 10,000, 1 million
# and 10 million lines streamed through a pipe, as PBM files into one folder.
# Usage: host/batch-memory.sh [BUILD_DIR [SCRATCH [THREADS]]]   (defaults: build, $TMPDIR or
# /tmp, 4). A second process deletes the images as they appear, the batch unaware of it; on a
# disk where one folder's lock is busy with four writers it falls behind, so the folder can
# grow to most of the run's files (4 KiB each on ext4): a count is skipped when SCRATCH has
# less room than that.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d -p "${2:-${TMPDIR:-/tmp}}")
threads=${3:-4}
trap 'rm -rf "$work"' EXIT

echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores; $threads worker threads"
printf '%12s  %16s  %10s  %s\n' "messages" "peak RSS (KiB)" "seconds" "summary"
for count in 10000 1000000 10000000; do
    if (($(df --output=avail -k "$work" | tail -1) < count * 5)); then
        printf '%12s  skipped: fewer than %d KiB free in %s\n' "$count" $((count * 5)) "$work"
        continue
    fi
    rm -rf "$work/out"
    mkdir "$work/out"
    seq -f 'message %.0f' 1 "$count" |
        /usr/bin/time -f '%M %e' -o "$work/time.txt" \
            "$build/svxhost" batch -d "$work/out" --format pbm --threads "$threads" \
            >"$work/summary.txt" &
    batch=$!
    while kill -0 "$batch" 2>/dev/null; do
        find "$work/out" -name 'symbol-*' -delete
        sleep 0.2
    done
    wait "$batch"
    read -r rss seconds <"$work/time.txt"
    printf '%12s  %16s  %10s  %s\n' "$count" "$rss" "$seconds" \
        "$(sed 's/ written to [^,]*,/ written,/' "$work/summary.txt")"
done
