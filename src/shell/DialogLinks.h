#pragma once
// Hands the side menu to the balance displays of the lobby and the table
// (ChipsPanelLink): a tap opens it over the screen that is live then.
// Called once at start-up.
void RegisterDialogLinks();
