#pragma once

#include "engine/DuplicateGroups.h"
#include "engine/JobControl.h"

class ValidatorAddressList;

/// For each record of `list`, the cells of its line whose columns hold no address part (names,
/// dates, customer numbers), as evidence for FindDuplicateGroups. Empty when the list has no
/// such column or its lines do not pair with its records.
OtherCellTable OtherCellsOfRecords(const ValidatorAddressList& list);

/// Makes the records that belong to a group of two or more the visible rows of `list`.
void ShowGroupMembers(ValidatorAddressList& list, const DuplicateGroups& groups);

/// Writes the export of the groups view to `sink`: the header and record lines of the
/// current view of `list` (ShowGroupMembers) ordered by group (the line of its first
/// record) and then by line, each with the columns Line, Group and Match put in front of the
/// status column. False when the sink stopped it.
bool WriteGroupsExport(const ValidatorAddressList& list, const DuplicateGroups& groups, const JobControl::ViewSink& sink);

/// The number of records that are near copies of their group's first record.
std::size_t CountNearCopies(const DuplicateGroups& groups);
