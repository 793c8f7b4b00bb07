// The second teaching page: "Back" to the first page, "Next" to the third.
#pragma once

#include "gui/BWTutorialWindow.h"

class BWTutorialWindow2 : public BWTutorialWindow {
public:
    static BWTutorialWindow2* create();

    void backBtnCallback(engine::Node* sender, engine::ControlEvent event);
    void nextBtnCallback(engine::Node* sender, engine::ControlEvent event);

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);

    BWTutorialWindow2() = default;
    bool initPage(int page) override;
};
