#pragma once

#include "engine/DuplicateGroups.h"
#include "engine/JobControl.h"

#include <cstdint>
#include <string_view>
#include <vector>

class ValidatorAddressList;

/// Makes the records that belong to a group of two or more the visible rows of `list`.
void ShowGroupMembers(ValidatorAddressList& list, const DuplicateGroups& groups);

/// The places of `rows` (ascending record indices, as a view's visible rows) ordered by group
/// (the group's first record) and then by line, so that each original comes just before its
/// copies. The export of the groups view and the program's grid show the rows in this order.
/// With `descending` the groups come last first, each still in line order.
std::vector<std::uint32_t> GroupOrder(const std::vector<std::uint32_t>& rows, const DuplicateGroups& groups,
                                      bool descending = false);

/// How the export of the groups view names a record's match: "first", "exact" or "near";
/// empty for a record in no group.
std::string_view MatchName(DuplicateMatch match);

/// Writes the export of the groups view to `sink`: the header and record lines of the
/// current view of `list` (ShowGroupMembers) ordered by group (the line of its first
/// record) and then by line, each with the columns Line, Group and Match put in front of the
/// status column. Line and Group give lines of the list file (1-based, the lines above the
/// list and the header row counted, as the status reasons name them). False when the sink
/// stopped it.
bool WriteGroupsExport(const ValidatorAddressList& list, const DuplicateGroups& groups, const JobControl::ViewSink& sink);

/// The number of records that are near copies of their group's first record.
std::size_t CountNearCopies(const DuplicateGroups& groups);
