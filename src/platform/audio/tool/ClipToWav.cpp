// Writes the game's synthesised clips to WAV files so that they can be listened to and
// measured (for instance with `sox FILE -n stat`).

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/WavFile.h"

// Exits with 0 when every requested clip was written or the names were listed, and with 1 when the
// folder could not be made or at least one clip failed.
int main(int argc, char** argv) {
    CLI::App app{"Writes the game's built-in sound clips as WAV files"};
    std::vector<std::string> names;
    std::filesystem::path folder = ".";
    int repeats = 1;
    bool list = false;
    app.add_option("clips", names, "Clips to write; all of them when none are named");
    app.add_option("-o,--out", folder, "Folder for the files")->capture_default_str();
    app.add_option("-r,--repeat", repeats, "Times to repeat each clip, to hear loop seams")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_flag("-l,--list", list, "List the clip names and stop");
    // The macro returns from main by itself on a bad option or on --help, so nothing below runs
    // then.
    CLI11_PARSE(app, argc, argv);

    lh::ClipLibrary library;
    if (list) {
        for (const auto& name : library.Names())
            fmt::print("{}\n", name);
        return 0;
    }
    if (names.empty()) names = library.Names();
    // With an error_code the call reports failure without throwing, and a folder that already
    // exists is not an error.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        fmt::print(stderr, "cannot make the folder '{}': {}\n", folder.string(), error.message());
        return 1;
    }

    int failures = 0;
    for (const auto& name : names) {
        // The clock covers the Get call alone, so the time printed leaves out writing the file.
        const auto started = std::chrono::steady_clock::now();
        auto clip = library.Get(name);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - started;
        // A failed clip is counted and skipped, so one bad name does not stop the others from
        // being written.
        if (!clip) {
            fmt::print(stderr, "{}\n", clip.error().message);
            ++failures;
            continue;
        }
        const auto path = folder / (name + ".wav");
        // Repeats go to the writer, while the length printed below is that of a single pass.
        if (auto written = lh::WriteWav(*clip.value(), path, repeats); !written) {
            fmt::print(stderr, "{}\n", written.message());
            ++failures;
            continue;
        }
        fmt::print("{:<14} {:6.2f} s  synthesised in {:6.1f} ms  -> {}\n", name,
                   clip.value()->length(), took.count(), path.string());
    }
    return failures == 0 ? 0 : 1;
}
