// A precompiled header's own translation unit: nothing of its own.
