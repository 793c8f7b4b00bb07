/*
 * Builds a page with one centred button which, unlike the fourth page's, goes on to the level's
 * opening banner once the page is closed.
 */
#include "gui/BWTutorialWindow5.h"

BWTutorialWindow5* BWTutorialWindow5::create() {
    return makePage<BWTutorialWindow5>(5);
}

bool BWTutorialWindow5::initPage(int page) {
    return initTutorial(page) &&
           addButton("Ok", kButtonWidth, ButtonPlace::LowerCentre,
                     [this](engine::Node* sender, engine::ControlEvent event) { closeBtnCallback(sender, event); });
}

void BWTutorialWindow5::closeBtnCallback(engine::Node*, engine::ControlEvent) {
    closeIntoBattle();
}
