#pragma once

// A top-level window's minimum client size kept while the window manager changes the
// decorations around it: a maximised or full-screen frame loses its border, a restored
// one gets it back. wx keeps the minimum as the window's outer size, worked out from the
// client size with the decorations it knew then, and hands that outer size on when they
// change; the client area it leaves then shrinks or grows by the change, and the window
// can be made smaller than its contents.

#include <wx/gdicmn.h>

class wxTopLevelWindow;

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

class MinimumOverDecorations
{
public:
    /// Called with each minimum outer size the window is about to hand its window
    /// manager (from its DoSetSizeHints). A minimum the program set is remembered as the
    /// client size it stands for; when wx hands the old outer minimum on because the
    /// decorations changed, the remembered client size is put inside the new ones. A
    /// side given as wxDefaultCoord has no minimum.
    void adjust(const wxTopLevelWindow* window, int& minWidth, int& minHeight);

private:
    /// The room the decorations take on each side of the window.
    struct Decorations
    {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
        bool operator==(const Decorations& other) const
        {
            return left == other.left && right == other.right && top == other.top && bottom == other.bottom;
        }
    };

    static Decorations decorationsOf(const wxTopLevelWindow* window);

    /// The decorations at the last minimum handed on; none before the first.
    Decorations m_decorations;
    bool m_seen = false;
    /// The client minimum the program last set.
    wxSize m_clientMinimum = wxDefaultSize;
};

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
