# Sourced by ./run and ./test. Makes sure the Debian packages listed in
# tools/packages/<set>.txt are installed, and builds.

thalune_missing_packages() {
  local list pkg missing=()
  for list in "$@"; do
    while read -r pkg; do
      [[ -z "$pkg" || "$pkg" == \#* ]] && continue
      if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
      fi
    done <"$THALUNE_ROOT/tools/packages/$list.txt"
  done
  echo "${missing[@]}"
}

# ensure_packages build [test]: installs what is missing when running as root,
# otherwise prints the exact command and stops.
ensure_packages() {
  local missing
  missing=$(thalune_missing_packages "$@")
  [[ -z "$missing" ]] && return 0
  local cmd="apt-get install -y --no-install-recommends $missing"
  if [[ $(id -u) -ne 0 ]]; then
    echo "Thalune needs these Debian packages: $missing" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get update && sudo $cmd" >&2
    exit 1
  fi
  echo "Installing: $missing" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >&2
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing >&2
}

# Configure and build into build/ (or $THALUNE_BUILD_DIR): the given targets,
# or everything. THALUNE_WERROR=ON (./test) stops the build at any warning;
# unset, the folder keeps its setting (off when new).
build_thalune() {
  local dir="${THALUNE_BUILD_DIR:-$THALUNE_ROOT/build}"
  cmake -S "$THALUNE_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release \
    ${THALUNE_WERROR:+-DTHALUNE_WERROR="$THALUNE_WERROR"} >/dev/null
  if [[ $# -gt 0 ]]; then
    cmake --build "$dir" -j"$(nproc)" --target "$@"
  else
    cmake --build "$dir" -j"$(nproc)"
  fi
}
