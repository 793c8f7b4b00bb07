/*
 * Builds the second page, with a button at either side of the picture's foot; each closes this
 * page before its neighbour opens.
 */
#include "gui/BWTutorialWindow2.h"

#include "gui/BWTutorialWindow1.h"
#include "gui/BWTutorialWindow3.h"

BWTutorialWindow2* BWTutorialWindow2::create() {
    return makePage<BWTutorialWindow2>(2);
}

bool BWTutorialWindow2::initPage(int page) {
    // The chain stops at the first failure, so without the picture no button is tried, as its
    // place depends on the picture's size.
    return initTutorial(page) &&
           addButton("Back", kButtonWidth, ButtonPlace::LowerLeft,
                     [this](engine::Node* sender, engine::ControlEvent event) { backBtnCallback(sender, event); }) &&
           addButton("Next", kButtonWidth, ButtonPlace::LowerRight,
                     [this](engine::Node* sender, engine::ControlEvent event) { nextBtnCallback(sender, event); });
}

void BWTutorialWindow2::backBtnCallback(engine::Node*, engine::ControlEvent) {
    turnTo<BWTutorialWindow1>();
}

void BWTutorialWindow2::nextBtnCallback(engine::Node*, engine::ControlEvent) {
    turnTo<BWTutorialWindow3>();
}
