// The headless driver's script: one command a line.
//   wait MS | tap X Y | swipe X1 Y1 X2 Y2 | touch began|moved|ended X Y
//   key back|left|right|up|down [down|up] | goto SCENE | dump | shot FILE | # comment
#pragma once

#include <iosfwd>

namespace quadrivo {

class Session;

// Runs every line; on an unknown line or a bad number prints a message
// naming the line and its number to err and returns 2; otherwise 0.
int runScript(std::istream& in, Session& session, std::ostream& out, std::ostream& err);

}  // namespace quadrivo
