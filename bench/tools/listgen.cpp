// Writes a generated address list for whole-process measurements:
//   corvanel_listgen ROWS FILE
#include "bench/ListGenerator.h"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: corvanel_listgen ROWS FILE\n";
        return 2;
    }
    try {
        std::cout << WriteGeneratedList(argv[2], std::stoul(argv[1])) << '\n';
    } catch (const std::exception& error) {
        std::cerr << "corvanel_listgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
