#!/usr/bin/env bash
# Builds the kit's tests with clang's AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs them, then fuzzes the
# PNG decoder for a bounded time (THALUNE_FUZZ_SECONDS, default 60).
set -euo pipefail
THALUNE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${THALUNE_ASAN_BUILD_DIR:-$THALUNE_ROOT/build-asan}"

cmake -S "$THALUNE_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTHALUNE_WERROR=ON -DTHALUNE_SANITIZE=ON -DTHALUNE_FUZZ=ON -DTHALUNE_BENCH=OFF >/dev/null
# kit_tests builds every program behind the ctest label "kit", and the fuzz
# target with its seeds (tests/CMakeLists.txt).
cmake --build "$dir" -j"$(nproc)" --target kit_tests

# Mesa's software driver is unloaded when the last window closes; what only
# its globals still pointed to then looks leaked. Keeping it loaded keeps
# leak checking meaningful for our own code.
dri_driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
LD_PRELOAD="$dri_driver" ctest --test-dir "$dir" -L kit --output-on-failure -j"$(nproc)"

# Fuzz the decoder from seeds of every colour type and depth.
corpus="$dir/png-corpus"
seeds="$dir/png-seeds"
mkdir -p "$corpus" "$seeds"
"$dir/tests/kit/image/kit_png_seeds" "$seeds"
"$dir/tests/kit/image/kit_png_fuzz" -max_total_time="${THALUNE_FUZZ_SECONDS:-60}" -rss_limit_mb=2048 \
  -max_len=16384 -print_final_stats=1 -artifact_prefix="$dir/" "$corpus" "$seeds" 2>"$dir/png-fuzz.log" || {
  tail -n 40 "$dir/png-fuzz.log" >&2
  echo "The PNG decoder's fuzz target failed; the input is in $dir/" >&2
  exit 1
}
grep -E "^(Done|stat::number_of_executed_units)" "$dir/png-fuzz.log" >&2 || true
