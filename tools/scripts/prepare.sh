# Shared by ./run, ./test and .ci/run, which source it from the project's root.

packages() { sed 's/#.*//' packages.txt | xargs -n 1; }

install_missing_packages() {
    if ! grep -qsx 'VERSION_CODENAME=bookworm' /etc/os-release; then
        [ -d build ] && return
        echo "This is not Debian 12, so nothing is installed for you. Salient needs your system's equivalents of:" >&2
        packages | xargs | fold -s -w 100 >&2
        return
    fi

    local package missing=() as_root=()
    for package in $(packages); do
        dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null | grep -q '^installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return

    echo "Installing ${missing[*]}"
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET]
build() {
    # CI always configures: a folder left by ./run or ./test would let warnings pass.
    if [ -n "${CI:-}" ] || [ ! -f "build/$1/build.ninja" ]; then
        cmake --preset "$1" --log-level=WARNING ${CI:+-DSALIENT_WERROR=ON}
    fi
    cmake --build --preset "$1" ${2:+--target "$2"}
}
