/*
 * Implements the test helpers: a temporary folder that removes itself, lookup of the corpus and
 * fixture folders, and whole-file byte input and output that report failures to GoogleTest instead
 * of throwing.
 */
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace corvanel::test {

TempDir::TempDir() {
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    // create_directory returns false when the random name already exists, so a clash just tries
    // another name; after 100 clashes the constructor throws.
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("corvanel-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) {
            path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    // Uses the error_code overload so that a failed removal never throws out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string TempDir::File(std::string_view name) const { return (path / name).string(); }

std::filesystem::path CorpusDir() {
    const char* overridden = std::getenv("CORVANEL_CORPUS_DIR");
    const std::filesystem::path dir = overridden ? overridden : CORVANEL_CORPUS_DIR;
    std::error_code error;
    // A path that is missing, is not a folder, or cannot be checked gives an empty path.
    return std::filesystem::is_directory(dir, error) ? dir : std::filesystem::path();
}

std::filesystem::path TestDataDir() { return CORVANEL_TEST_DATA_DIR; }

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // ADD_FAILURE marks the test as failed but lets it go on, so callers get an empty string.
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream's state is checked after writing, so a failure to open and a failure to write are
    // both reported.
    if (!out) ADD_FAILURE() << "cannot write " << path;
}

}  // namespace corvanel::test
