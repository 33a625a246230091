// The list of the files a wildcard found, in which the load dialog lets
// the user pick one: pages of 4 columns of 8 names, scrolled by one name.
#pragma once
#include <string>
#include <vector>

#include "platform/heap.h"

// The files found, in the order found, as the load dialog holds them while
// the list window is open: each in a node of its own on the heap (the
// directory entry and the links to the next and the previous node).
struct FileList {
  std::vector<std::string> names;
  std::vector<heap::Block> nodes;
};
// Heap bytes of one node: the 43-byte directory search record and two
// 4-byte links.
inline constexpr std::size_t kFileNodeBytes = 43 + 2 * 4;
// The list of `found`, as far as the heap holds it.
FileList makeFileList(std::vector<std::string> found);

// Shows the names in the order given (at least one) and returns the one
// chosen with Enter; Esc does not close the list.
std::string fileListWindow(const std::vector<std::string>& files);
