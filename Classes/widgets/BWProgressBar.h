// A framed bar with a coloured fill: an enemy's health, a turret's upgrade
// progress. The owner adds it as a child and keeps it for as long as it
// shows something; the bar keeps nothing but what it is given.
//
// The bar's origin is its left edge, halfway up (anchor (0, 0.5)); inside it
// the frame and the fill are laid out from the lower left corner.
#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

class BWProgressBar : public engine::Node {
public:
    enum BorderType : int { BorderNone = 0, BorderThin = 1, BorderThick = 2 };

    static BWProgressBar* create(float width, float height, BorderType borderType);

    /// Shows the value at once (clamped to 0..1), ending any animation.
    void setValue(float value);
    /// Colours the fill; later calls to setValue keep this colour.
    void setValueBarColor(engine::Color3B color);
    /// Grows (or shrinks) the fill towards the value at one full bar per
    /// second; a value not above the current one is shown at once. Not clamped.
    void animateValue(float value);
    /// A thin upright tick across the fill at the fraction `position` of its
    /// width; `node`, when given, is centred on the tick at the bar's bottom.
    void addMarker(float position, engine::Color3B color, float width, engine::Node* node);

    float value() const { return m_value; }
    BorderType borderType() const { return m_borderType; }
    engine::Color3B valueBarColor() const { return m_color; }
    engine::Scale9Sprite* frame() const { return m_frame; }
    engine::Sprite* fill() const { return m_bar; }
    /// Gap between the frame's outer edge and the fill, on every side.
    static float inset(BorderType borderType);

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWProgressBar() = default;
    bool initWithSize(float width, float height, BorderType borderType);

private:
    float fillScaleFor(float value) const;
    float innerWidth() const;

    float m_value = 0;
    engine::Scale9Sprite* m_frame = nullptr;  // child; null without a border
    engine::Sprite* m_bar = nullptr;          // child
    BorderType m_borderType = BorderNone;
    engine::Color3B m_color{255, 0, 0};
};
