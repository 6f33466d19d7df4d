#pragma once

#include "engine/ListLoadOptions.h"

#include <string>

/// The format a job control file gives, for a list read with it: the charset of `FileType`
/// (a code page or a Unicode encoding), `Separator` (an empty value: no separator), `Header`
/// (also a `FileType` "with header row"), and the column keys; a part is given only when the
/// file has its setting line. When the file names any column, the roles it leaves out are
/// absent (a file written before the house number was known names none). Values are read as `JobControl::ReadControlFile` reads them (1-based columns in
/// files written after mid-2015). False when the file cannot be read or is empty.
bool ReadFormatFile(const std::string& path, ListFormat& format);
