#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace corvanel::test {

/// A fresh folder under the system's temporary folder, removed with everything in it
/// when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }
    /// The path of `name` inside the folder, as a UTF-8 string.
    std::string File(std::string_view name) const;

private:
    std::filesystem::path path;
};

/// The folder of the real-world list files, or an empty path when it is not there.
/// CORVANEL_CORPUS_DIR in the environment overrides the built-in location.
std::filesystem::path CorpusDir();

/// The folder of the byte-exact fixtures under tests/data.
std::filesystem::path TestDataDir();

/// Reads or writes a whole file as raw bytes; failures end the test with a message.
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace corvanel::test

/// Skips the current test with a message when the corpus folder is absent.
#define CORVANEL_REQUIRE_CORPUS()                                                      \
    do {                                                                               \
        if (::corvanel::test::CorpusDir().empty())                                     \
            GTEST_SKIP() << "corpus folder not found (../shared/corpus/files); skipped"; \
    } while (false)
