// The list of the files a wildcard found, in which the load dialog lets
// the user pick one: pages of 4 columns of 8 names, scrolled by one name.
#pragma once
#include <string>
#include <vector>

// Shows the names in the order given (at least one) and returns the one
// chosen with Enter; Esc does not close the list.
std::string fileListWindow(const std::vector<std::string>& files);
