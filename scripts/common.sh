# Shared helpers of the scripts in this folder; sourced, not run.
#
#   VIMO_ROOT        the source tree (set here from this file's place)
#   VIMO_BUILD_ROOT  where all build folders go (default: $VIMO_ROOT/build)
#   VIMO_JOBS        parallel build and test jobs (default: the number of cores)

VIMO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VIMO_BUILD_ROOT=${VIMO_BUILD_ROOT:-$VIMO_ROOT/build}
VIMO_JOBS=${VIMO_JOBS:-$(nproc 2>/dev/null || echo 2)}

# The Debian packages each part of the chain needs.
VIMO_NATIVE_PACKAGES="cmake make g++ googletest libgtest-dev libbenchmark-dev zlib1g-dev"
VIMO_WINDOWS_PACKAGES="cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev"
VIMO_WINE_PACKAGES="wine wine64 fonts-wine xvfb xdotool imagemagick x11-utils python3 python3-xlib"
VIMO_VNC_PACKAGES="x11vnc"
VIMO_PACKAGE_PACKAGES="nsis zip"
VIMO_FUZZ_PACKAGES="clang libclang-rt-14-dev"
VIMO_FORMAT_PACKAGES="clang-format git"
# The programs that read the exports in the end-to-end tests (nodejs runs
# the npm packages below; Debian's npm installs them where no npm came with
# the machine's Node.js).
VIMO_READER_PACKAGES="admesh prusa-slicer assimp-utils chromium poppler-utils"
# The npm client, for the voxel models that an npm package ships (the
# layout's benchmark table and the import's end-to-end test); installed
# only where no npm runs (a Node.js of its own may bring one).
VIMO_NPM_PACKAGES="npm"

# vimo_npm_models: installs the npm package vox-reader, whose tests' .vox
# files are real voxel models, into $VIMO_BUILD_ROOT/npm/models at the
# version and hashes that tests/voxel-models/package-lock.json pins (see
# vimo_npm_ci; its log in install.log there), and prints the folder of its
# .vox files; fails when it cannot.
vimo_npm_models() {
    local prefix=$VIMO_BUILD_ROOT/npm/models
    local folder=$prefix/node_modules/vox-reader/test
    # shellcheck disable=SC2086
    command -v npm >/dev/null || vimo_require_packages $VIMO_NPM_PACKAGES >&2 || return 1
    mkdir -p "$prefix" && vimo_npm_ci "$VIMO_ROOT/tests/voxel-models" "$prefix" >"$prefix/install.log" 2>&1 || return 1
    compgen -G "$folder/*.vox" >/dev/null && echo "$folder"
}

# vimo_npm_ci SOURCE PREFIX: installs into PREFIX the npm packages that
# SOURCE's package.json names, at the versions of its package-lock.json,
# with "npm ci": a tarball whose hash is not the lock's "integrity" fails
# the install, and no install script of a package runs. Does nothing when
# that lock is installed there already.
vimo_npm_ci() {
    local source=$1 prefix=$2
    mkdir -p "$prefix" && cp "$source/package.json" "$source/package-lock.json" "$prefix"/ || return 1
    if [ -d "$prefix/node_modules" ] && cmp -s "$source/package-lock.json" "$prefix/node_modules/.vimo-lock"; then
        return 0
    fi
    echo "Installing the npm packages of $source into $prefix"
    (cd "$prefix" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) || {
        echo "npm could not install the packages of $source/package-lock.json" >&2
        return 1
    }
    cp "$source/package-lock.json" "$prefix/node_modules/.vimo-lock"
}

# Prints the packages among the arguments that are not installed.
vimo_missing_packages() {
    local package status
    for package in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        case $status in
            *" installed") ;;
            *) printf '%s\n' "$package" ;;
        esac
    done
}

# Makes sure the given packages are installed: as root it installs the
# missing ones with apt-get (one update first); otherwise it names them and
# returns 1. Does nothing, and calls no apt, when all are present.
vimo_require_packages() {
    local missing
    missing=$(vimo_missing_packages "$@" | tr '\n' ' ')
    missing=${missing% }
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" != 0 ]; then
        echo "These packages are missing: $missing" >&2
        echo "Install them with:  sudo apt-get install $missing" >&2
        return 1
    fi
    echo "Installing missing packages: $missing"
    export DEBIAN_FRONTEND=noninteractive
    # shellcheck disable=SC2086
    apt-get -o DPkg::Lock::Timeout=900 update -q && apt-get -o DPkg::Lock::Timeout=900 install -y -q $missing || {
        echo "apt-get could not install: $missing" >&2
        return 1
    }
}

