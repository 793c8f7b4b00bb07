// One line of a turret's sheet: a caption with a drop shadow and, hanging
// below it, a gauge filled from the left to the given fraction. A fraction
// beyond 0..1 shows an empty or a full gauge: the picture has no more to show.
//
// The scale's origin is the caption's lower left corner; the gauge hangs
// below it, so the content lies between y = -(gauge height) and the caption's top.
#pragma once

#include "engine/LabelBMFont.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

#include <string>

class BWTurretParameterScale : public engine::Node {
public:
    static BWTurretParameterScale* create(const std::string& caption, float fraction);

    engine::LabelBMFont* caption() const { return m_caption; }
    engine::Sprite* track() const { return m_track; }
    engine::Sprite* gauge() const { return m_gauge; }

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);

    BWTurretParameterScale() = default;
    bool initScale(const std::string& caption, float fraction);

private:
    engine::LabelBMFont* m_caption = nullptr;  // child, the white one on top
    engine::Sprite* m_track = nullptr;         // child
    engine::Sprite* m_gauge = nullptr;         // child
};
