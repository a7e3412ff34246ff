#!/usr/bin/env bash
# Builds the web build's libraries once, from Debian's source packages with Debian's emscripten,
# into a cache folder outside the clone: GMP (with gmpxx), SDL2, SDL2_image (stb and nanosvg),
# FreeType and SDL2_ttf, SDL2_mixer (WAV and OGG through stb_vorbis), Box2D, OpenSSL's libcrypto,
# libsodium and SQLite; the header-only libraries (nlohmann/json, fmt, toml++, CLI11) are copied
# from the installed Debian packages. The prefix is keyed by the source packages' versions, the
# header packages' versions, emscripten's version and this script, so a later run with the same
# versions reuses it at once, and a new version builds a new prefix beside the old one.
# Prints the prefix on its last line.
#   usage: scripts/build-web-deps.sh   env: ULVO_WEB_CACHE, JOBS (default 4)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/web-env.sh
web_env_setup

SOURCES=(gmp libsdl2 libsdl2-image freetype libsdl2-ttf libsdl2-mixer box2d openssl libsodium sqlite3)
HEADER_PACKAGES=(nlohmann-json3-dev libfmt-dev libtomlplusplus-dev libcli11-dev)
jobs=${JOBS:-4}

# apt run against a private list of Debian's source archives (the machine's own archives, as
# deb-src), so nothing under /etc/apt changes.
apt_dir="$WEB_CACHE/apt"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/none.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")
apt_setup() {
    mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    : >"$apt_dir/none.list"
    local found=0 file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        grep -q '^Types:.*\bdeb\b' "$file" || continue
        sed -E 's/^Types:.*/Types: deb-src/' "$file" >"$apt_dir/parts/$(basename "$file")"
        found=1
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -nE 's/^deb (.*)/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/none.list"
        [ -s "$apt_dir/none.list" ] && found=1
    fi
    [ "$found" = 1 ] || { echo "build-web-deps: no Debian archive in /etc/apt to take sources from" >&2; exit 1; }
    apt-get -qq "${apt_opts[@]}" update
}

# The .dsc name of a source package's current version (its name and version).
source_version() { apt-get -qq "${apt_opts[@]}" --print-uris source "$1" 2>/dev/null | awk '/\.dsc /{print $2}'; }

apt_setup
key_text=$(
    for p in "${SOURCES[@]}"; do source_version "$p"; done
    for p in "${HEADER_PACKAGES[@]}"; do dpkg-query -W -f='${Package} ${Version}\n' "$p"; done
    cat "$EMSCRIPTEN_ROOT/emscripten-version.txt"
    cat scripts/build-web-deps.sh scripts/web-env.sh
)
for p in "${SOURCES[@]}"; do
    [ -n "$(source_version "$p")" ] || { echo "build-web-deps: no source package $p in the archive" >&2; exit 1; }
done
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
prefix="$WEB_CACHE/deps-$key"
if [ -f "$prefix/ready" ]; then
    echo "build-web-deps: cached ($prefix)"
    echo "$prefix"
    exit 0
fi

