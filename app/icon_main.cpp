// Writes the installed game's icon (AppIcon) at SIZE pixels as raw RGBA bytes to FILE; the
// browser build turns these into PNG files.
// Usage: bloomshot_icon SIZE FILE
#include <cstdio>
#include <cstdlib>

#include "app/AppIcon.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bloomshot_icon SIZE FILE\n");
        return 2;
    }
    const bs::Image icon = bs::AppIcon::draw(std::atoi(argv[1]));
    if (icon.empty()) {
        std::fprintf(stderr, "bloomshot_icon: size must be 16 to 4096, got %s\n", argv[1]);
        return 2;
    }
    std::FILE* f = std::fopen(argv[2], "wb");
    if (!f || std::fwrite(icon.pixels.data(), 1, icon.pixels.size(), f) != icon.pixels.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "bloomshot_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
