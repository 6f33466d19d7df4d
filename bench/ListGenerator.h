#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// A realistic address list in memory: a header row and `rows` customer lines (about 75 bytes
/// each) with UTF-8 names and places, quoted fields with commas and doubled quotes, countries
/// as codes, numbers and names, a few incomplete addresses and about 5% repeated addresses.
/// The same seed gives the same list.
std::string GenerateList(std::size_t rows, std::uint32_t seed = 1);

/// Writes GenerateList(rows) to `path` unless a file of that name exists; returns the path.
std::string WriteGeneratedList(const std::string& path, std::size_t rows);

/// The file of GenerateList(rows) in the temporary folder, written by the first benchmark
/// that asks for it and read by the others; returns its path.
std::string GeneratedListFile(std::size_t rows);
