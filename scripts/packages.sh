# Debian 12 packages the build needs, sourced by ./play and ./check.
# build: what ./play needs to build and run the game; test: what ./check adds on top.
LH_BUILD_PACKAGES=(
    cmake ninja-build g++ pkg-config
    libsqlite3-dev libsodium-dev nlohmann-json3-dev libcli11-dev libfmt-dev libglm-dev
    libsdl2-dev libepoxy-dev libopenal-dev libbullet-dev libstb-dev libtinygltf-dev
    fonts-dejavu-core xvfb xauth libgl1-mesa-dri
)
LH_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev
)
