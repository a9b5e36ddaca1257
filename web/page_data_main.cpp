// Prints what the page's build writes into the page (web/page_data.h).

#include <cstdio>
#include <string>

#include "web/page_data.h"

int main() {
  std::puts(tessel::pageData().c_str());
  return 0;
}
