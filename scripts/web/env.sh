# Shared settings of the web build scripts (sourced, not run).
# Everything built once lives outside the tree, so a fresh checkout or a `git clean` keeps it.
RQ_WEB_CACHE=${RQ_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rollquest-web}
RQ_WEB_PREFIX=$RQ_WEB_CACHE/prefix
RQ_WEB_JOBS=${RQ_JOBS:-6}
# Emscripten's tools run on the system's node; Debian keeps their JavaScript modules here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
