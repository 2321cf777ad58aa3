#!/bin/sh
# Builds and runs the benchmarks of the server interface and downloads in one go.
#   bench/httpmgr/run.sh [build-folder]      (default: build-bench at the top of the tree)
# Environment: FILES (5), SIZE_MB (200), ROUNDS (5) for the download comparison.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
build=${1:-$top/build-bench}
export CCACHE_DIR="${CCACHE_DIR:-$top/.cache/ccache}"

cmake -S "$top" -B "$build" -G Ninja -DTESSALY_ONLY="core;sqlite3;httpmgr" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target tessaly_httpmgr_listbench tessaly_httpmgr_fileserver \
    tessaly_httpmgr_downloadbench

scratch=$(mktemp -d "$build/httpmgr-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT INT TERM

echo "== Reading a 10,000-item list reply"
XDG_CACHE_HOME="$scratch/cache" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
    "$build/bench/httpmgr/tessaly_httpmgr_listbench" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true

command -v aria2c >/dev/null || "$top/scripts/setup"  # aria2c is on its package list

echo "== Parallel downloads: task manager against curl --parallel and aria2c"
"$build/bench/httpmgr/tessaly_httpmgr_downloadbench" \
    --server "$build/bench/httpmgr/tessaly_httpmgr_fileserver" --dir "$scratch/downloads" \
    --files "${FILES:-5}" --size-mb "${SIZE_MB:-200}" --rounds "${ROUNDS:-5}"
