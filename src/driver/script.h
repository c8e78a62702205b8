// The headless driver's script: one command a line.
//   wait MS | tap X Y | swipe X1 Y1 X2 Y2 | touch began|moved|ended X Y
//   key back|left|right|up|down [down|up] | goto SCENE | dump | shot FILE | # comment
#pragma once

#include <iosfwd>

namespace quadrivo {

class Session;

// Runs every line, until the session is asked to stop; on an unknown line, a
// bad number, a wait longer than a day, a picture that cannot be written or
// a line longer than 4096 bytes (read no further) prints a message naming
// the line's number to err and returns 2;
// otherwise 0. A byte-order mark before the first line is skipped.
int runScript(std::istream& in, Session& session, std::ostream& out, std::ostream& err);

}  // namespace quadrivo
