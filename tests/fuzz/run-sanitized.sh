#!/bin/bash
# Builds the file readers with clang, AddressSanitizer and UBSan, runs their
# tests, then fuzzes each reader for a bounded time (FUZZ_SECONDS, default 20).
# Usage: tests/fuzz/run-sanitized.sh [build directory]
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build-sanitize}
jobs=$(nproc)
CC=clang CXX=clang++ cmake -S . -B "$build" -DBURROWBOUND_WERROR=ON -DBURROWBOUND_SANITIZE=ON \
    -DBURROWBOUND_FUZZ=ON -DBURROWBOUND_FUZZ_SECONDS="${FUZZ_SECONDS:-20}"
cmake --build "$build" -j"$jobs" --target assets_mesh_test assets_texture_test \
    assets_registry_test render_model_test stage_loader_test stage_writer_test bmp_fuzz plyx_mesh_fuzz obj_mesh_fuzz stage_fuzz \
    textures_list_fuzz meshes_list_fuzz sounds_list_fuzz profile_fuzz
ctest --test-dir "$build" --output-on-failure -j"$jobs" -L 'readers|fuzz'
