/*
 * Builds the page whose wide button closes it and then has the level show its opening banner; a
 * missing picture or button makes create return null.
 */
#include "gui/BWTutorialWindow3.h"

BWTutorialWindow3* BWTutorialWindow3::create() {
    return makePage<BWTutorialWindow3>(3);
}

bool BWTutorialWindow3::initPage(int page) {
    return initTutorial(page) &&
           addButton("To battle", kWideButtonWidth, ButtonPlace::ToBattle,
                     [this](engine::Node* sender, engine::ControlEvent event) { nextBtnCallback(sender, event); });
}

void BWTutorialWindow3::nextBtnCallback(engine::Node*, engine::ControlEvent) {
    closeIntoBattle();
}
