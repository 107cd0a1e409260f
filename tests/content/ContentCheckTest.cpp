// The content check: every scene and template of the authored and the generated folders
// builds with the game's real component registry, and every name of the table that the game
// code looks up is there.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EnforcedNames.h"
#include "GameContent.h"
#include "NameResolver.h"
#include "NameTable.h"
#include "platform/core/Engine.h"

namespace lh::content {
namespace {

namespace fs = std::filesystem;

// File names keep characters a file system may refuse as %XX; resource names hold them plainly.
std::string Unescape(const std::string& file) {
    std::string name;
    for (std::size_t i = 0; i < file.size(); ++i) {
        // "A%3FB" becomes "A?B": 3F is read as hex, and i skips the two digits. A '%' with fewer
        // than two characters behind it stays as it is, but two characters that are not hex make
        // std::stoi throw.
        if (file[i] == '%' && i + 2 < file.size()) {
            name += static_cast<char>(std::stoi(file.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            name += file[i];
        }
    }
    return name;
}

// Resource names ("UI/DashBoard") of the JSON files below a folder of both content folders.
std::set<std::string> ResourceNames(const std::string& folder) {
    std::set<std::string> names;
    for (const fs::path& root : {kAuthored / folder, kGenerated / folder}) {
        // Either root may lack the folder, and the directory iterator would throw on a missing
        // one.
        if (!fs::is_directory(root)) continue;
        for (const auto& file : fs::recursive_directory_iterator(root)) {
            if (file.path().extension() != ".json") continue;
            // The path is made relative to its root, loses ".json" and gets forward slashes on
            // every platform. A name found in both roots is kept once, as the result is a set.
            names.insert(
                Unescape(fs::relative(file.path(), root).replace_extension().generic_string()));
        }
    }
    return names;
}

std::vector<NameEntry> Table() {
    // A failed load is recorded as a test failure here and yields an empty table, so callers carry
    // on without a check of their own.
    auto table = LoadNameTable(kAuthored / "names.json");
    EXPECT_TRUE(table.ok()) << (table.ok() ? "" : table.error().message);
    return table.ok() ? table.value() : std::vector<NameEntry>{};
}

bool Enforced(const NameEntry& entry) {
    return std::any_of(std::begin(kEnforcedGroups), std::end(kEnforcedGroups),
                       [&](const EnforcedGroup& g) { return InGroup(g, entry.owner, entry.root); });
}

TEST(ContentCheckTest, TheNameTableIsWellFormedAndEveryEnforcedGroupNamesSomething) {
    const std::vector<NameEntry> table = Table();
    ASSERT_FALSE(table.empty());
    const std::set<std::string> kinds{"path", "childPath", "component", "template", "tag", "layer"};
    for (const NameEntry& entry : table) {
        EXPECT_TRUE(kinds.contains(entry.kind)) << entry.source;
        EXPECT_TRUE(entry.scene == "Main" || entry.scene == "Welcome" || entry.scene == "any")
            << entry.source;
        // The component field is filled for entries of kind "component" and empty for all others.
        EXPECT_EQ(entry.kind == "component", !entry.component.empty()) << entry.source;
        EXPECT_TRUE(entry.kind != "childPath" || !entry.base.empty()) << entry.source;
    }
    // A misspelt owner or root would match no entry and so enforce nothing without a sign; this
    // loop makes it fail.
    for (const EnforcedGroup& group : kEnforcedGroups) {
        EXPECT_TRUE(
            std::any_of(table.begin(), table.end(),
                        [&](const NameEntry& e) { return InGroup(group, e.owner, e.root); }))
            << group.owner << " / " << group.root << " names nothing in the table";
    }
}

TEST(ContentCheckTest, EverySceneLoadsAndEveryTemplateBuilds) {
    GameContent game;
    const std::set<std::string> scenes = ResourceNames("scenes");
    // Without a scene known to exist, an empty or misplaced folder would let the loop pass with
    // nothing checked.
    ASSERT_TRUE(scenes.contains("Main"));
    for (const std::string& scene : scenes) {
        SCOPED_TRACE("scene " + scene);
        const Status loaded = game.engine().scenes().LoadScene(scene);
        EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.message());
        // Taking the errors empties the list, so each one is charged to the scene that logged it.
        EXPECT_EQ(game.TakeErrors(), std::vector<std::string>{});
    }
    const std::set<std::string> templates = ResourceNames("templates");
    ASSERT_TRUE(templates.contains("World/Map"));
    for (const std::string& name : templates) {
        SCOPED_TRACE("template " + name);
        GameObject* instance = game.engine().Instantiate(name);
        EXPECT_NE(instance, nullptr);
        if (instance) game.engine().world().Destroy(*instance);
        // The flush comes before the errors are taken, so errors logged while the instance is torn
        // down count against its own template.
        game.engine().world().FlushDestroyed();
        EXPECT_EQ(game.TakeErrors(), std::vector<std::string>{});
    }
}

TEST(ContentCheckTest, EveryNameOfBuiltContentExists) {
    const std::vector<NameEntry> table = Table();
    GameContent game;
    struct Tally {
        int found = 0;
        std::vector<std::string> missing;
        std::vector<std::string> later;  // not built yet, or only known at run time
    };
    std::map<std::string, Tally> byOwner;
    for (const std::string scene : {"Main", "Welcome"}) {
        const Status loaded = game.engine().scenes().LoadScene(scene);
        ASSERT_TRUE(loaded.ok()) << loaded.message();
        // Built anew after each load, so names are looked up in the scene that is now in place.
        NameResolver resolver(game.engine());
        for (const NameEntry& entry : table) {
            // Entries for "any" scene are resolved only in "Main", so each entry is counted once.
            const bool here = entry.scene == scene || (entry.scene == "any" && scene == "Main");
            if (!here) continue;
            const LookupResult result = resolver.Resolve(entry);
            // The lookup creates the owner's tally on first use, so an owner with nothing missing
            // still gets a line in the report.
            Tally& tally = byOwner[entry.owner];
            const std::string line =
                fmt::format("{} {} ({}): {}", entry.kind, entry.name, entry.root, result.reason);
            switch (result.outcome) {
                case Lookup::Found:
                    ++tally.found;
                    break;
                case Lookup::Missing:
                    tally.missing.push_back(line);
                    // Only a missing name of an enforced group fails the test. The check is not
                    // fatal, so the remaining entries are still resolved and the report is still
                    // printed.
                    EXPECT_FALSE(Enforced(entry)) << entry.owner << ": " << line;
                    break;
                case Lookup::NotBuilt:
                case Lookup::Unchecked:
                    // These outcomes are reported but never fail, even for an enforced group.
                    tally.later.push_back(line);
                    break;
            }
        }
    }
    // The report: what each owner's content still lacks.
    for (const auto& [owner, tally] : byOwner) {
        std::cout << fmt::format("{}: {} found, {} missing, {} not built or run-time only\n", owner,
                                 tally.found, tally.missing.size(), tally.later.size());
        for (const std::string& line : tally.missing)
            std::cout << "  missing " << line << '\n';
        for (const std::string& line : tally.later)
            std::cout << "  later   " << line << '\n';
    }
}

}  // namespace
}  // namespace lh::content
