#pragma once
// What tells the builds of one program apart; the entry sets it before it creates the windows.

// Id of the model-name string in the string table (10 to 87) that the title and about box show.
extern int ModelStringId;
