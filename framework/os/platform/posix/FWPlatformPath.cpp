// One tree with the root "/": absolute paths start with '/', and paths go to the system unchanged.
#include "framework/os/FWPath.h"

bool IsAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string GetRoot(std::string_view) { return "/"; }

std::string LongPath(std::string_view path) { return std::string(path); }
