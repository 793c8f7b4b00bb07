/*
 * Implements menu items that swap images with their state, and the menu that turns touches into
 * activations. A touch that begins on an item selects it, moving shifts the selection to whatever
 * lies under the finger, and ending activates the item only if the finger is still on it.
 * m_selectedItem carries the choice between these handlers. Items report state changes through
 * selected(), unselected() and setEnabled(), and the sprite kind answers each by refreshing its
 * images.
 */
#include "engine/Menu.h"

#include "engine/Sprite.h"
#include "engine/Touch.h"

#include <algorithm>

namespace engine {

void MenuItem::activate() {
    if (m_enabled && m_callback) {
        // The call-back may remove the item (or the whole scene).
        RefPtr<MenuItem> keep(this);
        // Call a copy, so that a call-back which replaces m_callback does not destroy the function
        // that is still running.
        auto callback = m_callback;
        callback(this);
    }
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new MenuItemSprite();
    if (!item->init() || !item->initWithNodes(normal, selected, disabled, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

// The normal image is required, while the other two may be null. All are placed with their lower
// left corner at the item's origin, and the normal image alone sets the content size, which is
// also the touch area.
bool MenuItemSprite::initWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!normal) {
        return false;
    }
    setCallback(std::move(callback));
    for (Node* image : {normal, selected, disabled}) {
        if (image) {
            image->setAnchorPoint({0, 0});
            image->setPosition(0, 0);
            addChild(image);
        }
    }
    m_normal = normal;
    m_selectedImage = selected;
    m_disabled = disabled;
    setContentSize(normal->contentSize());
    showState();
    return true;
}

// At most one image shows at a time. A state without its own image falls back to the normal one,
// and disabled takes precedence over selected.
void MenuItemSprite::showState() {
    bool showDisabled = !isEnabled() && m_disabled;
    bool showSelected = isEnabled() && isSelected() && m_selectedImage;
    m_normal->setVisible(!showDisabled && !showSelected);
    if (m_selectedImage) {
        m_selectedImage->setVisible(showSelected);
    }
    if (m_disabled) {
        m_disabled->setVisible(showDisabled);
    }
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showState();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showState();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showState();
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    auto* item = new MenuItemImage();
    // A null normal image makes initWithNodes() fail, and create() then returns null. An empty
    // path for the other two simply means that the state has no image.
    Node* n = Sprite::create(normal);
    Node* s = selected.empty() ? nullptr : Sprite::create(selected);
    Node* d = disabled.empty() ? nullptr : Sprite::create(disabled);
    if (!item->init() || !item->initWithNodes(n, s, d, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    auto* menu = new Menu();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    menu->setTouchEnabled(true);
    for (MenuItem* item : items) {
        menu->addItem(item);
    }
    menu->autorelease();
    return menu;
}

void Menu::addItem(MenuItem* item, int zOrder, int tag) {
    if (item) {
        // Without an explicit tag the item keeps the one it already has.
        addChild(item, zOrder, tag == kNoTag ? item->tag() : tag);
    }
}

void Menu::setEnabled(bool enabled) {
    m_enabled = enabled;
    // Drop the selection at once, so that a touch still in progress doesn't leave the item looking
    // pressed.
    if (!enabled && m_selectedItem) {
        m_selectedItem->unselected();
        m_selectedItem = nullptr;
    }
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    // Front-most first: children later in the list are drawn on top.
    const auto& items = children();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) {
            continue;
        }
        // Testing in the item's own space takes its position, scale and rotation into account.
        Vec2 local = item->convertToNodeSpace(worldPoint);
        Size size = item->contentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch& touch) {
    // While an item is selected, further touches are refused, so a second finger can't take over
    // the selection.
    if (!m_enabled || m_selectedItem || !isVisibleInTree()) {
        return false;
    }
    MenuItem* item = itemAt(touch.location);
    if (!item) {
        return false;
    }
    m_selectedItem = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch& touch) {
    MenuItem* item = itemAt(touch.location);
    // Nothing happens while the finger stays on the same item. Sliding off all items leaves the
    // selection empty, and sliding back selects again.
    if (item != m_selectedItem.get()) {
        if (m_selectedItem) {
            m_selectedItem->unselected();
        }
        m_selectedItem = item;
        if (item) {
            item->selected();
        }
    }
}

void Menu::onTouchEnded(Touch& touch) {
    // The local reference keeps the item alive through unselected() and activate(), and the
    // selection is given up before the call-back runs.
    RefPtr<MenuItem> item = std::move(m_selectedItem);
    if (!item) {
        return;
    }
    item->unselected();
    if (itemAt(touch.location) == item.get()) {
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch&) {
    if (m_selectedItem) {
        m_selectedItem->unselected();
        m_selectedItem = nullptr;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    // Starting at -padding cancels the one gap too many that the loop adds. Two items 40 wide with
    // padding 10 give -10 + 50 + 50 = 90, so the row starts at -45 and the items sit at -25 and
    // 25.
    float width = -padding;
    for (const auto& child : children()) {
        width += child->contentSize().width * child->scaleX() + padding;
    }
    float x = -width / 2;
    for (const auto& child : children()) {
        float w = child->contentSize().width * child->scaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVertically(float padding) {
    float height = -padding;
    for (const auto& child : children()) {
        height += child->contentSize().height * child->scaleY() + padding;
    }
    // Starts at the top edge and works down, so the first child ends up highest. Each position is
    // the middle of the child's slot, which centres children whose anchor is in their middle.
    float y = height / 2;
    for (const auto& child : children()) {
        float h = child->contentSize().height * child->scaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

}  // namespace engine
