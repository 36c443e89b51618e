// The recent files' items carry the commands CommandRecentFile onwards; the
// separators put in with them carry identifiers of their own, so that all
// of them can be taken out again by identifier, wherever they stand.
#include "recent_files_menu.h"

#include "app/command_ids.h"

namespace {

constexpr UINT LeadingSeparator = CommandRecentFile + RecentFileCapacity;
constexpr UINT TrailingSeparator = LeadingSeparator + 1;

// The popup that holds the item with the identifier, and the item's place.
HMENU PopupHolding(HMENU menu, UINT id, int& place) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (HMENU popup = GetSubMenu(menu, i)) {
            if (HMENU found = PopupHolding(popup, id, place)) {
                return found;
            }
        } else if (GetMenuItemID(menu, i) == id) {
            place = i;
            return menu;
        }
    }
    return nullptr;
}

bool IsSeparator(HMENU menu, int place) {
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE;
    return GetMenuItemInfoA(menu, static_cast<UINT>(place), TRUE, &item) != 0 && (item.fType & MFT_SEPARATOR) != 0;
}

void InsertSeparator(HMENU menu, int place, UINT id) {
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_ID;
    item.fType = MFT_SEPARATOR;
    item.wID = id;
    InsertMenuItemA(menu, static_cast<UINT>(place), TRUE, &item);
}

void InsertFile(HMENU menu, int place, UINT id, char* text) {
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
    item.fType = MFT_STRING;
    item.wID = id;
    item.dwTypeData = text;
    InsertMenuItemA(menu, static_cast<UINT>(place), TRUE, &item);
}

}  // namespace

void ShowRecentFiles(HMENU bar, const RecentFiles& recent) {
    if (bar == nullptr) {
        return;
    }
    for (UINT id = CommandRecentFile; id <= TrailingSeparator; ++id) {
        DeleteMenu(bar, id, MF_BYCOMMAND);
    }
    int place = 0;
    HMENU file = recent.count > 0 ? PopupHolding(bar, CommandExit, place) : nullptr;
    if (file == nullptr) {
        return;
    }
    if (place > 0 && !IsSeparator(file, place - 1)) {
        InsertSeparator(file, place++, LeadingSeparator);
    }
    for (std::int32_t i = 0; i < recent.count; ++i) {
        char text[RecentPathCapacity + 8];
        recent.MenuText(i, text, sizeof text);
        InsertFile(file, place++, CommandRecentFile + static_cast<UINT>(i), text);
    }
    InsertSeparator(file, place, TrailingSeparator);
}
