#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test; with --web also what the
# browser build and its test need (make web, the browser test of make test).
# Idempotent: packages already present are skipped; runs as root or through sudo.
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build g++ pkg-config clang clang-format
  # numbers
  libgmp-dev
  # window, images, text, audio, physics
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  libbox2d-dev
  # data formats and command lines
  nlohmann-json3-dev libtomlplusplus-dev libcli11-dev libfmt-dev
  # network, crypto, credentials
  libcurl4-openssl-dev libssl-dev openssl libsecret-1-dev
  # a private Secret Service for the credential-store test
  dbus-daemon gnome-keyring
  # save-file interoperability check
  mono-mcs mono-runtime
  # the API server: HTTP (Boost.Beast and Asio), storage engines, password hashing; its load
  # benchmark; the tests' HTTP client and scripted responder (cpp-httplib)
  libboost1.74-dev libsqlite3-dev libpq-dev libsodium-dev postgresql wrk libcpp-httplib-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the local cluster of scripts/cluster.sh: a load balancer, Patroni with its etcd client, etcd
  haproxy patroni python3-etcd etcd-server etcd-client
  # a shared compiler cache for repeated builds (make, .ci/run)
  ccache
)
if [ "${1:-}" = "--web" ]; then
  PACKAGES+=(
    # the browser build: emscripten, the tools that build its libraries from Debian's sources,
    # and the OGG encoder of its sounds
    emscripten dpkg-dev autoconf automake libtool vorbis-tools
    # the browser test: headless Chromium driven through chromedriver
    chromium chromium-driver python3-selenium
  )
fi

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "install-deps: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
  fi
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
# The packages' own services (PostgreSQL's, HAProxy's, etcd's) are not wanted: the tests and the
# cluster script start their own processes. A policy already in place is left as it is.
if [ ! -e /usr/sbin/policy-rc.d ]; then
  printf '#!/bin/sh\nexit 101\n' | "${sudo_cmd[@]}" tee /usr/sbin/policy-rc.d >/dev/null
  "${sudo_cmd[@]}" chmod +x /usr/sbin/policy-rc.d
  trap '"${sudo_cmd[@]}" rm -f /usr/sbin/policy-rc.d' EXIT
fi
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
