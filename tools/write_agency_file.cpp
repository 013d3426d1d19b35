// Writes the agency's settings file with the values supplied with the
// program to standard output: the file the package installs.
#include <iostream>

#include "files/agency_file.h"

int main() {
  std::cout << quillon::agencyFileText(quillon::AgencySettings{});
  return std::cout ? 0 : 1;
}
