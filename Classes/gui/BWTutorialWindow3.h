// The last page of the first level's teaching: "To battle" lets the level
// go on with its opening banner.
#pragma once

#include "gui/BWTutorialWindow.h"

class BWTutorialWindow3 : public BWTutorialWindow {
public:
    static BWTutorialWindow3* create();

    void nextBtnCallback(engine::Node* sender, engine::ControlEvent event);

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);

    BWTutorialWindow3() = default;
    bool initPage(int page) override;
};
