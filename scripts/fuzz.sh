#!/usr/bin/env bash
# Runs a fuzz target (or all of them, one after the other) for a number of seconds each:
#
#   scripts/fuzz.sh stage 600
#   scripts/fuzz.sh all 120 -jobs=2      # further arguments go to libFuzzer
#
# Builds the libFuzzer programs with clang in build/fuzz (preset "fuzz"). The committed seeds
# in fuzz/corpus/<target>/ are read, never written; what the fuzzer learns goes to
# build/fuzz/work/<target>/corpus, findings to build/fuzz/work/<target>/artifacts. Copy a
# finding into fuzz/corpus/<target>/ once it is mended: ./test.sh replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(stage user_files preferences remote_config_cache remote_config_answer script train)
usage() {
    echo "usage: scripts/fuzz.sh TARGET|all SECONDS [libFuzzer options]" >&2
    echo "targets: ${targets[*]}" >&2
    exit 2
}
[ $# -ge 2 ] || usage
target=$1
seconds=$2
shift 2
[[ "$seconds" =~ ^[0-9]+$ ]] || usage
if [ "$target" = all ]; then
    run=("${targets[@]}")
else
    found=0
    for t in "${targets[@]}"; do [ "$t" = "$target" ] && found=1; done
    [ $found = 1 ] || usage
    run=("$target")
fi
if ! command -v clang++ >/dev/null; then
    echo "scripts/fuzz.sh needs clang (libFuzzer): apt-get install -y clang" >&2
    exit 1
fi

jobs="${KIVUTO_JOBS:-3}"
cmake --preset fuzz >/dev/null
for t in "${run[@]}"; do cmake --build --preset fuzz -j "$jobs" --target "fuzz_$t"; done

# The store and the kept remote values are saved through fsync: on a memory-backed temp
# folder that costs nothing, and a target runs a hundred times more inputs.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

status=0
for t in "${run[@]}"; do
    work="build/fuzz/work/$t"
    mkdir -p "$work/corpus" "$work/artifacts"
    echo "== $t: $seconds s" >&2
    # rss_limit: a single input may not take more than 2 GB; timeout: nor 10 s.
    if ! "build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
        -dict=fuzz/json.dict -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
        "$@" "$work/corpus" "fuzz/corpus/$t"; then
        echo "== $t: a finding is in $work/artifacts/" >&2
        status=1
    fi
done
exit $status
