#pragma once

#include "engine/ValidatorAddressList.h"

#include <optional>
#include <string>

/// "Save Address List - " followed by the view's name ("Complete", "Bad Addresses",
/// "Duplicates", "Validate Addresses"); the prefix alone without a marked view.
std::string SaveDialogTitle(std::optional<ValidatorView> markedView);

/// The file-type filter offered for saving: "CSV file|*.csv" when the last list's path ends
/// exactly in ".csv", else "Text file|*.txt".
std::string SaveWildcard(const std::string& lastListPath);

/// Why the current view cannot be saved; empty when it can. A view is never saved as an empty
/// file in place of its rows: without a loaded list, and when the list file changed on disk
/// since it was loaded (its export could no longer be built from the same bytes).
std::string SaveRefusal(const ValidatorAddressList& list);

/// "Save View As List...": asks for a file (through the installed FileChooser, starting in
/// the folder of `lastListPath`) and writes the export text of the list's current view to it,
/// atomically, so that a failed write leaves an existing file intact. Refusals and failures
/// are shown in a message box; a cancelled dialog changes nothing.
void SaveView(const ValidatorAddressList& list, std::optional<ValidatorView> markedView,
              const std::string& lastListPath);
