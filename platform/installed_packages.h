#pragma once
// The packages installed on the device, by name, so promotion never advertises a game
// the player already has.
//
// On desktop the list is a text file, installed-packages.txt in the data dir, one
// package name a line (blank lines and surrounding spaces ignored); no file means
// none installed. The phone build asks the package manager instead (platform/README.md).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qs::platform {

class InstalledPackages {
public:
    virtual ~InstalledPackages() = default;
    // The names, or nothing when the system could not be asked at all.
    virtual std::optional<std::vector<std::string>> list() = 0;
};

class InstalledPackagesFile final : public InstalledPackages {
public:
    static constexpr const char* kFileName = "installed-packages.txt";
    // dir: the data dir; empty: no file, so none installed.
    explicit InstalledPackagesFile(std::filesystem::path dir) : dir_(std::move(dir)) {}
    std::optional<std::vector<std::string>> list() override;

private:
    std::filesystem::path dir_;
};

// A fixed list for tests; unavailable() stands for a system that cannot be asked.
class FakeInstalledPackages final : public InstalledPackages {
public:
    explicit FakeInstalledPackages(std::vector<std::string> names = {}) : names_(std::move(names)) {}
    static FakeInstalledPackages unavailable() {
        FakeInstalledPackages f;
        f.available_ = false;
        return f;
    }
    std::optional<std::vector<std::string>> list() override {
        ++asked_;
        if (!available_) return std::nullopt;
        return names_;
    }
    int asked() const { return asked_; }

private:
    std::vector<std::string> names_;
    bool available_ = true;
    int asked_ = 0;
};

}  // namespace qs::platform
