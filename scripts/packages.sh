# The Debian packages the build and the tests need, in one place, and the
# step that installs those missing. Sourced by scripts/run and scripts/test.

# The modules, the tools and qorva-host.
QORVA_BUILD_PACKAGES=(cmake ninja-build g++ binutils)
# The tests, their independent peers and the benchmarks.
QORVA_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev python3 python3-dbfread python3-dbf
  libdbd-xbase-perl libshp-dev libsqlite3-dev bison python3-pil)
# The sanitizer build.
QORVA_SANITIZE_PACKAGES=(clang libclang-rt-14-dev)

# qorva_install_missing PACKAGE...: installs with apt-get (as root, or through
# sudo without a password) whichever of the packages are not installed. What
# cannot be installed is named and left out; the build and the tests that need
# it then fail and name it too.
qorva_install_missing() {
  command -v dpkg-query >/dev/null || return 0
  local missing=() p
  for p in "$@"; do
    [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local as=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
      as=(sudo -n)
    else
      echo "$0: not installed: ${missing[*]} (run as root to install them)" >&2
      return 0
    fi
  fi
  echo "$0: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  local apt=("${as[@]}" apt-get install -y -qq --no-install-recommends)
  "${as[@]}" apt-get update -qq || true
  if ! "${apt[@]}" "${missing[@]}" >/dev/null; then
    # One that cannot be had must not keep the others out.
    for p in "${missing[@]}"; do
      "${apt[@]}" "$p" >/dev/null 2>&1 || echo "$0: cannot install $p" >&2
    done
  fi
}
