// A button with a title in the big glowing font. Each line of the title is
// 40 % of the button's height (a title of several lines keeps within 70 % of
// it), shrunk to 80 % of its width when it would cover more than
// 90 %, and dims while pressed. A size of 0 or less fits the button around the
// title and its margins, times the size factor.
#pragma once

#include "engine/LabelBMFont.h"
#include "widgets/BWButton.h"

#include <string>

class BWTextButton : public BWButton {
public:
    static BWTextButton* create(const std::string& title, float width, float height, Action action, float sizeFactor,
                                engine::Color3B normalColor, engine::Color3B pressedColor);

    engine::LabelBMFont* title() const { return m_title; }
    /// Kept for whoever builds on the button; the title itself only dims.
    engine::Color3B normalColor() const { return m_normalColor; }
    engine::Color3B pressedColor() const { return m_pressedColor; }

    void setHighlighted(bool highlighted) override;

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);

    BWTextButton() = default;
    virtual bool initTextButton(const std::string& title, float width, float height, Action action, float sizeFactor,
                                engine::Color3B normalColor, engine::Color3B pressedColor);

    engine::LabelBMFont* m_title = nullptr;  // child
    engine::Color3B m_normalColor;
    engine::Color3B m_pressedColor;
};
