/*
 * Builds a page whose single centred button closes it through the HUD and starts nothing further,
 * so the HUD that closePage returns goes unused.
 */
#include "gui/BWTutorialWindow4.h"

BWTutorialWindow4* BWTutorialWindow4::create() {
    return makePage<BWTutorialWindow4>(4);
}

bool BWTutorialWindow4::initPage(int page) {
    return initTutorial(page) &&
           addButton("Ok", kButtonWidth, ButtonPlace::LowerCentre,
                     [this](engine::Node* sender, engine::ControlEvent event) { closeBtnCallback(sender, event); });
}

void BWTutorialWindow4::closeBtnCallback(engine::Node*, engine::ControlEvent) {
    closePage();
}
