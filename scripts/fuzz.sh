#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan + UBSan) and runs each on its corpus.
#   bash scripts/fuzz.sh [seconds per target] [target...]      (default: 600 s, every target)
# STEADING_FUZZ_SEED fixes libFuzzer's seed (the test script does, so that its short runs repeat).
# STEADING_FUZZ_JOBS=N runs N processes of each target side by side on its corpus, each started
# again after a fault until the time is up, so a long run collects every finding rather than
# stopping at the first; logs then go to build/fuzz/logs/<target>-<job>-<run>.log.
# STEADING_FUZZ_BUILD names a build tree configured with STEADING_FUZZ=ON whose targets are already
# made (the test script's sanitized build): then nothing is built here.
# The targets run side by side. Corpora are kept in build/fuzz/corpus/<target> (seeded from data/,
# tests/data/ and files the code itself writes), findings go to build/fuzz/findings/. Exits non-zero
# when a target crashes, leaks or hangs; the log's tail and the input that did it are printed.
# A finding of fuzz_game_fields is a few bytes that edit the towns of this build: run the target on
# it with STEADING_FUZZ_SAVE_OUT=<file.sav> for the edited save itself, which `--load` reads.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true
all=(fuzz_resource fuzz_save fuzz_game fuzz_game_fields fuzz_map fuzz_bmp fuzz_ini fuzz_compressed)
targets=("${@:-${all[@]}}")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

bash scripts/setup.sh --fuzz
# libFuzzer comes with clang's runtime package; without it there is nothing to run.
probe=$(mktemp -d)
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer,address "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
    rm -rf "$probe"
    echo "Fuzzing skipped: this clang has no libFuzzer."
    exit 0
fi
rm -rf "$probe"

out=build/fuzz
programs="${STEADING_FUZZ_BUILD:-}"
if [ -z "$programs" ]; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DSTEADING_FUZZ=ON -DSTEADING_TESTS=OFF >/dev/null
  cmake --build build/fuzz -j "$(nproc)" --target "${targets[@]}"
  programs=build/fuzz
fi
mkdir -p "$out/findings" "$out/logs"
# The towns the well-formed mode plays take months of play to make: they are kept beside the
# programs (the replay test of a test build makes them too) and made again when the game saves
# them otherwise.
mkdir -p "$programs/fuzz/towns"
# Resource text is seeded with every content file and fixture.
mkdir -p "$out/corpus/fuzz_resource"
while IFS= read -r -d '' f; do
    cp "$f" "$out/corpus/fuzz_resource/$(echo "${f#./}" | tr '/' '_')"
done < <(find ./data ./tests/data -name '*.rsc' -print0)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs="${STEADING_FUZZ_JOBS:-}"
# Findings of this run: those newer than this mark.
mark="$out/findings/.run-$$"
touch "$mark"
# One job of a target: a process until the time is up, or, with jobs, a process after another
# as faults end them. Its status is 1 when any of them faulted.
run_job() {
    local t=$1 job=$2 maxLen=$3 timeout=$4 end=$(( $(date +%s) + seconds )) run=0 status=0 left log
    local seedArgs=()
    while :; do
        left=$(( end - $(date +%s) ))
        [ "$left" -gt 0 ] || break
        log="$out/logs/$t.log"
        [ -n "$jobs" ] && log="$out/logs/$t-$job-$run.log"
        seedArgs=()
        [ -n "${STEADING_FUZZ_SEED:-}" ] && seedArgs=(-seed="$(( STEADING_FUZZ_SEED + 1000 * job + run ))")
        STEADING_FUZZ_SEEDS="$out/corpus/$t" STEADING_FUZZ_TOWNS="$programs/fuzz/towns" "$programs/fuzz/$t" "$out/corpus/$t" \
            -max_total_time="$left" -timeout="$timeout" -rss_limit_mb=2048 -max_len="$maxLen" -print_final_stats=1 \
            "${seedArgs[@]}" -artifact_prefix="$out/findings/$t-" >"$log" 2>&1 && break
        status=1
        [ -n "$jobs" ] || break
        run=$((run + 1))
    done
    return $status
}
pids=()
names=()
for t in "${targets[@]}"; do
    mkdir -p "$out/corpus/$t"
    # Findings whose faults were mended stay in the corpus.
    [ -d "fuzz/regressions/$t" ] && cp fuzz/regressions/"$t"/* "$out/corpus/$t/" 2>/dev/null || true
    # Each target writes its seeds from the code's own output at start-up.
    # The game's saves of a settled town run past a megabyte.
    maxLen=1048576
    timeout=10
    [ "$t" = fuzz_game ] && maxLen=4194304
    # An input of the well-formed mode is only a choice of town, months and a few edits; each
    # plays months of game time, a minute of a busy machine's time: a hang still shows.
    [ "$t" = fuzz_game_fields ] && maxLen=64 && timeout=300
    if [ -n "$jobs" ]; then
        rm -f "$out/logs/$t"-[0-9]*-[0-9]*.log
        # The seeds and kept towns are made once, before the jobs read them.
        empty=$(mktemp -d)
        STEADING_FUZZ_SEEDS="$out/corpus/$t" STEADING_FUZZ_TOWNS="$programs/fuzz/towns" "$programs/fuzz/$t" "$empty" \
            -runs=0 >"$out/logs/$t-start.log" 2>&1 || true
        rm -rf "$empty"
    fi
    for job in $(seq 1 "${jobs:-1}"); do
        run_job "$t" "$job" "$maxLen" "$timeout" &
        pids+=($!)
        names+=("$t")
    done
done
failed=0
for i in "${!pids[@]}"; do
    status=0
    wait "${pids[$i]}" || status=1
    [ "$status" -eq 0 ] || failed=1
done
for t in "${targets[@]}"; do
    # Slow inputs are noted beside the findings but are none.
    found=$(find "$out/findings" -name "$t-*" ! -name "$t-slow-unit-*" -newer "$mark" | wc -l)
    logs=("$out/logs/$t.log")
    [ -n "$jobs" ] && logs=("$out/logs/$t"-[0-9]*-[0-9]*.log)
    runs=$(cat "${logs[@]}" 2>/dev/null | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{ n += $1 } END { print n + 0 }')
    if [ "$found" -eq 0 ] && ! grep -qsE '^==[0-9]+==ERROR|deadly signal' "${logs[@]}"; then
        echo "$t: $runs inputs in ${seconds} s, no fault"
        continue
    fi
    failed=1
    echo "$t: FAULT, $found findings in $runs inputs (logs: ${logs[*]})"
    find "$out/findings" -name "$t-*" ! -name "$t-slow-unit-*" -newer "$mark" | sed 's/^/  /'
    [ -n "$jobs" ] || grep -E '^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written|    #[0-9] )' "$out/logs/$t.log" | head -30
done
rm -f "$mark"
[ "$failed" -eq 0 ] || { echo "Fuzzing found faults: reproduce with $programs/fuzz/<target> <input>."; exit 1; }
echo "Fuzzing passed."
