# SPDX-License-Identifier: Apache-2.0
# Sourced by the build, test and bench scripts: the cap on parallel jobs, and a configure step
# that stays quiet unless it fails.

# Parallel compile, test and fuzz jobs: one per core, at most 8, since the machines are shared.
svx_jobs=$(nproc)
((svx_jobs > 8)) && svx_jobs=8

# svx_configure BUILD_DIR [cmake arguments...]: configures the source tree into BUILD_DIR. The
# output goes to BUILD_DIR/configure.log and is shown in full when the configure fails.
svx_configure() {
    local build=$1
    shift
    mkdir -p "$build"
    if ! cmake -S . -B "$build" "$@" >"$build/configure.log" 2>&1; then
        cat "$build/configure.log" >&2
        echo "configure of $build failed; its output is above and in $build/configure.log" >&2
        return 1
    fi
}
