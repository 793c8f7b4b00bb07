// The sound and music switches of the main menu and the pause window: a
// square toggle cut from the icon sheet, pushed while its setting is off; a
// tap flips the setting.
#pragma once

#include "widgets/BWStateIconButton.h"

class BWSettingSwitch {
public:
    /// A switch `size` points square.
    static BWStateIconButton* createSoundSwitch(float size);
    static BWStateIconButton* createMusicSwitch(float size);
    /// Sound and music on <-> off (what a tap on a switch does).
    static void flipSound();
    static void flipMusic();
};
