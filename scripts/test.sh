#!/usr/bin/env bash
# Builds everything twice and runs every test in both builds: with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan), and as users run it, a release build without them
# (build-rel).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMARBO_SANITIZE=ON
cmake --build build-asan
(
  # intercept_tls_get_addr=0: LeakSanitizer's own tracer can crash at exit reading a stale
  # dynamic-TLS block of the main thread ("Tracer caught signal 11", after the test passed);
  # without that tracking it scans the static TLS and the heap as before.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0"
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
)

cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-rel
ctest --test-dir build-rel --output-on-failure -j "$(nproc)"
