// What the player does with the HUD: the back key and the controls' taps.
#include "gui/BWLevelGui.h"
#include "battle/BWLevel.h"
#include "core/BWSoundManager.h"
#include "gui/BWWindow.h"
#include "progress/BWPlayerInfo.h"
#include "projectiles/BWProjectilesManager.h"

// Turns taps into battle actions: btnOnPress picks a handler by the sender's tag, and the
// super-weapon handlers look at the profile's stock before they touch the level. The back key
// opens the pause window when no window is open, and otherwise closes the open one unless its tag
// is deaf to the key. That listening is switched by pause and resume, which the level calls.
void BWLevelGui::pause() {
    setBackKeyEnabled(false);
}
void BWLevelGui::resume() {
    setBackKeyEnabled(true);
}

void BWLevelGui::onBackKey() {
    BWWindow* window = m_currentWindow.get();
    if (!window) {
        openPauseWindow();
    } else if (!BWWindow::isDeafToBackKey(window->tag())) {
        closeWindow(window, true);
    }
}

void BWLevelGui::useMeteorStrike() {
    BWPlayerInfo* profile = BWPlayerInfo::instance();
    if (profile->meteors() <= 0) {
        return;
    }
    profile->meteors(profile->meteors() - 1);
    m_level.launchMeteors();
}

void BWLevelGui::useMines() {
    BWPlayerInfo* profile = BWPlayerInfo::instance();
    BWProjectilesManager* projectiles = m_level.projectilesManager();
    if (profile->mines() <= 0 || !projectiles) {
        return;
    }
    // A field refused because the sea is already full of mines costs nothing.
    if (projectiles->addMines()) {
        profile->mines(profile->mines() - 1);
    }
}

void BWLevelGui::useRepair() {
    // An empty stock leads to the shop here, whereas the meteor and mine handlers just drop the
    // tap.
    if (BWPlayerInfo::instance()->healths() == 0) {
        showSuperWeaponShop();
        return;
    }
    m_level.useHealth();
}

void BWLevelGui::btnOnPress(engine::MenuItem* sender) {
    switch (sender->tag()) {
        case TagPause:
            openPauseWindow();
            break;
        case TagMeteors:
            useMeteorStrike();
            break;
        case TagMines:
            useMines();
            break;
        case TagNextWave:
            hideNextWaveButton();
            m_level.startNextWave();
            break;
        case TagSpeedUp:
            setSpeed(true);
            break;
        case TagNormalSpeed:
            setSpeed(false);
            break;
        case TagRepair:
            useRepair();
            break;
        // TagSuperWeaponShop has no case of its own and lands here.
        default:
            showSuperWeaponShop();
            break;
    }
    // Sounds for every tag, even when the handler refused the tap.
    BWSoundManager::instance()->playEffect(BWSoundManager::SoundButtonPress);
}
