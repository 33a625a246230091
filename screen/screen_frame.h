// The frame of the whole screen: the green background and the thick white
// border that every screen of the program sits in.
#pragma once

void drawScreenFrame();
