/*
 * Builds the first page: its picture, then a lower-right button that closes the page and opens the
 * second. If the picture or the button fails, create returns null.
 */
#include "gui/BWTutorialWindow1.h"

#include "gui/BWTutorialWindow2.h"

BWTutorialWindow1* BWTutorialWindow1::create() {
    return makePage<BWTutorialWindow1>(1);
}

bool BWTutorialWindow1::initPage(int page) {
    return initTutorial(page) &&
           addButton("Next", kButtonWidth, ButtonPlace::LowerRight,
                     [this](engine::Node* sender, engine::ControlEvent event) { nextBtnCallback(sender, event); });
}

void BWTutorialWindow1::nextBtnCallback(engine::Node*, engine::ControlEvent) {
    turnTo<BWTutorialWindow2>();
}
