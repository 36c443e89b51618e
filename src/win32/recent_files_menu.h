// The recent files in the File menu: the items just before Exit, with a
// separator on each side, made afresh from the list each time a menu is
// about to be used. With an empty list the menu is as its resource has it.
#pragma once

#include "app/document/recent_files.h"
#include "win32_include.h"

void ShowRecentFiles(HMENU bar, const RecentFiles& recent);
