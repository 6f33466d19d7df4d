#pragma once

// The program's commands now live with the program: app/gui/ProgramCommands.h. This name stays
// only until the last file that still includes it has moved to the new one.
#include "app/gui/ProgramCommands.h"
