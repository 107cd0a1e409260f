// Writes which of the named component types the game registers, one a line, so that the world
// generator writes only components the game can build: worldgen-components FILE TYPE...
// The file is left untouched when its list is unchanged, so the map is not rebuilt for nothing.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/GameComponents.h"
#include "platform/core/ComponentRegistry.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: worldgen-components FILE TYPE...\n";
        return 2;
    }
    lh::ComponentRegistry registry;
    lh::RegisterGameComponents(registry);
    std::ostringstream known;
    for (int i = 2; i < argc; ++i) {
        if (registry.Find(std::string(argv[i]))) known << argv[i] << '\n';
    }
    std::ostringstream before;
    if (std::ifstream in(argv[1]); in) before << in.rdbuf();
    if (before.str() == known.str()) return 0;
    std::ofstream out(argv[1], std::ios::trunc);
    out << known.str();
    return out ? 0 : 1;
}
