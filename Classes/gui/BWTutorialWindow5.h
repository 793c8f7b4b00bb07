// The second level's hint, shown instead of its opening banner; "Ok" lets the
// level go on with the banner.
#pragma once

#include "gui/BWTutorialWindow.h"

class BWTutorialWindow5 : public BWTutorialWindow {
public:
    static BWTutorialWindow5* create();

    void closeBtnCallback(engine::Node* sender, engine::ControlEvent event);

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);

    BWTutorialWindow5() = default;
    bool initPage(int page) override;
};
