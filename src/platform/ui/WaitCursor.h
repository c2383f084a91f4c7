#pragma once

namespace ui {

// The hourglass over the whole application while it exists, or until end().
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Gives the normal cursor back before the end of the scope (for a message shown after the work).
    void end();

private:
    bool m_active = true;
};

} // namespace ui
