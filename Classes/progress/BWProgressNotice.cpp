#include "BWProgressNotice.h"

#include "BWAppSettings.h"
#include "BWPlayerInfo.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "engine/Scale9Sprite.h"

namespace {

using Outcome = engine::StoreLoadReport::Outcome;

constexpr const char* kPanelPicture = "gui/win_content_bg.png";
// The stretchable middle of the panel picture: its corners, with their rivets
// and the short bars at the bottom, keep their size.
constexpr engine::Rect kPanelCentre{64, 28, 212, 92};
constexpr float kPanelWidthShare = 0.84f;
constexpr float kPanelTopMargin = 0.015f;  // of the visible height
constexpr float kPanelPadding = 14.0f;
constexpr float kFadeSeconds = 0.6f;
constexpr int kOnTop = 10000;

std::string storeMessage(const engine::StoreLoadReport& report) {
    switch (report.outcome) {
        case Outcome::Clean:
            return {};
        case Outcome::RestoredPrevious:
            return "Your saved progress was damaged.\nThe game went back to your previous save.";
        case Outcome::Salvaged:
            return "Your saved progress was damaged.\n" + std::to_string(report.kept) +
                   (report.kept == 1 ? " saved entry was" : " saved entries were") +
                   " recovered; some results may be missing.";
        case Outcome::Lost:
            return "Your saved progress was damaged beyond repair.\nA new game starts; the old file was kept.";
        case Outcome::Unreadable:
            return "Your saved progress cannot be read.\nIt is left as it is: playing without saving.";
        case Outcome::Unwritable:
            return "Progress cannot be saved in the data folder.\nPlaying without saving.";
        case Outcome::InUse:
            return "The game is already running with this data folder.\nPlaying without saving.";
    }
    return {};
}

}  // namespace

std::string BWProgressNotice::message(const engine::StoreLoadReport& report, int levelsMended) {
    std::string text = storeMessage(report);
    if (levelsMended > 0 && text.empty()) {
        text = "Some level results could not be read.\nThe levels you had reached stay open.";
    }
    return text;
}

std::string BWProgressNotice::message() {
    return message(engine::KeyValueStore::instance().loadReport(), BWPlayerInfo::instance()->levelsMended());
}

namespace {
engine::Vec2 noticePlace() {
    const engine::Size visible = BWAppSettings::visibleSize();
    return {visible.width / 2, visible.height * (1.0f - kPanelTopMargin)};
}
}  // namespace

void BWProgressNotice::followVisibleSize(engine::Node* screen) {
    if (engine::Node* panel = screen ? screen->getChildByTag(kTag) : nullptr) {
        panel->setPosition(noticePlace());
    }
}

engine::Node* BWProgressNotice::showOn(engine::Node* screen) {
    const std::string text = message();
    if (!screen || text.empty()) {
        return nullptr;
    }
    const engine::Size visible = BWAppSettings::visibleSize();
    const float width = visible.width * kPanelWidthShare;
    auto* label = engine::LabelBMFont::create(text, BWAppSettings::m_fontPath, width - 2 * kPanelPadding,
                                              engine::TextAlignment::Center);
    const engine::Size textSize = label->contentSize();

    auto* panel = engine::Scale9Sprite::create(kPanelPicture, {}, kPanelCentre);
    panel->setPreferredSize({width, textSize.height + 2 * kPanelPadding});
    panel->setAnchorPoint({0.5f, 1.0f});
    panel->setPosition(noticePlace());
    panel->setCascadeOpacityEnabled(true);
    panel->setTag(kTag);
    label->setPosition(width / 2, (textSize.height + 2 * kPanelPadding) / 2);
    panel->addChild(label);
    screen->addChild(panel, kOnTop);
    panel->runAction(engine::Sequence::create({engine::DelayTime::create(kShowSeconds),
                                               engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()}));
    return panel;
}
