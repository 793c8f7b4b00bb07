#include "gui/BWHostWindow.h"

#include "core/BWAppSettings.h"
#include "gui/BWLevelGui.h"
#include "gui/BWWindowParts.h"
#include "widgets/BWIconButton.h"

#include "engine/Director.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {
// The title takes this share of the header's height, as the shop's does.
constexpr float kTitleShare = 0.45f;
// Buttons stand along the panel's foot: their height, their gap to the
// panel's edges and to each other.
constexpr float kButtonHeight = 90;
constexpr float kButtonMargin = 30;
// The text is kept this far in from the panel's sides and top.
constexpr float kTextInset = 40;
// The words of `text` in lines no wider than `width` in the label's own
// points (a word longer than that keeps a line to itself).
std::string wrapped(const engine::LabelBMFont& label, const std::string& text, float width) {
    std::string result, line, word;
    auto addWord = [&] {
        if (word.empty()) {
            return;
        }
        std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && label.lineWidth(longer) > width) {
            result += (result.empty() ? "" : "\n") + line;
            line = word;
        } else {
            line = longer;
        }
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') {
            addWord();
        } else {
            word += c;
        }
    }
    addWord();
    return result.empty() ? line : result + (line.empty() ? "" : "\n" + line);
}
}  // namespace

BWHostWindow* BWHostWindow::create(Content content) {
    auto* window = engine::makeAutoreleased<BWHostWindow>();
    if (!window->init() || !window->initHostWindow(std::move(content))) {
        return nullptr;  // the pool lets it go
    }
    return window;
}

bool BWHostWindow::initHostWindow(Content content) {
    m_content = std::move(content);
    std::vector<engine::LabelBMFont*> lines = makeLines();
    float textHeight = 0;
    for (const engine::LabelBMFont* line : lines) {
        textHeight += line->contentSize().height * line->scaleY();
    }
    // A long text makes the panel taller rather than run under the buttons.
    const float buttonsHeight = m_content.buttons.empty() ? 0 : kButtonHeight + 2 * kButtonMargin;
    addStandardFrame(m_content.width, std::max(m_content.height, 2 * kTextInset + textHeight + buttonsHeight));
    addTitle(BWWindowParts::label(m_content.title, BWAppSettings::m_fontGlowPath, kTitleShare * kHeaderHeight));
    if (m_content.closeButton) {
        engine::ControlButton* close =
            BWLevelGui::createCloseBtn(kCloseButtonSize, [this](engine::Node*, engine::ControlEvent) {
                if (m_content.back) {
                    m_content.back();
                }
            });
        if (!close) {
            return false;
        }
        placeAtHeaderEnd(close);
        addChild(close);
    }
    float top = panelOrigin().y + panelSize().height - kTextInset;
    for (engine::LabelBMFont* line : lines) {
        line->setPosition(0, top);
        addChild(line);
        top -= line->contentSize().height * line->scaleY();
    }
    addButtons();
    setKeyboardEnabled(true);
    return m_buttons.size() == m_content.buttons.size();
}

std::vector<engine::LabelBMFont*> BWHostWindow::makeLines() const {
    const float textWidth = m_content.width - 2 * kTextInset;
    std::vector<engine::LabelBMFont*> labels;
    for (const Line& line : m_content.lines) {
        engine::LabelBMFont* label = BWWindowParts::label(line.text, BWAppSettings::m_fontPath, m_content.lineHeight);
        // Long lines wrap within the panel; the label is scaled, so is its width.
        label->setString(wrapped(*label, line.text, textWidth / label->scaleX()));
        label->setColor(line.colour);
        label->setAnchorPoint({0.5f, 1});
        labels.push_back(label);
    }
    return labels;
}

void BWHostWindow::addButtons() {
    const std::size_t count = m_content.buttons.size();
    if (count == 0) {
        return;
    }
    const engine::Vec2 origin = panelOrigin();
    const engine::Size panel = panelSize();
    const float width = (panel.width - kButtonMargin * static_cast<float>(count + 1)) / static_cast<float>(count);
    const float y = origin.y + kButtonMargin + kButtonHeight / 2;
    for (std::size_t i = 0; i < count; ++i) {
        std::function<void()> action = m_content.buttons[i].action;
        BWTextButton* button =
            BWWindowParts::textButton(m_content.buttons[i].label, width, kButtonHeight, static_cast<int>(i),
                                      [action](engine::Node*, engine::ControlEvent) {
                                          if (action) {
                                              action();
                                          }
                                      });
        if (!button) {
            return;
        }
        button->setPosition(origin.x + kButtonMargin + (width + kButtonMargin) * static_cast<float>(i) + width / 2, y);
        addChild(button);
        m_buttons.push_back(button);
    }
}

void BWHostWindow::onBackKey() {
    if (m_content.back) {
        m_content.back();
    }
}

bool BWHostWindow::onKeyPressed(engine::Key key) {
    if (key != engine::Key::Return || m_content.mainButton >= m_buttons.size()) {
        return false;
    }
    // Pressed as a finger would, so it sounds and looks the same.
    engine::Director::instance().input().tapOn(m_buttons[m_content.mainButton]);
    return true;
}

nlohmann::ordered_json BWHostWindow::describeState() const {
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const auto& line : m_content.lines) {
        lines.push_back(line.text);
    }
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const engine::Node* button = m_buttons[i];
        const engine::Vec2 centre =
            button->convertToWorldSpace({button->contentSize().width / 2, button->contentSize().height / 2});
        buttons.push_back({{"label", m_content.buttons[i].label},
                           {"x", static_cast<int>(centre.x)},
                           {"y", static_cast<int>(centre.y)}});
    }
    return {{"kind", m_content.kind}, {"title", m_content.title}, {"lines", lines}, {"buttons", buttons}};
}
