#pragma once

#include <string>

/// The operating system's name and the major and minor number of its release, for example
/// "Linux 6.1"; the name alone when the release has no number, "Unknown" when the system
/// does not say.
std::string OperatingSystemText();
