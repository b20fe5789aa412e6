#pragma once

// What the take-out window is asked: modal (the opener returns once it has closed) or not.
struct DemandeSortie {
    bool attendre = true;
};
