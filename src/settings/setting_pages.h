#pragma once

namespace settings {

// The first-page selectors of the setting dialogs, set by the launchers.

extern int InvSetPage;
extern int DispSetPage;
extern int MetSetPage;
extern int TriplessSetPage;
extern int JogSetPage;
extern int CISetPage;
extern int PIDSetPage;
extern int FBSetPage;
extern int TrqSetPage;
extern int PatSetPage;
extern int Rep1SetPage;

// Sets every value of this group back to its state before the first window.
void ResetSettingPages();

}  // namespace settings
