/*
 * Lays out an amount and a coin in a row and gives the node the row's size. create makes a tag at
 * full scale; createForButton shrinks and places one for a button, relying on the content size
 * that initPrice sets.
 */
#include "widgets/BWPrice.h"

#include "core/BWAppSettings.h"

#include <algorithm>
#include <string>

namespace {
constexpr const char* kCoinPicture = "gui/coin.png";
constexpr float kCoinScale = 0.8f;
constexpr float kCoinGap = 5.0f;
// Widest share of a button's width a tag may take, and where its middle sits.
constexpr float kTagWidthShare = 0.8f;
constexpr float kTagHeightLift = 0.7f;
}  // namespace

BWPrice* BWPrice::create(int amount, bool plusSign, bool affordable) {
    auto* price = engine::makeAutoreleased<BWPrice>();
    return price->init() && price->initPrice(amount, plusSign, affordable) ? price : nullptr;
}

BWPrice* BWPrice::createForButton(int amount, bool plusSign, bool affordable, engine::Size button) {
    BWPrice* price = create(amount, plusSign, affordable);
    if (!price) {
        return nullptr;
    }
    const engine::Size size = price->contentSize();
    // On a button 100 wide, a tag of 100 x 30 is scaled to 80 / 100 = 0.8, and its middle sits at
    // 0.7 * 30 * 0.8 = 16.8.
    if (size.width > kTagWidthShare * button.width) {
        price->setScale(kTagWidthShare * button.width / size.width);
    }
    price->setPosition(button.width / 2, kTagHeightLift * size.height * price->scaleY());
    return price;
}

bool BWPrice::initPrice(int amount, bool plusSign, bool affordable) {
    m_coin = engine::Sprite::create(kCoinPicture);
    if (!m_coin) {
        return false;
    }
    std::string text = plusSign ? "+" : "";
    text += std::to_string(amount);
    m_label = engine::LabelBMFont::create(text, BWAppSettings::m_fontPath, 0, engine::TextAlignment::Left);
    // A plus sign wins over the affordable flag, so a gain is white whatever the caller passes.
    m_label->setColor(plusSign || affordable ? kAffordableColor : kUnaffordableColor);

    m_coin->setScale(kCoinScale);
    const engine::Size coinSize{m_coin->contentSize().width * kCoinScale, m_coin->contentSize().height * kCoinScale};
    const engine::Size labelSize{m_label->contentSize().width * m_label->scaleX(),
                                 m_label->contentSize().height * m_label->scaleY()};
    // With a label 40 wide and a coin 20 wide, the label's middle is at -10 and the coin's at -10
    // + 20 + 5 + 10 = 25, a row of 65 from -30 to 35.
    m_label->setPosition(-coinSize.width / 2, 0);
    m_coin->setPosition(m_label->position().x + labelSize.width / 2 + kCoinGap + coinSize.width / 2, 0);

    engine::Node* inner = engine::Node::create();
    inner->addChild(m_label);
    inner->addChild(m_coin);
    addChild(inner);
    // A plain node does not take its size from its children, so it is set by hand.
    setContentSize({coinSize.width + labelSize.width + kCoinGap, std::max(coinSize.height, labelSize.height)});
    return true;
}
