// Menus: a node that takes touches for its items. A touch is claimed only
// when it starts on an enabled, visible item; the item under the finger
// shows its selected picture, and its call-back runs when the finger is
// lifted over it.
#pragma once

#include "engine/Node.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem* sender)>;

    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isSelected() const { return m_selected; }
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    /// Runs the call-back (the menu calls it on release over the item).
    virtual void activate();
    void setCallback(Callback callback) { m_callback = std::move(callback); }
    /// The item's rectangle in its parent's space (the menu's).
    Rect rect() const { return boundingBox(); }

protected:
    MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

private:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

/// An item drawn with up to three nodes: normal, selected and disabled.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    Node* normalImage() const { return m_normal; }
    Node* selectedImage() const { return m_selectedImage; }
    Node* disabledImage() const { return m_disabled; }

protected:
    MenuItemSprite() = default;
    bool initWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback);
    void showState();

private:
    Node* m_normal = nullptr;  // children of the item
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

/// The same from picture paths; empty paths mean no picture for that state.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 Callback callback);

private:
    MenuItemImage() = default;
};

class Menu : public Node {
public:
    static Menu* create(std::initializer_list<MenuItem*> items = {});
    void addItem(MenuItem* item, int zOrder = 0, int tag = kNoTag);
    /// A disabled menu claims no touches.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    /// Lines the items up side by side (or one above the other), centred on the menu's origin.
    void alignItemsHorizontally(float padding);
    void alignItemsVertically(float padding);

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;

private:
    Menu() = default;
    MenuItem* itemAt(Vec2 worldPoint) const;

    bool m_enabled = true;
    RefPtr<MenuItem> m_selectedItem;
};

}  // namespace engine