work=$(mktemp -d "$WEB_CACHE/work.XXXXXX")
trap 'rm -rf "$work"' EXIT
# A run that stopped half-way resumes after the last library it finished.
mkdir -p "$prefix/include" "$prefix/lib"
printf '%s\n' "$key_text" | head -n $((${#SOURCES[@]} + ${#HEADER_PACKAGES[@]} + 1)) >"$prefix/versions.txt"
log="$work/log"

# Unpacks a source package into $work and prints its folder.
fetch() {
    (cd "$work" && apt-get -qq "${apt_opts[@]}" source "$1" >>"$log" 2>&1) ||
        { echo "build-web-deps: cannot fetch the source of $1 (log: $log)" >&2; tail -20 "$log" >&2; exit 1; }
    find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n1
}

# Runs a step with its output in the log; on failure shows the log's end.
step() {
    local name=$1 stamp="$prefix/.built-${2#build_}"
    shift
    [ -f "$stamp" ] && return 0
    echo "build-web-deps: $name"
    if ! "$@" >>"$log" 2>&1; then
        echo "build-web-deps: $name failed; the end of its log:" >&2
        tail -40 "$log" >&2
        trap - EXIT
        echo "build-web-deps: the work folder is kept: $work" >&2
        exit 1
    fi
    touch "$stamp"
}

CMAKE_COMMON=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
              -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
cmake_build() {
    local src=$1
    shift
    emcmake cmake -S "$src" -B "$src/web-build" "${CMAKE_COMMON[@]}" "$@" &&
        cmake --build "$src/web-build" -j "$jobs" && cmake --install "$src/web-build"
}

build_gmp() {
    local src
    src=$(fetch gmp)
    # Debian's source leaves out the manual, which configure still expects.
    mkdir -p "$src/doc" && [ -f "$src/doc/Makefile.in" ] || printf 'all:\ninstall:\n' >"$src/doc/Makefile.in"
    (cd "$src" && emconfigure ./configure --host=none --build="$(uname -m)-pc-linux-gnu" --prefix="$prefix" \
        --disable-assembly --enable-cxx --disable-shared --enable-static CC_FOR_BUILD=gcc &&
        emmake make -j "$jobs" && emmake make install)
}

build_sdl2() {
    local src
    src=$(fetch libsdl2)
    cmake_build "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
}

build_sdl2_image() {
    local src
    src=$(fetch libsdl2-image)
    cmake_build "$src" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
        -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
        -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
        -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}

build_freetype() {
    local src
    src=$(fetch freetype)
    cmake_build "$src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
        -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
    local src
    src=$(fetch libsdl2-ttf)
    cmake_build "$src" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

build_sdl2_mixer() {
    local src
    src=$(fetch libsdl2-mixer)
    cmake_build "$src" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}

build_box2d() {
    local src
    src=$(fetch box2d)
    cmake_build "$src" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_openssl() {
    local src
    src=$(fetch openssl)
    # A plain 32-bit C build of libcrypto: no assembly, threads or sockets in a browser.
    # emcc is named whole, so no cross-compiler prefix may be put before it.
    (cd "$src" && ./Configure linux-generic32 no-asm no-threads no-sock no-shared no-tests no-dso no-engine \
        no-afalgeng no-ui-console --prefix="$prefix" --libdir=lib CC=emcc AR=emar RANLIB=emranlib &&
        make -j "$jobs" CROSS_COMPILE= build_generated && make -j "$jobs" CROSS_COMPILE= libcrypto.a &&
        cp libcrypto.a "$prefix/lib/" && cp -r include/openssl "$prefix/include/")
}

build_libsodium() {
    local src
    src=$(fetch libsodium)
    (cd "$src" && autoreconf -fi && emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
        --disable-shared --enable-static --disable-ssp --disable-asm --without-pthreads --enable-minimal=no &&
        emmake make -j "$jobs" && emmake make install)
}

build_sqlite() {
    local src
    src=$(fetch sqlite3)
    # The amalgamation is generated by a native build, then compiled alone for the web.
    (cd "$src" && mkdir -p native && cd native && ../configure --disable-tcl >/dev/null && make sqlite3.c &&
        emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=0 -c sqlite3.c \
            -o sqlite3.o && emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/")
}

copy_headers() {
    cp -r /usr/include/nlohmann /usr/include/fmt /usr/include/toml++ /usr/include/CLI "$prefix/include/"
}

start=$(date +%s)
step "GMP" build_gmp
step "SDL2" build_sdl2
step "SDL2_image" build_sdl2_image
step "FreeType" build_freetype
step "SDL2_ttf" build_sdl2_ttf
step "SDL2_mixer" build_sdl2_mixer
step "Box2D" build_box2d
step "OpenSSL (libcrypto)" build_openssl
step "libsodium" build_libsodium
step "SQLite" build_sqlite
step "header-only libraries" copy_headers
touch "$prefix/ready"
echo "build-web-deps: built in $(($(date +%s) - start)) s ($prefix)"
echo "$prefix"
