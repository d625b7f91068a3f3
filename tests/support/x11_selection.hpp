#pragma once

// How another X client that owns a selection answers a request for it, shared by the
// clipboard owner and the drop source (both Xlib: include this from their sources only).

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace korvex_test {

/// Answers one request for a selection the client owns: the text in an offered target,
/// the list of targets for TARGETS, a refusal for anything else.
inline void answerSelectionRequest(Display* display, const XSelectionRequestEvent& request, const std::string& text,
                                   const std::vector<Atom>& offered)
{
    const Atom targetsAtom = XInternAtom(display, "TARGETS", False);
    // A requestor that names no property is an old one: the target serves as property.
    const Atom property = request.property != 0 ? request.property : request.target;
    XSelectionEvent reply = {};
    reply.type = SelectionNotify;
    reply.display = display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = 0;
    if (request.target == targetsAtom) {
        std::vector<Atom> list(1, targetsAtom);
        list.insert(list.end(), offered.begin(), offered.end());
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
        reply.property = property;
    } else {
        for (Atom target : offered) {
            if (request.target != target)
                continue;
            XChangeProperty(display, request.requestor, property, target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
            reply.property = property;
        }
    }
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
}

/// Takes every event the connection holds now, answering the requests for the
/// selection, and hands each other one to `takes`; true as soon as that takes one.
template <class TakesEvent>
bool answerPendingRequests(Display* display, const std::string& text, const std::vector<Atom>& offered,
                           TakesEvent takes)
{
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest)
            answerSelectionRequest(display, event.xselectionrequest, text, offered);
        else if (takes(event))
            return true;
    }
    return false;
}

} // namespace korvex_test
