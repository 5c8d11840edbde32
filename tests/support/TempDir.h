#pragma once
// A fresh folder under the system's temporary folder ($TMPDIR, else /tmp),
// removed with all its content when the object goes, also when a test made
// it or folders inside read-only.
#include <filesystem>
#include <string_view>

namespace qltest {

class TempDir {
public:
    explicit TempDir(std::string_view prefix = "qltest");
    ~TempDir();
    TempDir(TempDir&& other) noexcept;
    TempDir& operator=(TempDir&& other) noexcept;
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Copies the folder `from` with everything below it to Path()/`name` and
    // answers that path.
    std::filesystem::path CopyIn(const std::filesystem::path& from, std::string_view name) const;

private:
    void Remove();
    std::filesystem::path path_;
};

}  // namespace qltest
