# Sourced by the web build's scripts: Debian's emscripten set up to run here, and the folders of the
# web build's dependency cache. Sets WEB_CACHE (the cache root, outside the clone), EM_CONFIG,
# EM_CACHE and the Node options emscripten's JavaScript tools need.
#   env: ULVO_WEB_CACHE  the cache root (default ${XDG_CACHE_HOME:-~/.cache}/ulvo-web)

WEB_CACHE=${ULVO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ulvo-web}
EMSCRIPTEN_ROOT=/usr/share/emscripten

# Fails with a line that says what to install when emscripten is missing.
web_env_check() {
    if ! command -v emcc >/dev/null 2>&1 || [ ! -d "$EMSCRIPTEN_ROOT" ]; then
        echo "web: Debian's emscripten is not installed (scripts/install-deps.sh --web installs it)" >&2
        return 1
    fi
}

# Debian's emscripten ships a frozen, read-only cache; builds that need another variant of a system
# library (or a generated header) write into their own copy of it, made once per emscripten version.
web_env_setup() {
    web_env_check || return 1
    local version
    version=$(cat "$EMSCRIPTEN_ROOT/emscripten-version.txt" | tr -d '"\n ')
    local home="$WEB_CACHE/emscripten-$version"
    if [ ! -f "$home/ready" ]; then
        mkdir -p "$home"
        rm -rf "$home/cache"
        cp -a "$EMSCRIPTEN_ROOT/cache" "$home/cache"
        rm -f "$home/cache/cache.lock"
        # Debian's configuration, with a cache that may grow.
        sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' "$EMSCRIPTEN_ROOT/.emscripten" >"$home/config"
        printf '\nCACHE = %s\n' "'$home/cache'" >>"$home/config"
        touch "$home/ready"
    fi
    export EM_CONFIG="$home/config"
    export EM_CACHE="$home/cache"
    # Debian's emscripten finds its JavaScript modules (acorn) among Debian's node modules; the Node
    # on PATH may be another build that does not look there, and whose own fetch emscripten's
    # scripts trip over.
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    export NODE_OPTIONS="--no-experimental-fetch${NODE_OPTIONS:+ $NODE_OPTIONS}"
    export EMSCRIPTEN_ROOT
}
