#pragma once

// The browser build's side of the page (platform/web/page): what the page's
// script asks of the game and what the game tells it.
namespace web {

/// Tells the page after every save, so it copies the store into the browser's
/// own storage, and makes the game's state readable by the page.
void connectPage();

}  // namespace web
