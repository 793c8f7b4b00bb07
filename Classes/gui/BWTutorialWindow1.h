// The first teaching page, shown instead of the opening banner when the first
// level starts: where turrets go. "Next" leads to the second page.
#pragma once

#include "gui/BWTutorialWindow.h"

class BWTutorialWindow1 : public BWTutorialWindow {
public:
    static BWTutorialWindow1* create();

    void nextBtnCallback(engine::Node* sender, engine::ControlEvent event);

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);

    BWTutorialWindow1() = default;
    bool initPage(int page) override;
};
