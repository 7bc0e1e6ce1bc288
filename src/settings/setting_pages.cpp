/*
 * Holds the page at which each setting dialog opens, all starting at 1; ResetSettingPages repeats
 * these initial values, so a new selector belongs in both places.
 */
#include "settings/setting_pages.h"

namespace settings {

int InvSetPage = 1;
int DispSetPage = 1;
int MetSetPage = 1;
int TriplessSetPage = 1;
int JogSetPage = 1;
int CISetPage = 1;
int PIDSetPage = 1;
int FBSetPage = 1;
int TrqSetPage = 1;
int PatSetPage = 1;
int Rep1SetPage = 1;

void ResetSettingPages() {
    InvSetPage = 1;
    DispSetPage = 1;
    MetSetPage = 1;
    TriplessSetPage = 1;
    JogSetPage = 1;
    CISetPage = 1;
    PIDSetPage = 1;
    FBSetPage = 1;
    TrqSetPage = 1;
    PatSetPage = 1;
    Rep1SetPage = 1;
}

}  // namespace settings
