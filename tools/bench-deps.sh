#!/usr/bin/env bash
# Installs what only the benchmarks need (ffmpeg, the reference renderer of the signal benchmark).
# Idempotent; `make bench` runs it, `make test` never does.
set -euo pipefail
command -v ffmpeg > /dev/null 2>&1 && exit 0
echo "bench-deps: installing ffmpeg"
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
$sudo_cmd apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends ffmpeg