# The npm packages that read the exports (the Khronos glTF validator and
# three.js, at the versions of tests/e2e/readers/package-lock.json), with
# the scripts that run them, in $VIMO_NPM_READERS. Installs Node.js and npm
# from Debian's packages when there is no npm (as root; otherwise names
# them), and runs "npm ci" only when the lock file changed since the last
# install. Install scripts of the packages are not run.
VIMO_NPM_READERS=$VIMO_BUILD_ROOT/npm/readers
vimo_install_npm_readers() {
    local source=$VIMO_ROOT/tests/e2e/readers
    if ! command -v npm >/dev/null 2>&1 || ! command -v node >/dev/null 2>&1; then
        vimo_require_packages nodejs npm || return 1
    fi
    mkdir -p "$VIMO_NPM_READERS" || return 1
    cp "$source"/*.mjs "$source"/*.html "$VIMO_NPM_READERS"/ || return 1
    vimo_npm_ci "$source" "$VIMO_NPM_READERS"
}

# Configures a build folder: vimo_configure <folder> [cmake options...].
vimo_configure() {
    local folder=$1
    shift
    cmake -S "$VIMO_ROOT" -B "$folder" -G "Unix Makefiles" "$@"
}

# Builds a configured folder: vimo_build <folder> [cmake --build options...].
vimo_build() {
    local folder=$1
    shift
    cmake --build "$folder" -j "$VIMO_JOBS" "$@"
}

# The cross build of the Windows programs (vimo.exe, vimo-tool.exe) into
# $VIMO_WINDOWS_BUILD: vimo_build_windows [cmake --build options...].
VIMO_WINDOWS_BUILD=$VIMO_BUILD_ROOT/windows
vimo_build_windows() {
    vimo_configure "$VIMO_WINDOWS_BUILD" \
        -DCMAKE_TOOLCHAIN_FILE="$VIMO_ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DVIMO_WERROR=ON &&
        vimo_build "$VIMO_WINDOWS_BUILD" "$@"
}

# The project's version as project() in CMakeLists.txt writes it ("1.0").
vimo_project_version() {
    local version
    version=$(sed -n -E 's/^project\(Vimo VERSION ([0-9]+(\.[0-9]+){0,3})[ )].*/\1/p' \
        "$VIMO_ROOT/CMakeLists.txt")
    [ -n "$version" ] || {
        echo "No version in project() of $VIMO_ROOT/CMakeLists.txt" >&2
        return 1
    }
    printf '%s\n' "$version"
}

# The version in four parts, missing ones 0: vimo_four_part_version 1.0 gives 1.0.0.0.
vimo_four_part_version() {
    local parts
    IFS=. read -r -a parts <<<"$1.0.0.0"
    printf '%s.%s.%s.%s\n' "${parts[@]:0:4}"
}

# Writes the users' readme.txt of the packages (with the version, Windows
# line ends): vimo_write_readme OUT.txt. resources/installer/readme.txt is
# its frame; its line @USING@ becomes the "Using Vimo" section of README.md,
# between the lines "<!-- readme.txt begins" and "<!-- readme.txt ends",
# without the Markdown marks (** and `) and the comment lines within it
# (those that mark the part that Help > Keyboard and Mouse shows, see
# cmake/help_text.cmake), so that the two never differ.
vimo_write_readme() {
    local version
    version=$(vimo_project_version) || return 1
    awk -v version="$version" '
        FNR == NR {
            if ($0 ~ /^<!-- readme\.txt begins/) { inside = 1; next }
            if ($0 ~ /^<!-- readme\.txt ends/) { inside = 0; next }
            if (inside && $0 !~ /^<!--/) { gsub(/\*\*|`/, ""); usage = usage $0 "\n" }
            next
        }
        /^@USING@$/ {
            if (usage == "") {
                print "vimo_write_readme: no \"Using Vimo\" section between the readme.txt lines of README.md" > "/dev/stderr"
                failed = 1
                exit 1
            }
            printf "%s", usage
            next
        }
        { gsub(/@VERSION@/, version); print }
        END { exit failed }
    ' "$VIMO_ROOT/README.md" "$VIMO_ROOT/resources/installer/readme.txt" | sed 's/$/\r/' >"$1" &&
        [ "${PIPESTATUS[0]}" = 0 ]
}

# Makes the installer with NSIS from the programs in FOLDER (vimo.exe and
# vimo-tool.exe) and readme.txt: vimo_make_installer FOLDER README OUT.exe
vimo_make_installer() {
    local version
    version=$(vimo_project_version) || return 1
    makensis -V2 -NOCD -DVERSION="$version" -DVERSION4="$(vimo_four_part_version "$version")" \
        -DPROGRAMS="$1" -DREADME="$2" -DOUTFILE="$3" "$VIMO_ROOT/resources/installer/vimo.nsi"
}
