# SPDX-License-Identifier: Apache-2.0
# Sourced by the stages that run a build of another platform under an emulator (qemu-user,
# Wine): the native build's answers made once, and the comparison of the emulated build's.

# svx_native_answers: builds the two answer programs in the native tree (build/) and leaves
# their output in build/answers.txt and build/digest.txt, made in this run.
svx_native_answers() {
    local werror=OFF
    [[ "${CI:-}" == "true" ]] && werror=ON
    svx_configure build -DSVX_WERROR="$werror"
    cmake --build build -j "$svx_jobs" --target svx_answer_list svx_output_digest svx_plugin >/dev/null
    build/tests/cross/svx_answer_list >build/answers.txt
    build/tests/cross/svx_output_digest >build/digest.txt
}

# svx_compare_answers STAGE DIR RUNNER...: runs the answer programs of the tree DIR through
# RUNNER (an emulator command, or nothing) and fails the stage unless both listings are the
# native build's, byte for byte (Windows line ends stripped). Prints the fingerprint.
svx_compare_answers() {
    local stage=$1 dir=$2
    shift 2
    local ext=""
    [[ -e "$dir/tests/cross/svx_answer_list.exe" ]] && ext=.exe
    "$@" "$dir/tests/cross/svx_answer_list$ext" | tr -d '\r' >"$dir/answers.txt"
    "$@" "$dir/tests/cross/svx_output_digest$ext" | tr -d '\r' >"$dir/digest.txt"
    local requests
    requests=$(wc -l <"$dir/answers.txt")
    if ((requests != 20000)) || ! cmp -s build/answers.txt "$dir/answers.txt"; then
        diff build/answers.txt "$dir/answers.txt" | head -20 >&2 || true
        echo "$stage: FAILED: $requests answers listed, not the native build's 20000 (above)" >&2
        exit 1
    fi
    if [[ ! -s "$dir/digest.txt" ]] || ! cmp -s build/digest.txt "$dir/digest.txt"; then
        diff build/digest.txt "$dir/digest.txt" >&2 || true
        echo "$stage: FAILED: the output fingerprint differs from the native build's" >&2
        exit 1
    fi
    echo "$stage: 20000 answers as the native build's; fingerprint as the native build's:"
    sed 's/^/  /' "$dir/digest.txt" | tail -n 2
}

# svx_ctest_passed STAGE DIR [ctest arguments...]: runs DIR's tests and prints how many passed;
# fails the stage when any failed or none ran.
svx_ctest_passed() {
    local stage=$1 dir=$2
    shift 2
    local log="$dir/ctest.log"
    ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$svx_jobs" "$@" | tee "$log" |
        grep -E '% tests passed|\*\*\*|\(Failed\)' || true
    local ran
    ran=$(sed -n 's/.* tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' "$log")
    if [[ -z "$ran" || "$ran" -eq 0 ]]; then
        echo "$stage: FAILED: ctest reported no passing run (see $log)" >&2
        exit 1
    fi
    echo "$stage: $ran tests passed"
}

# svx_cross_linux_stage ARCH ELF_MACHINE BYTE_ORDER: the aarch64 and s390x stages. Cross-builds
# the plug-in and the suite with cmake/toolchains/linux-ARCH.cmake into build-ARCH/, checks that
# the plug-in is an ELF file of that machine (e_machine) and byte order (EI_DATA: 1 little,
# 2 big), runs the suite under qemu-user and compares the answers with the native build's.
svx_cross_linux_stage() {
    local arch=$1 machine=$2 order=$3
    local build="build-$arch"
    local werror=OFF
    [[ "${CI:-}" == "true" ]] && werror=ON
    scripts/install-deps native "$arch"
    svx_native_answers

    # The build lists the tests by running them under qemu (the toolchain's emulator).
    svx_configure "$build" --no-warn-unused-cli \
        -DCMAKE_TOOLCHAIN_FILE="cmake/toolchains/linux-$arch.cmake" -DSVX_WERROR="$werror"
    cmake --build "$build" -j "$svx_jobs"

    local plugin="$build/DataMatrix.svx" data elf
    data=$(od -An -tu1 -j5 -N1 "$plugin" | tr -d ' ')
    if [[ "$order" == big ]]; then
        elf=$(od -An -tu1 -j18 -N2 "$plugin" | awk '{print $1 * 256 + $2}')
    else
        elf=$(od -An -tu1 -j18 -N2 "$plugin" | awk '{print $2 * 256 + $1}')
    fi
    local expected_data=1
    [[ "$order" == big ]] && expected_data=2
    if [[ "$data" != "$expected_data" || "$elf" != "$machine" ]]; then
        echo "$arch: FAILED: $plugin is ELF machine $elf, byte order $data, not $machine, $order-endian" >&2
        exit 1
    fi
    echo "$arch: $plugin is an ELF shared object for machine $machine, $order-endian"

    # The stack-depth tests start their own program again as a child, which the kernel cannot
    # run without qemu registered with binfmt_misc, which a container may not allow.
    svx_ctest_passed "$arch" "$build" -E 'GenerationStack\.'
    svx_compare_answers "$arch" "$build" qemu-"$arch" -L "/usr/$arch-linux-gnu"
}

# svx_wine_gtest STAGE EXE LOG RUNNER...: runs a GoogleTest program under Wine (RUNNER) and
# prints its count of passed tests. Wine that cannot start a program prints nothing and exits
# 0, so a run counts only by GoogleTest's closing line; one that hangs is stopped after 15
# minutes and fails. Windows line ends are stripped before matching.
svx_wine_gtest() {
    local stage=$1 exe=$2 log=$3
    shift 3
    local status=0 passed
    timeout 900 "$@" "$exe" 2>&1 | tr -d '\r' >"$log" || status=$?
    passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\.$/\1/p' "$log")
    if ((status != 0)) || [[ -z "$passed" || "$passed" -eq 0 ]] || grep -q '^\[  FAILED  \]' "$log"; then
        tail -n 40 "$log" >&2
        echo "$stage: FAILED: $(basename "$exe") did not pass under Wine (status $status, see $log)" >&2
        exit 1
    fi
    echo "$passed"
}

# svx_example MARKER OUT: the C example that follows the comment naming MARKER in the project's
# documents (README.md, then docs/*.md, the first that has it).
svx_example() {
    local doc
    for doc in README.md docs/*.md; do
        if grep -q "^<!-- $1 compiles" "$doc"; then
            awk -v marker="^<!-- $1 compiles" '$0 ~ marker { marked = 1; next }
                 marked && /^```c$/ { inside = 1; next }
                 inside && /^```$/ { exit }
                 inside' "$doc" >"$2"
            [[ -s "$2" ]] && return 0
        fi
    done
    echo "no C example after '<!-- $1 compiles' in README.md or docs/" >&2
    return 1
}
