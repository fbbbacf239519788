# Sourced by tools/test.sh and tools/play.sh: installs the Debian packages the
# build and the tests need, when some are missing (as root, else via sudo).

ostv_packages="build-essential cmake pkg-config libsdl2-dev libepoxy-dev libstb-dev libopenal-dev
libsndfile1-dev libgtest-dev libgmock-dev libbenchmark-dev zenity xdg-utils fonts-liberation
fonts-vollkorn fonts-blankenburg libgl1-mesa-dri libegl1 libegl-mesa0 libgles2 xvfb"

ostv_install_missing() {
    local missing=""
    local package
    for package in $ostv_packages; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $package"
        fi
    done
    if [ -z "$missing" ]; then
        return 0
    fi
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Missing packages, and sudo is not there: install them as root:" >&2
            echo "    apt-get install$missing" >&2
            return 1
        fi
        sudo="sudo"
    fi
    echo "Installing missing packages:$missing"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}

# Build jobs: every core unless OSTV_JOBS says otherwise.
ostv_jobs="${OSTV_JOBS:-$(nproc)}"
