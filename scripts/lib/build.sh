# Sourced by the scripts that build the game in build/: `jobs`, how many
# jobs a build runs at once, and configure_build, which configures build/
# as each of them builds it (Ninja, RelWithDebInfo).
jobs=$(nproc 2>/dev/null || echo 4)
configure_build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
}
