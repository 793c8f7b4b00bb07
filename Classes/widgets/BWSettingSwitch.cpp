/*
 * Makes the sound and music switches, each a two-picture button whose press flips a setting in
 * BWAppSettings. The button's look is set from the setting once, on creation; a flip reads the
 * current setting again rather than the button's state.
 */
#include "widgets/BWSettingSwitch.h"

#include "core/BWAppSettings.h"
#include "widgets/BWIconSheet.h"

namespace {
// Cells of the icon sheet; a switch's second cell is its look when pushed (off).
constexpr engine::Vec2 kSoundOnCell{640, 0};
constexpr engine::Vec2 kSoundOffCell{512, 0};
constexpr engine::Vec2 kMusicOnCell{0, 384};
constexpr engine::Vec2 kMusicOffCell{0, 256};

BWStateIconButton* settingSwitch(engine::Vec2 onCell, engine::Vec2 offCell, float size, bool on, void (*flip)()) {
    // The handler keeps its own copy of the function pointer, so it can run long after this call
    // returns.
    BWStateIconButton* made = BWStateIconButton::create(BWIconSheet::icon(onCell), BWIconSheet::icon(offCell), size,
                                                        size, [flip](engine::Node*, engine::ControlEvent) { flip(); });
    if (made) {
        // Pushed means off, so a setting that is on starts unpushed.
        made->setPushed(!on);
    }
    return made;
}
}  // namespace

BWStateIconButton* BWSettingSwitch::createSoundSwitch(float size) {
    return settingSwitch(kSoundOnCell, kSoundOffCell, size, BWAppSettings::instance()->isSoundEnabled(), flipSound);
}

BWStateIconButton* BWSettingSwitch::createMusicSwitch(float size) {
    return settingSwitch(kMusicOnCell, kMusicOffCell, size, BWAppSettings::instance()->isMusicEnabled(), flipMusic);
}

void BWSettingSwitch::flipSound() {
    BWAppSettings* settings = BWAppSettings::instance();
    settings->soundEnabled(!settings->isSoundEnabled());
}

void BWSettingSwitch::flipMusic() {
    BWAppSettings* settings = BWAppSettings::instance();
    settings->musicEnabled(!settings->isMusicEnabled());
}
