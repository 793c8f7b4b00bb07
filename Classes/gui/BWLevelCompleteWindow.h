// The victory window: one to three stars for the base's health, the score
// rows (enemies killed, base health saved, gold saved, the total), the way
// on (the level selection, a restart, the next level when there is one) and
// three share items. It ignores the back key: the level is over.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "gui/BWWindow.h"
#include "widgets/BWTextButton.h"

#include <string>
#include <vector>

class BWLevelCompleteWindow : public BWWindow {
public:
    enum ButtonTag : int { TagRestart = 0, TagLevels = 1, TagNextLevel = 2 };
    enum ShareTag : int { TagShareLong = 3, TagShareShort = 4, TagRateMe = 5 };

    /// `killed` the share of the level's enemies destroyed (more than all
    /// counts as all), `health` the base's share of health, `gold` the gold left.
    static BWLevelCompleteWindow* create(float killed, float health, int gold);

    void btnCallback(engine::Node* sender, engine::ControlEvent event);
    void shareBtnCallback(engine::MenuItem* sender);

    /// The short message of the share items: the game's title and the player's total score.
    static std::string shareMessage();
    /// The short message followed by a few words about the game.
    static std::string longShareMessage();

    /// Stars for a base health share: one, a second above 0.55, a third above 0.85.
    static int starsFor(float health);

    int stars() const { return m_stars; }
    engine::Node* buttonRow() const { return m_buttonRow; }
    BWTextButton* button(ButtonTag tag) const;
    engine::Menu* shareMenu() const { return m_shareMenu; }
    engine::Node* starRow() const { return m_starRow; }
    /// The score rows top to bottom, as (left label, right label).
    const std::vector<std::pair<engine::LabelBMFont*, engine::LabelBMFont*>>& scoreRows() const { return m_rows; }

    /// The window's figures as JSON members, for the level's state dump.
    nlohmann::ordered_json describeState() const;

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWLevelCompleteWindow() = default;
    bool initWindow(float killed, float health, int gold);

private:
    void addButtonRow();
    void addShareMenu();
    void addStarRow(float health);
    void addScoreRows(float killed, float health, int gold);
    /// Adds a row at that height; returns the step down to the next row.
    float addScoreRow(const std::string& left, const std::string& right, float y);

    int m_stars = 1;
    engine::Node* m_buttonRow = nullptr;  // children of the window
    engine::Menu* m_shareMenu = nullptr;
    engine::Node* m_starRow = nullptr;
    std::vector<std::pair<engine::LabelBMFont*, engine::LabelBMFont*>> m_rows;
};
