// Progress of a long job, as a bar in a window or on a terminal shows it.
#pragma once

namespace platform {

class Progress {
public:
    virtual ~Progress() = default;
    // The number of steps the job will take; 0 when unknown.
    virtual void SetRange(int steps) = 0;
    // One more step (a chunk or a line) is done.
    virtual void Step() = 0;
};

}  // namespace platform
