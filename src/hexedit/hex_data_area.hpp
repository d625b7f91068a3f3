#pragma once

// The hex editor's scrolled data area: it scrolls sideways only while the columns do
// not fit the room that the toolkit's scroll bars leave it.

#include <wx/scrolwin.h>

namespace hexedit {

class DataArea : public wxScrolledWindow
{
public:
    DataArea(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
             const wxString& name);

protected:
    /// The virtual size as the control set it. The toolkit's own is raised to the client
    /// size it had before the bars were set; a vertical bar that then appears makes the
    /// client narrower than that, and the difference became a sideways range with
    /// nothing in it.
    wxSize DoGetVirtualSize() const override;
    /// Overlay scroll bars are drawn over the rows and take no room: the whole window is
    /// the client then. The toolkit counts a bar's width off the client as soon as the
    /// bar shows, and only gives it back once GTK has laid the window out.
    void DoGetClientSize(int* width, int* height) const override;
};

} // namespace hexedit
