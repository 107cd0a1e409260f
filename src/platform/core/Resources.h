#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/base/Result.h"
#include "platform/core/ContentFolders.h"

namespace lh {

// One parsed content file.
struct ContentFile {
    std::string name;     // resource name, e.g. "Truck/Renault"
    std::string display;  // the path shown in messages, relative to the content folder
    nlohmann::json document;
};

// Content files by resource name: scenes under scenes/, templates under templates/, looked for
// in each content folder in turn. A
// resource name maps to a file name with blanks at either end and '%' written as %20 and
// %25, since a name may end in a blank ("Trailer/Refrigerated ").
class Resources {
  public:
    explicit Resources(ContentFolders folders) : folders_(std::move(folders)) {}

    // The authored content folder.
    const std::filesystem::path& contentDir() const { return folders_.authored(); }
    const ContentFolders& folders() const { return folders_; }

    Result<std::shared_ptr<const ContentFile>> Scene(std::string_view name);
    Result<std::shared_ptr<const ContentFile>> Template(std::string_view name);
    bool HasTemplate(std::string_view name) const;

    // Forgets the parsed files that no object is being built from.
    void ReleaseUnused();

    static std::string FileNameFor(std::string_view resourceName);
    static Result<std::shared_ptr<const ContentFile>> Parse(std::string name, std::string display,
                                                            std::string_view text);

  private:
    Result<std::shared_ptr<const ContentFile>> Load(std::string_view folder, std::string_view name);

    ContentFolders folders_;
    std::map<std::string, std::shared_ptr<const ContentFile>, std::less<>> cache_;
};

}  // namespace lh
