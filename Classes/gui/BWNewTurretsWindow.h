// The notice that a level brings a new turret, or a new level of one: the
// kind and level in words, and a picture of the turret standing on its
// platform. Opened by the level at its start, one per notice of the level's
// description; the close button or the back key closes it, nothing else.
#pragma once

#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "gui/BWWindow.h"
#include "turrets/BWTurret.h"

struct BWTurretTypeInfo;

class BWNewTurretsWindow : public BWWindow {
public:
    static BWNewTurretsWindow* create(BWTurret::TurretTypes type, int level);

    /// "Plasma \n2 lvl": the kind's name (none for a kind without one) over the level.
    engine::LabelBMFont* text() const { return m_text; }
    engine::Sprite* platform() const { return m_platform; }
    /// The turret's body, over its cannons; null when the kind has no body picture.
    engine::Sprite* body() const { return m_body; }
    /// The row of cannons under the body; null for kinds drawn without cannons.
    engine::Node* cannons() const { return m_cannons; }

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);

    BWNewTurretsWindow() = default;
    bool initNotice(BWTurret::TurretTypes type, int level);

private:
    void addText(BWTurret::TurretTypes type, int level);
    bool addPreview(const BWTurretTypeInfo& record);
    /// Beams, flak and shock turrets and turrets with hidden barrels show only their body.
    static bool showsCannons(const BWTurretTypeInfo& record);
    engine::Node* makeCannons(const BWTurretTypeInfo& record) const;

    engine::LabelBMFont* m_text = nullptr;  // children
    engine::Sprite* m_platform = nullptr;
    engine::Sprite* m_body = nullptr;
    engine::Node* m_cannons = nullptr;
};
