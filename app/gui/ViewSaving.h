#pragma once

#include "engine/ValidatorAddressList.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// "Save Address List - " followed by the view's save name from the view table ("Complete",
/// "Bad Addresses", "Duplicates", "Validate Addresses"); the prefix alone without a marked view.
std::string SaveDialogTitle(std::optional<ValidatorView> markedView);

/// The file-type filter offered for saving: "CSV file|*.csv" when the last list's path ends
/// exactly in ".csv", else "Text file|*.txt".
std::string SaveWildcard(const std::string& lastListPath);

/// The file name the save dialog suggests: the list's name, a hyphen, the view's name in
/// lower case with hyphens, and the list's extension (".csv" when it has none), as in
/// "customers-bad-addresses.csv".
std::string SuggestedFileName(const std::string& listPath, std::optional<ValidatorView> markedView);

/// The label of the save dialog's check box that starts the saved list with a byte-order mark.
inline constexpr std::string_view kByteOrderMarkLabel = "Add byte-order mark (for Excel)";

/// Why the current view cannot be saved; empty when it can. A view is never saved as an empty
/// file in place of its rows: without a loaded list, for a list that is not readable in the
/// encoding in use (it has no addresses), when the list file no longer holds the bytes it was
/// loaded from (reads the file), and when its lines do not pair with its records. An empty view
/// of a readable list saves as an empty export.
std::string SaveRefusal(const ValidatorAddressList& list);

/// Why the view cannot be written to `target`, chosen in the save dialog: the list file itself
/// (under any name) is never overwritten by one of its views. Empty when it can.
std::string TargetRefusal(const ValidatorAddressList& list, const std::string& target);

/// "Save View As List...": asks for a file (through the installed FileChooser, starting in
/// the folder of `lastListPath` with the suggested name, and with the byte-order mark check box
/// set as `addByteOrderMark`, which receives the user's choice) and writes the export text of
/// the list's current view to it, atomically, so that a failed write leaves an existing file
/// intact; the Duplicate Groups view is written as the checker's export of its groups view.
/// Refusals and failures are shown in a message box; a cancelled dialog changes nothing. Holds `list` until it is written, so a load that ends while the dialog shows
/// cannot take it away.
void SaveView(std::shared_ptr<const ValidatorAddressList> list, std::optional<ValidatorView> markedView,
              const std::string& lastListPath, bool& addByteOrderMark);
