#!/usr/bin/env bash
# `make web`: the game for the browser in build/web/ (index.html, index.js, index.wasm and the data
# bundle index.data). The libraries come from scripts/build-web-deps.sh (built once, then cached
# outside the clone); the sounds are rendered by the desktop build's synthesiser and encoded as OGG
# (scripts/web-audio.sh). Prints the page's size at the end.
#   usage: scripts/build-web.sh   env: CMAKE_ARGS (the desktop build's configure), WEB_CMAKE_ARGS (the
#                                      web build's), ULVO_WEB_CACHE
set -euo pipefail
cd "$(dirname "$0")/.."
# The sounds: rendered by the native synthesiser of the default build.
cmake --preset default ${CMAKE_ARGS:-} >/dev/null
cmake --build --preset default --target ulvo_audio
scripts/web-audio.sh build/default/generated-assets build/web-build/audio
deps=$(scripts/build-web-deps.sh | tail -n 1)
source scripts/web-env.sh
web_env_setup
cmake --preset web -DULVO_WEB_DEPS="$deps" -DULVO_WEB_AUDIO="$(pwd)/build/web-build/audio" ${WEB_CMAKE_ARGS:-} >/dev/null
cmake --build --preset web
echo "web: build/web/ holds $(du -ch build/web/index.* | tail -n 1 | cut -f1) (index.html, index.js, index.wasm, index.data)"
