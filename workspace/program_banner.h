// The program's name banner in the workspace's bottom left corner, on both
// graphics pages: the name in red on blue, and our tag after it.
#pragma once

void programBanner();
