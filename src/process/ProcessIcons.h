#pragma once

// The kind of a process message, which chooses its picture and text colour. The value is kept as the
// caller gave it: any value other than 0 to 3 shows like Plain.
namespace Process {

enum Icons : int {
    Alert = 0,
    Info = 1,
    Error = 2,
    OK = 3,
    Plain = 4,
};

} // namespace Process
