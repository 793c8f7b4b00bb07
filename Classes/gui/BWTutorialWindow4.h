// The hint shown in the first level once its first wave is beaten and the
// next-wave button is back. "Ok" just closes it.
#pragma once

#include "gui/BWTutorialWindow.h"

class BWTutorialWindow4 : public BWTutorialWindow {
public:
    static BWTutorialWindow4* create();

    void closeBtnCallback(engine::Node* sender, engine::ControlEvent event);

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);

    BWTutorialWindow4() = default;
    bool initPage(int page) override;
};
