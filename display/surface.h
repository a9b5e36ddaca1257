#pragma once

// What a front-end's surface is and can do, as it tells the session: the
// room it has and what its platform offers. Every rule of presentation that
// depends on the platform depends on these, never on which front-end it is.

#include <string>

namespace tessel {

struct Surface {
  double width = 0.0;          // the room for the form, in the surface's own pixels
  double height = 0.0;         // (0 by 0: the design's size)
  double scale = 1.0;          // the surface's pixels to a design pixel, as it lays the form out
  bool coarsePointer = false;  // pointed at with a finger
  bool contextMenu = true;     // a right-click menu holds the commands
  bool scrollsDown = false;    // the form may run below the room, which scrolls
  bool leavesFullScreenOnEsc = false;  // the platform's own key leaves full screen
  // Where the page is served from, without its query: a link opens the
  // chain there; empty where no page is known, and then there is no link.
  std::string pageAddress;
};

}  // namespace tessel
