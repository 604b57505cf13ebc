// TWaitCursor: the hourglass pointer for the lifetime of the object (or until Restore).
#pragma once

class TWaitCursor
{
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

    // Back to the normal pointer before the object ends (for a message box).
    void Restore();

private:
    bool active_ = true;
};
