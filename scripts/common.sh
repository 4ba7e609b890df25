# Shared by the scripts beside it: the project's root, its packages and its build.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VALLKOR_BUILD:-$root/build}

# install_packages [LIST] installs what scripts/packages.txt, or the list named, holds and the machine lacks.
install_packages() {
    local missing=() package sudo=() list=${1:-$root/scripts/packages.txt}
    while read -r package; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done <"$list"
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || sudo=(sudo)
    echo "Installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_targets [TARGET...] builds those targets, or everything. A build folder that exists keeps its settings.
build_targets() {
    install_packages
    [[ -f $build/build.ninja ]] || cmake -S "$root" -B "$build" --preset default
    [[ ${CI:-} != true ]] || cmake -B "$build" -S "$root" -DVALLKOR_WERROR=ON
    cmake --build "$build" --target "${@:-all}"
}
