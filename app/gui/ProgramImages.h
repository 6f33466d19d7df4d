#pragma once

#include <wx/iconbndl.h>

class wxImageTable;

/// Adds the program's nineteen pictures (compiled into the program) to `table`, then the
/// aliases "CompanyLogo" (the maker's 121 x 32 logo), "ProductLogo" (the 96 x 96 product logo)
/// and "ProductSmallLogo" (its 32 x 32 form).
void RegisterImages(wxImageTable& table);

/// The program's icon in every size it is drawn in (16 to 256 pixels), for top-level windows.
wxIconBundle ProgramIcons();
