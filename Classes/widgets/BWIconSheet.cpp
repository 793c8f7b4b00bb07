/*
 * Cuts one cell from the sheet; a size of 64 scales it by 0.5.
 */
#include "widgets/BWIconSheet.h"

engine::Sprite* BWIconSheet::icon(engine::Vec2 cell, float size) {
    engine::Sprite* sprite = engine::Sprite::create(kPicture, {cell.x, cell.y, kCell, kCell});
    if (sprite) {
        sprite->setScale(size / kCell);
    }
    return sprite;
}
