#!/usr/bin/env bash
# Builds the model file reader's fuzzer with clang and runs it for about a
# minute on a corpus made by make_seeds. Exits non-zero on any crash, leak or
# sanitizer report.
#
#   tests/fuzz/run.sh BUILD_ROOT      (FUZZ_SECONDS overrides the 60 s)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build-fuzz}"
mkdir -p "$build"
build="$(cd "$build" && pwd)/fuzz"
seconds="${FUZZ_SECONDS:-60}"
cxx="${FUZZ_CXX:-clang++}"

if ! command -v "$cxx" >/dev/null 2>&1; then
    echo "fuzz: $cxx not found (install clang and libclang-rt-14-dev)" >&2
    exit 1
fi

mkdir -p "$build"
cd "$root"
sources=(src/catalogue/*.cpp src/model/*.cpp src/render/*.cpp src/file/*.cpp src/gfx/*.cpp src/platform/posix/*.cpp)
flags=(-std=c++17 -DVIMO_ASSERTS -g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all -I src -I tests)

echo "fuzz: building in $build"
"$cxx" "${flags[@]}" -fsanitize=fuzzer tests/fuzz/load_model_fuzzer.cpp "${sources[@]}" -o "$build/load_model_fuzzer"
"$cxx" "${flags[@]}" tests/fuzz/make_seeds.cpp "${sources[@]}" -o "$build/make_seeds"

rm -rf "$build/corpus" "$build/seeds"
mkdir -p "$build/corpus" "$build/seeds" "$build/artifacts"
"$build/make_seeds" "$build/seeds"

echo "fuzz: running for $seconds s"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
"$build/load_model_fuzzer" "$build/corpus" "$build/seeds" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 -detect_leaks=1 \
    -max_len=8192 -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/"
echo "fuzz: no crash, leak or sanitizer report"
