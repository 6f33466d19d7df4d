/*
 * Single-object reading and writing, built on the list-based Write and Read of a concrete parser.
 */
#include "framework/core/FWParser.h"

std::string FWParser::WriteObject(const FWObject& object) {
    FWObjectList one;
    one.push_back(object.Clone());
    return Write(one);
}

void FWParser::ReadObject(FWObject& object, std::string_view text) {
    FWObjectList read;
    Read(read, text);
    object.Assign(read.empty() ? *object.NewInstance() : *read.front());
}
