// The item list of a popup menu: items one under the other in rows of 10
// pixels inside the menu's viewport, the highlighted one on a bar of fill
// colour 12 in colour 14, the others in colour 15 on the menu's body.
// Up and Down move the highlight, wrapping between the first and the last.
#pragma once
#include <span>
#include <string_view>

struct PopupMenuItems {
  std::span<const std::string_view> texts;  // item k (1-based) is texts[k - 1]
  int textX = 1;                            // item k at (textX, 10·(k − 1) + 1)
  int barRight = 0;                         // its bar (0, 10·(k − 1))–(barRight, 10·k)
  int bodyColour = 1;
};

// Item k highlighted or plain (on a bar of the body colour).
void drawPopupMenuItem(const PopupMenuItems& menu, int k, bool highlighted);
// Every item, `highlighted` on its bar.
void drawPopupMenu(const PopupMenuItems& menu, int highlighted);
// Up or Down: the old item plain, the next one highlighted; true when the
// key was one of them.
bool movePopupMenuHighlight(const PopupMenuItems& menu, int& item, int key);
// Reads keys, moving the highlight, until Enter (the item chosen, also
// left in `item`) or Esc (0). Other keys do nothing.
int choosePopupMenuItem(const PopupMenuItems& menu, int& item);
