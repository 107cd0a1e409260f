// Draws the driving scene's dashboard and touch-control pictures into a content folder.
#include <CLI/CLI.hpp>
#include <iostream>

#include "ControlPictures.h"
#include "DashPictures.h"
#include "Lettering.h"

namespace lh::icons {
namespace {

// Stops at the first failure and returns its error; pictures written before it stay on disk.
Status WriteAll(const std::filesystem::path& out, const std::filesystem::path& font) {
    Result<Lettering> lettering = Lettering::Load(font);
    if (!lettering) return lettering.error();
    // The braced list is built before the loop starts, so both sets are fully drawn before the
    // first file is written.
    for (Pictures pictures : {DrawDashPictures(*lettering), DrawControlPictures(*lettering)}) {
        for (const Picture& picture : pictures) {
            const std::filesystem::path file = out / "textures" / (picture.name + ".png");
            if (Status s = picture.raster.WritePng(file); !s) return s;
        }
    }
    return {};
}

}  // namespace
}  // namespace lh::icons

int main(int argc, char** argv) {
    CLI::App app{"Draws the dashboard and touch-control pictures"};
    std::string out;
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    app.add_option("--out", out, "content folder to write textures/ into")->required();
    app.add_option("--font", font, "TrueType font for the figures on the gauges");
    // The macro returns from main by itself, with CLI11's exit code, for --help or bad arguments.
    CLI11_PARSE(app, argc, argv);
    // Errors go to stderr with exit code 1, so a calling script can tell that the pictures are
    // incomplete.
    if (lh::Status s = lh::icons::WriteAll(out, font); !s) {
        std::cerr << "icons: " << s.message() << "\n";
        return 1;
    }
    return 0;
}
